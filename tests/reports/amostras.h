/*
 * Each builder returns a db::MemTable made by tabela from its field definitions and literal rows.
 * Text fields carry a length, and numeric fields are Integer or Float. Only quadro3 takes an
 * argument, which adds generated detail rows. quadro5B's amounts are 15 % of quadro5A's column
 * sums: 6000 × 0.15 = 900, and 3000.5 × 0.15 = 450.075, which rounds to 450.08.
 */
#pragma once
// Small hand-filled row tables of Quadros 3 and 5, shaped as the computations leave them.
#include <string>

#include "paginas.h"

namespace teste {

using db::FieldType;

// Four fixed rows. Three are QUADRO 1 under function 10, two in subfunction 301 and one in 302,
// and the fourth is QUADRO 2. Amounts such as 400.5 and 300.25 carry cents.
inline db::MemTable quadro3(int detalhes = 0) {
    const std::vector<db::FieldDef> campos = {
        {"QUADRO", FieldType::Integer},      {"SEQ", FieldType::Integer},          {"FUNCAO", FieldType::Text, 3},
        {"SUBFUNCAO", FieldType::Text, 3},   {"FUNCAONOME", FieldType::Text, 70},  {"TITULO", FieldType::Text, 255},
        {"FONGRUPO", FieldType::Text, 3},    {"FONGRUPODESC", FieldType::Text, 70}, {"VINGRUPO", FieldType::Text, 3},
        {"VINCODIGO", FieldType::Text, 3},   {"VINCODIGONOME", FieldType::Text, 70}, {"CATEC", FieldType::Text, 13},
        {"MODALIDADE", FieldType::Text, 3},  {"NOME", FieldType::Text, 60},        {"INICIAL", FieldType::Float},
        {"ATUALIZADO", FieldType::Float},    {"EMPENHADO", FieldType::Float},      {"LIQUIDADO", FieldType::Float},
        {"PAGO", FieldType::Float}};
    std::vector<std::vector<db::Value>> linhas = {
        {1, 1, "10", "301", "Atenção Básica", "DESPESAS COM SAÚDE (POR SUBFUNÇÃO)", "01", "Tesouro", "110", "001",
         "Geral", "3.1.90.11.00", "90", "Vencimentos e Vantagens Fixas", 1000.0, 1100.0, 900.0, 800.0, 700.0},
        {1, 1, "10", "301", "Atenção Básica", "DESPESAS COM SAÚDE (POR SUBFUNÇÃO)", "01", "Tesouro", "110", "001",
         "Geral", "3.3.90.30.00", "90", "Material de Consumo", 500.0, 400.5, 300.25, 200.0, 100.0},
        {1, 1, "10", "302", "Assistência Hospitalar", "DESPESAS COM SAÚDE (POR SUBFUNÇÃO)", "02", "Transferências",
         "300", "303", "SUS", "3.3.90.39.00", "90", "Outros Serviços de Terceiros", 10.0, 20.0, 30.0, 40.0, 50.0},
        {2, 3, "10", "122", "Administração Geral", "OUTRAS SUBFUNÇÕES", "01", "Tesouro", "110", "001", "Geral",
         "3.1.90.13.00", "90", "Obrigações Patronais", 1.0, 2.0, 3.0, 4.0, 5.0},
    };
    // Each extra row is inserted at index 1, so all of them sit between the two subfunction 301
    // rows, with the last one inserted first. CATEC takes 10 + i % 80, so codes repeat from the
    // 80th row on; for example, i = 85 gives 3.3.90.15.00. Every generated amount is 1.0.
    for (int i = 0; i < detalhes; ++i)
        linhas.insert(linhas.begin() + 1,
                      {1, 1, "10", "301", "Atenção Básica", "DESPESAS COM SAÚDE (POR SUBFUNÇÃO)", "01", "Tesouro",
                       "110", "001", "Geral", "3.3.90." + std::to_string(10 + i % 80) + ".00", "90",
                       "Despesa " + std::to_string(i), 1.0, 1.0, 1.0, 1.0, 1.0});
    return tabela(campos, linhas);
}

inline db::MemTable quadro5A() {
    return tabela({{"ORDEM", FieldType::Integer}, {"GRUPO", FieldType::Text, 80}, {"SUBGRUPO", FieldType::Text, 80},
                   {"TITULO", FieldType::Text, 80}, {"VALOR1", FieldType::Float}, {"VALOR2", FieldType::Float}},
                  {{2, "RECEITAS DE IMPOSTOS", "RECEITAS", "Próprias", 1000.0, 500.0},
                   {31, "RECEITAS DE IMPOSTOS", "RECEITAS", "Transferências da União", 2000.0, 1000.0},
                   {40, "RECEITAS DE IMPOSTOS", "RECEITAS", "Transferências do Estado", 3000.0, 1500.5}});
}

inline db::MemTable quadro5B() {
    return tabela({{"ORDEM", FieldType::Integer}, {"GRUPO", FieldType::Text, 80}, {"COLUNA1", FieldType::Text, 80},
                   {"COLUNA2", FieldType::Text, 80}, {"VALOR1", FieldType::Float}, {"VALOR2", FieldType::Float}},
                  {{1, "APLICAÇÃO MÍNIMA CONSTITUCIONAL", "Para o Exercício (Prev. Atualizada)",
                    "Até o Período (Arrecadação)", 900.0, 450.08}});
}

inline db::MemTable quadro5C() {
    const std::vector<db::FieldDef> campos = {
        {"QUADRO", FieldType::Integer},     {"ORDEM", FieldType::Integer},        {"GRUPO", FieldType::Text, 255},
        {"SUBGRUPO", FieldType::Text, 255}, {"TITULO", FieldType::Text, 255},     {"DOTACAO", FieldType::Float},
        {"DOTACAO_PER", FieldType::Float},  {"EMPENHADO", FieldType::Float},      {"EMPENHADO_PER", FieldType::Float},
        {"LIQUIDADO", FieldType::Float},    {"LIQUIDADO_PER", FieldType::Float},  {"PAGO", FieldType::Float},
        {"PAGO_PER", FieldType::Float}};
    // The second row passes nullptr for DOTACAO and DOTACAO_PER, so those cells are null. It also
    // has a SUBGRUPO of only blanks, and negative amounts and percentages throughout.
    return tabela(campos,
                  {{5, 1, "APURAÇÃO DA APLICAÇÃO", "DESPESAS PRÓPRIAS", "Despesas com Recursos Próprios", 1500.0,
                    25.0, 1234.56, 41.14, 1000.0, 33.33, 900.0, 29.99},
                   {5, 2, "APURAÇÃO DA APLICAÇÃO", "  ", "(-) Restos a Pagar Cancelados", nullptr, nullptr, -10.0,
                    -0.33, -10.0, -0.33, -10.0, -0.33}});
}

}  // namespace teste
