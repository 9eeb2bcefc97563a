// saude-quadros: the statements, the consultation and the demo database without a display.
#include <cstdio>
#include <iostream>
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

// --ini ARQUIVO, before or after the verb (the last one given counts); false when its value is missing.
bool tiraIni(std::vector<std::string>& args, std::string& ini) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--ini") continue;
        if (i + 1 >= args.size()) return false;
        ini = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        --i;
    }
    return true;
}

int executa(std::vector<std::string> args) {
    if (args.size() == 1 && (args[0] == "--ajuda" || args[0] == "--help" || args[0] == "-h")) return usage(std::cout, 0);
    std::string ini;
    if (!tiraTempoLimite(args)) {
        std::cerr << "Valor inválido de --tempo-limite: informe os segundos (1 ou mais).\n";
        return usage();
    }
    if (!tiraIni(args, ini)) {
        std::cerr << "Falta o arquivo de configuração depois de --ini.\n";
        return usage();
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
