#pragma once
// A line and pass of a statement as data: which rows of the journal it sums (its criterion, the
// SQL condition on the journal row P and the records its family joins), with which sign, into
// which column of the row table.
#include <string>

namespace statements {

struct CriterioPasso {
    int quadro = 0;       // QUADRO of the rows it fills (Quadro 3: 1 typical, 2 the other subfunctions)
    int linha = 0;        // SEQ of the line
    int passo = 0;        // 1-based; pass 1 appends rows, later passes look them up
    std::string coluna;   // row-table column it fills
    bool creditoMenosDebito = false;  // amount sign: credits minus debits, else debits minus credits
    bool subtrai = false;             // found row: column -= amount; new row: column = -amount
    std::string criterio;             // the condition (what follows WHERE)
    // A condition on the journal row alone that every row meeting the criterion meets (its account
    // condition): it lets the database leave most rows out before joining and grouping.
    std::string preFiltro;
};

}  // namespace statements
