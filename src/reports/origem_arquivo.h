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

#include "statements/origem_valor.h"

namespace reports {

std::string origemComoJson(const statements::OrigemValor& o);
std::string origemComoCsv(const statements::OrigemValor& o);
// std::runtime_error (Portuguese) when the file cannot be written; no half file is left.
void gravaOrigemXlsx(const statements::OrigemValor& o, const std::string& arquivo);

// "soma", "percentual", "15%" or "" (entries, empty cell).
std::string nomeOperacao(statements::Operacao op);

}  // namespace reports
