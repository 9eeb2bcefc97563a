#pragma once
// The journal entries behind a detail figure of Quadros 1, 2 and 3 (see origem_valor.h).
//
// The journal rows of the row's key are read as its grouped statement reads them (the same
// criteria texts, record joins, keys and names), each with the criteria it meets and the rank of
// the grouped row it falls in (the database ranks the rows whose output columns it finds equal
// together, in the grouped statement's order). Where the criteria read the journal row alone
// (Quadros 1 and 2), they are judged on the key's few groups of rows first and the entries read
// after by their groups (two light reads); else in one read, row by row. The passes are then
// replayed on those grouped rows as the computation applies them (a first pass appends, a later
// one finds the row by its key and sets or subtracts), which tells the grouped rows that ended in
// the cell; their rows that meet the part's criterion are the entries, each with the sign of its
// pass.
#include "statements/origem_valor.h"

namespace statements {

// Fills o.lancamentos, o.contribuicoes and o.soma for the detail row `linha` (0-based) of the
// Quadro 1, 2 or 3 table t.
void lancamentosDoDetalhe(int quadro, const db::MemTable& t, size_t linha, const std::string& coluna,
                          const ParametrosQuadro& p, OrigemValor& o);

}  // namespace statements
