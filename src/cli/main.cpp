// saude-quadros: the statements, the consultation and the demo database without a display.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "data/processo.h"

namespace {

// The usage text: asked for (--ajuda, --help, -h) on standard output with status 0, after a wrong
// usage on standard error with status 2.
int usage(std::ostream& saida = std::cerr, int status = 2) {
    saida << "Uso:\n"
                 "  saude-quadros [--ini ARQUIVO] quadro N --ate DD/MM/AAAA [--de DD/MM/AAAA] [--unidade 1|1000]\n"
                 "                [--formato json|csv|pdf|xlsx] [--saida ARQUIVO]\n"
                 "  saude-quadros [--ini ARQUIVO] consulta [filtros] [--formato json|csv] [--saida ARQUIVO]\n"
                 "  saude-quadros [--ini ARQUIVO] anexo --ate DD/MM/AAAA [--de DD/MM/AAAA] [--unidade 1|1000]\n"
                 "                --formato pdf|xlsx --saida ARQUIVO\n"
                 "  saude-quadros [--ini ARQUIVO] verifica --ate DD/MM/AAAA [--de DD/MM/AAAA] [--formato texto|json]\n"
                 "                [--saida ARQUIVO]\n"
                 "  saude-quadros [--ini ARQUIVO] origem --quadro N --tabela T --linha K --coluna C --ate DD/MM/AAAA\n"
                 "                [--de DD/MM/AAAA] [--unidade 1|1000] [--formato json|csv|xlsx] [--saida ARQUIVO]\n"
                 "  saude-quadros demo --criar PASTA [--ano AAAA] [--lancamentos N]\n"
                 "Todos aceitam --tempo-limite SEGUNDOS (um comando que demore mais é cancelado);\n"
                 "--ini e --tempo-limite valem antes ou depois do comando.\n";
    return status;
}

// An option with a value (--ini ARQUIVO, --tempo-limite SEGUNDOS), taken out of args wherever it
// stands, before or after the verb; the last one given counts. False when its value is missing.
bool tiraOpcao(std::vector<std::string>& args, const std::string& nome, std::optional<std::string>& valor) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != nome) continue;
        if (i + 1 >= args.size()) return false;
        valor = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        --i;
    }
    return true;
}

bool segundosValidos(const std::string& v) {
    return !v.empty() && v.size() <= 6 && v.find_first_not_of("0123456789") == std::string::npos && std::stoi(v) >= 1;
}

int executa(std::vector<std::string> args) {
    if (args.size() == 1 && (args[0] == "--ajuda" || args[0] == "--help" || args[0] == "-h")) return usage(std::cout, 0);
    std::optional<std::string> segundos, ini;
    if (!tiraOpcao(args, "--tempo-limite", segundos) || (segundos && !segundosValidos(*segundos))) {
        std::cerr << "Valor inválido de --tempo-limite: informe os segundos (1 ou mais).\n";
        return usage();
    }
    if (segundos) cli::defineTempoLimite(std::stoi(*segundos));
    if (!tiraOpcao(args, "--ini", ini)) {
        std::cerr << "Falta o arquivo de configuração depois de --ini.\n";
        return usage();
    }
    if (args.empty()) return usage();
    const std::string arquivo = ini.value_or("");
    const std::string verb = args.front();
    args.erase(args.begin());
    if (verb == "quadro") return cli::quadroCommand(arquivo, args);
    if (verb == "consulta") return cli::consultaCommand(arquivo, args);
    if (verb == "verifica") return cli::verificaCommand(arquivo, args);
    if (verb == "anexo") return cli::anexoCommand(arquivo, args);
    if (verb == "origem") return cli::origemCommand(arquivo, args);
    if (verb == "demo") return cli::demoCommand(args);
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    data::preparaProcesso();
    const int status = executa(std::vector<std::string>(argv + 1, argv + argc));
    // A signal that arrived when nothing was left to cancel still ends the run as interrupted.
    if (const int sinal = data::sinalRecebido()) {
        if (status < 128) std::cerr << data::mensagemInterrupcao(sinal) << "\n";
        return data::statusDoSinal(sinal);
    }
    return status;
}
