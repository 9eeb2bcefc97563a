#pragma once
// The criteria texts of the two Quadro 3 lines (1 typical health subfunctions, 2 the other health
// subfunctions): five passes each (initial and updated appropriation, committed, liquidated, paid).
#include <array>
#include <string>

namespace statements {

// Function, subfunction and economic category of a journal row: the first recorded of the row's
// own classification, its appropriation (D) and its commitment (E).
extern const char* const kFuncaoQ3;
extern const char* const kSubfuncaoQ3;
extern const char* const kCatecQ3;

// Each text is "WHERE (...) AND (...)..." followed by a blank. linha: 1 or 2.
std::array<std::string, 5> criteriosQ3(int linha, const std::string& dataFim);

}  // namespace statements
