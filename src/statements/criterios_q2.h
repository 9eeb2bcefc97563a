#pragma once
// The criteria texts of the two Quadro 2 lines (1 "TRANSFERÊNCIAS", 2 "APLICAÇÕES FINANCEIRAS"):
// four passes each (initial forecast, updated forecast, collected, deducted), per criteria set.
#include <array>
#include <string>

namespace statements {

// Each text is "(P.DATAE <= dataFim) AND (...)...", the conditions on the journal row P.
std::array<std::string, 4> criteriosQ2(bool conjuntoN, int linha, const std::string& dataFim);

// The account condition of each pass (one of the conjuncts of both lines' criteria).
std::array<std::string, 4> contasQ2(bool conjuntoN);

}  // namespace statements
