// saude-quadros: the statements, the consultation and the demo database without a display.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "data/processo.h"

namespace {

int usage() {
    std::cerr << "Uso:\n"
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
                 "Todos aceitam --tempo-limite SEGUNDOS (um comando que demore mais é cancelado).\n";
    return 2;
}

// --tempo-limite SEGUNDOS, before or after the verb; false when its value is not a positive number.
bool tiraTempoLimite(std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--tempo-limite") continue;
        if (i + 1 >= args.size()) return false;
        const std::string& v = args[i + 1];
        if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos || std::stoi(v) < 1)
            return false;
        cli::defineTempoLimite(std::stoi(v));
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        --i;
    }
    return true;
}

int executa(std::vector<std::string> args) {
    std::string ini;
    if (!tiraTempoLimite(args)) {
        std::cerr << "Valor inválido de --tempo-limite: informe os segundos (1 ou mais).\n";
        return usage();
    }
    while (!args.empty() && args.front() == "--ini") {
        if (args.size() < 2) return usage();
        ini = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return usage();
    const std::string verb = args.front();
    args.erase(args.begin());
    if (verb == "quadro") return cli::quadroCommand(ini, args);
    if (verb == "consulta") return cli::consultaCommand(ini, args);
    if (verb == "verifica") return cli::verificaCommand(ini, args);
    if (verb == "anexo") return cli::anexoCommand(ini, args);
    if (verb == "origem") return cli::origemCommand(ini, args);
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
