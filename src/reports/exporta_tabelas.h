#pragma once
// The statement's row tables as rows of cells for the spreadsheet and CSV files: the printed
// statement's column headings, its rows in print order, and its totals as extra rows. Amounts are
// numbers rounded to cents as printed; text stays text.
#include <string>
#include <variant>
#include <vector>

#include "db/mem_table.h"

namespace reports {

enum class TipoColuna { Texto, Valor, Percentual };

struct ColunaExporta {
    std::string campo;
    std::string titulo;  // heading as the statement prints it
    TipoColuna tipo = TipoColuna::Texto;
};

struct TabelaExporta {
    std::string nome;  // "Q1", ..., "Q5C": also the sheet name
    std::vector<ColunaExporta> colunas;
    std::string subtotal;       // label of a total after each value of `quebra` (empty: none)
    std::string quebra;         // field whose change closes a subtotal
    std::string total;          // label of the grand total row (empty: none)
};

// The tables of a statement in output order; empty for an unknown statement.
const std::vector<TabelaExporta>& tabelasExporta(int quadro);

using Celula = std::variant<std::monostate, std::string, double>;

struct LinhaExporta {
    bool total = false;  // a subtotal or total row (printed bold)
    std::vector<Celula> celulas;  // one per column
};

// Rows of `t` in their current order, subtotals and total included.
std::vector<LinhaExporta> linhasExporta(const TabelaExporta& def, const db::MemTable& t);

}  // namespace reports
