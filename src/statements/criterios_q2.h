#pragma once
// The criteria texts of the two Quadro 2 lines (1 "TRANSFERÊNCIAS", 2 "APLICAÇÕES FINANCEIRAS"):
// four passes each (initial forecast, updated forecast, collected, deducted), per criteria set.
#include <array>
#include <string>

namespace statements {

// Each text is "WHERE (P.DATAE <= dataFim) AND (...)..." followed by a blank.
std::array<std::string, 4> criteriosQ2(bool conjuntoN, int linha, const std::string& dataFim);

}  // namespace statements
