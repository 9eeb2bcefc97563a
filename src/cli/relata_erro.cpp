/*
 * Keeps the process-wide time limit and turns any exception into one terminal message and an exit
 * status.
 */
#include "cli/commands.h"

#include <iostream>

#include "data/processo.h"
#include "errors/traducao.h"

namespace cli {

namespace {
// Seconds, 0 until defineTempoLimite is called; commands pass it to data::Tdm.
int g_tempoLimite = 0;
}

void defineTempoLimite(int segundos) { g_tempoLimite = segundos; }
int tempoLimite() { return g_tempoLimite; }

int relataErro(const std::exception& e) {
    // A received signal takes precedence: its interruption message and status replace the
    // exception's.
    if (const int sinal = data::sinalRecebido()) {
        std::cerr << data::mensagemInterrupcao(sinal) << "\n";
        return data::statusDoSinal(sinal);
    }
    errors::Mensagem msg = errors::traduz(e);
    // The exception's own text is used when no translation exists.
    if (msg.texto.empty()) msg.texto = e.what();
    std::cerr << errors::textoParaTerminal(msg) << "\n";
    return 1;
}

}  // namespace cli
