#pragma once
// The criteria texts of the Quadro 1 detail lines: for each line (SEQ 4, 11, 21, 32, 41) and criteria
// set, W1 (initial forecast), W2 (updated forecast), W3 (collected) and W4 (subtracted from collected).
#include <array>
#include <string>

namespace statements {

// Each text is the conjunction of the account, revenue-code and date conditions on the journal row P.
std::array<std::string, 4> criteriosQ1(bool conjuntoN, int seq, const std::string& dataFim);

// The account condition of each pass (one of the conjuncts of every line's criterion).
std::array<std::string, 4> contasQ1(bool conjuntoN);

}  // namespace statements
