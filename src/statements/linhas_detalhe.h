#pragma once
// The pass scheme shared by the detail lines of Quadros 2 and 3: pass 1 appends one row per query
// row; each later pass finds the row with the same key (any SEQ) and sets its column, or appends a
// new row with only that column filled.
#include <string>
#include <vector>

#include "db/mem_table.h"
#include "statements/consulta_familia.h"

namespace statements {

struct EsquemaDetalhe {
    std::vector<std::string> textos;  // text columns copied from the query row (same names; null -> "")
    std::vector<std::string> chave;   // lookup key besides QUADRO (text columns)
    std::vector<std::string> valores; // all amount columns of the row table (0 unless a pass sets them)
};

struct Passo {
    int numero;               // 1 appends; later passes look up
    std::string coluna;       // amount column it sets
    bool subtrai = false;     // found: column -= w; new row: column = -w
};

// Applies one pass's query rows to CDS; w = r2(amount / divisor), the amount being the last column.
void aplicaPasso(db::MemTable& CDS, const LinhasDoCriterio& linhasConsulta, int quadro, int seq, const std::string& titulo,
                 const EsquemaDetalhe& esquema, const Passo& passo, int divisor);

// Every pass of one line (its criteria of QUADRO quadro and SEQ seq, in pass order) from the rows
// of its family's statement.
void aplicaLinha(db::MemTable& CDS, const ResultadoFamilia& familia, int quadro, int seq, const std::string& titulo,
                 const EsquemaDetalhe& esquema, int divisor);

}  // namespace statements
