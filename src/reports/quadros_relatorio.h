#pragma once
// What the reports need of each Quadro, one row per Quadro: its page frame, its tables as the
// spreadsheet and CSV files show them, and its layout. The Quadros' numbers and row tables come from
// their one definition (statements/quadros.h); a new Quadro adds its row here and its layout file.
#include <vector>

#include "print/report.h"
#include "reports/exporta_tabelas.h"
#include "reports/moldura.h"

namespace reports {

// The sources of a Quadro's row tables, in the order of its tables.
using Fontes = std::vector<const print::DataSource*>;

struct RelatorioDoQuadro {
    int numero;
    const Moldura& moldura;
    const std::vector<TabelaExporta>& exporta;
    void (*layout)(print::Report& r, const Fontes& fontes);
};

// Null when the Quadro has no report.
const RelatorioDoQuadro* relatorioDoQuadro(int quadro);

}  // namespace reports
