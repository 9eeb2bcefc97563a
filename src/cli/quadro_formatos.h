#pragma once
// The computed row tables of a Quadro as the headless command writes them.
//
// JSON: {"quadro": N, "periodo": {"de": "DD/MM/AAAA", "ate": "DD/MM/AAAA"}, "unidade": 1|1000,
//        "tabelas": {NAME: [row, ...]}}; rows keyed by column name in column order, text as strings,
//        null as null, integers as integers, amounts with 2 decimals (1234.5 -> 1234.50).
// CSV:  data::tabelasComoCsv, the same bytes the preview saves.
#include <string>
#include <utility>
#include <vector>

#include "data/tabelas_csv.h"
#include "db/mem_table.h"

namespace cli {

using data::TabelasNomeadas;

struct CabecalhoQuadro {
    int quadro = 0;
    std::string de, ate;  // DD/MM/AAAA
    int unidade = 1;      // 1 or 1000
};

void escreveQuadroJson(const CabecalhoQuadro& cab, const TabelasNomeadas& tabelas, data::TextoEmPedacos& o);

using data::valorDuasCasas;

}  // namespace cli
