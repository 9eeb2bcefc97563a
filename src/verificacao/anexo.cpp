#include "verificacao/anexo.h"

#include <stdexcept>

#include "statements/UClasseEnsinoQuadro5.h"

namespace verificacao {

statements::TabelasQuadro& Anexo::quadro(int n) {
    switch (n) {
    case 1: return q1;
    case 2: return q2;
    case 3: return q3;
    case 5: return q5;
    }
    throw std::invalid_argument("Quadro inexistente: " + std::to_string(n));
}

bool calculaAnexo(statements::CanalMensagens& canal, Anexo& anexo, const statements::Periodo& periodo,
                  const std::string& tipoQ2) {
    anexo.periodo = periodo;
    // The journal check refuses the period on the first statement already; the others then never run.
    // Quadro 5 still runs its own Quadro 1 and Quadro 3 here; once it takes computed tables as its
    // inputs, q1 and q3 are the ones to hand it.
    if (!anexo.q1.calcula(canal, periodo)) return false;
    if (!anexo.q2.calcula(canal, periodo, tipoQ2)) return false;
    if (!anexo.q3.calcula(canal, periodo)) return false;
    if (!anexo.q5.calcula(canal, periodo)) return false;
    anexo.basePrevAtualizada = statements::TEnsinoQ5::BasePrevAtualizada;
    anexo.baseArrecadacao = statements::TEnsinoQ5::BaseArrecadacao;
    return true;
}

}  // namespace verificacao
