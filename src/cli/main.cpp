// saude-quadros: the statements, the consultation and the demo database without a display.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

int usage() {
    std::cerr << "Uso:\n"
                 "  saude-quadros [--ini ARQUIVO] quadro N --ate DD/MM/AAAA [--de DD/MM/AAAA] [--unidade 1|1000]\n"
                 "                [--formato json|csv|pdf|xlsx] [--saida ARQUIVO]\n"
                 "  saude-quadros [--ini ARQUIVO] consulta [filtros] [--formato json|csv] [--saida ARQUIVO]\n"
                 "  saude-quadros [--ini ARQUIVO] origem --quadro N --tabela T --linha K --coluna C --ate DD/MM/AAAA\n"
                 "                [--de DD/MM/AAAA] [--unidade 1|1000] [--formato json|csv|xlsx] [--saida ARQUIVO]\n"
                 "  saude-quadros demo --criar PASTA [--ano AAAA] [--lancamentos N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string ini;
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
    if (verb == "origem") return cli::origemCommand(ini, args);
    if (verb == "demo") return cli::demoCommand(args);
    return usage();
}
