#pragma once
// The CSV of a statement's row tables: the one spelling shared by the headless command and the
// preview's "save as CSV", so both write the same bytes for the same statement.
//
// UTF-8 with BOM, ';' between fields, decimal comma, no thousands separator, CRLF; per table a
// header row of column names and its rows in the table's order; a blank line between tables.
#include <string>
#include <utility>
#include <vector>

#include "data/texto_em_pedacos.h"
#include "db/mem_table.h"

namespace data {

using TabelasNomeadas = std::vector<std::pair<std::string, const db::MemTable*>>;

std::string tabelasComoCsv(const TabelasNomeadas& tabelas);
// The same text, handed on as it is made (gravaEmPedacos).
void escreveTabelasCsv(const TabelasNomeadas& tabelas, TextoEmPedacos& o);

// An amount with 2 decimals and the given decimal separator ("-0.00" written as "0.00").
std::string valorDuasCasas(double v, char separador);

}  // namespace data
