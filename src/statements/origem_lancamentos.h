#pragma once
// The journal entries behind a detail figure of Quadros 1, 2 and 3 (see origem_valor.h).
//
// Two statements, each one read of the journal narrowed to the row's key:
//   1. the Quadro's own grouped statement (its criteria, joins, keys and names) for the journal rows
//      of the key only, which gives the grouped rows each pass met; the passes are then replayed
//      on them as the computation applies them (a first pass appends, a later one finds the row by
//      its key and sets or subtracts), remembering which grouped rows ended in each cell;
//   2. the journal rows that meet the criterion of such a grouped row and fall in it (its output
//      columns equal), each with the sign of its pass.
#include "statements/origem_valor.h"

namespace statements {

// Fills o.lancamentos, o.contribuicoes and o.soma for the detail row `linha` (0-based) of the
// Quadro 1, 2 or 3 table t.
void lancamentosDoDetalhe(int quadro, const db::MemTable& t, size_t linha, const std::string& coluna,
                          const ParametrosQuadro& p, OrigemValor& o);

}  // namespace statements
