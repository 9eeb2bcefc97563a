#pragma once
// The computed row tables of a Quadro as the headless command writes them.
//
// JSON: {"quadro": N, "periodo": {"de": "DD/MM/AAAA", "ate": "DD/MM/AAAA"}, "unidade": 1|1000,
//        "tabelas": {NAME: [row, ...]}}; rows keyed by column name in column order, text as strings,
//        null as null, integers as integers, amounts with 2 decimals (1234.5 -> 1234.50).
// CSV:  UTF-8 with BOM, ';' between fields, decimal comma, no thousands separator, CRLF; per table a
//        header row of column names and its rows; a blank line between tables.
#include <string>
#include <utility>
#include <vector>

#include "db/mem_table.h"

namespace cli {

using TabelasNomeadas = std::vector<std::pair<std::string, const db::MemTable*>>;

struct CabecalhoQuadro {
    int quadro = 0;
    std::string de, ate;  // DD/MM/AAAA
    int unidade = 1;      // 1 or 1000
};

std::string quadroComoJson(const CabecalhoQuadro& cab, const TabelasNomeadas& tabelas);
std::string quadroComoCsv(const TabelasNomeadas& tabelas);

// An amount with 2 decimals and the given decimal separator ("-0.00" written as "0.00").
std::string valorDuasCasas(double v, char separador);

}  // namespace cli
