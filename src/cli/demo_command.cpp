// Placeholder until the verb is built.
#include <iostream>

#include "cli/commands.h"

namespace cli {
int demoCommand(const std::vector<std::string>&) {
    std::cerr << "Comando ainda não disponível.\n";
    return 1;
}
}  // namespace cli
