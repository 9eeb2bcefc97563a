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
// The records those read: the appropriation (D) and the commitment (E) of the journal row.
extern const char* const kJuncoesRegistrosQ3;

// Each text is "(...) AND (...)...", conditions on the journal row P and its records D and E. linha:
// 1 or 2. Function, subfunction and modality are compared as numbers, each through a guard: a code
// that is no number (an empty code, say) matches no number instead of failing the statement.
std::array<std::string, 5> criteriosQ3(int linha, const std::string& dataFim);

// The account condition of each pass (one of the conjuncts of the line's criteria).
std::array<std::string, 5> contasQ3(int linha);

}  // namespace statements
