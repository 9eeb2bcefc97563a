#pragma once
// The origin of a figure as files: JSON and CSV text, and a workbook written to a temporary file
// and renamed into place.
//
// JSON: {"quadro", "tabela", "linha", "coluna", "valor", "soma", "lancamentos": [entry, ...]} for a
//       figure made of journal entries (each keyed by the entries table's column names, amounts with
//       2 decimals, dates DD/MM/AAAA), or {..., "operacao", "componentes": [{"quadro", "tabela",
//       "linha", "coluna", "valor", "fator"}, ...]} for one made of other figures.
// CSV:  the figure's row, a blank line, then its entries or components, as the statements' CSV.
#include <string>

#include "data/texto_em_pedacos.h"
#include "statements/origem_valor.h"

namespace reports {

// Each written as it is made (data::gravaEmPedacos): a figure of 100,000 entries is not held as text.
void escreveOrigemJson(const statements::OrigemValor& o, data::TextoEmPedacos& s);
void escreveOrigemCsv(const statements::OrigemValor& o, data::TextoEmPedacos& s);
// std::runtime_error (Portuguese) when the file cannot be written; no half file is left.
void gravaOrigemXlsx(const statements::OrigemValor& o, const std::string& arquivo);

// "soma", "percentual", "15%" or "" (entries, empty cell).
std::string nomeOperacao(statements::Operacao op);

}  // namespace reports
