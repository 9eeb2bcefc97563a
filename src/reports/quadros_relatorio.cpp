/*
 * Holds the fixed per-statement data of the reports. For each statement it keeps the page-frame
 * measures, the columns its row tables show in the spreadsheet and CSV files, and a layout
 * function. These are gathered in kRelatorios and looked up by number through relatorioDoQuadro.
 * The frames and column lists are namespace-level constants that RelatorioDoQuadro holds by
 * reference, so they last for the whole program. Statements 1, 2 and 3 lay out one source;
 * statement 5 lays out three, taken at positions 0, 1 and 2.
 */
#include "reports/quadros_relatorio.h"

#include <array>

#include "reports/layouts.h"

namespace reports {

namespace {

// The page frame of each statement.
const Moldura kMolduraQuadro1{"Anexo I", "Receitas de Impostos",
                              "Receitas de Impostos - Base de Cálculo para Aplicação na Saúde -  (Layout de acordo com "
                              "Quadro 1 - TAVREX)",
                              18.785, 241.565, 35.983, 34.661, 13.229, 1.588, 2.646, 2.910};
// The numbers follow Moldura's field order: left edge, width, header height, closing line of the
// title block, footer height, then the footer's line, caption and page-count positions. Here the
// right edge, where anexo, period and unit end, is 18.785 + 251.354 = 270.139 mm.
const Moldura kMolduraQuadro2{"Anexo II", "Relatório das Receitas Vinculadas da Saúde",
                              "Receitas Vinculadas da Saúde  -  (Layout de acordo com Quadro 2 - TAVREX)",
                              18.785, 251.354, 29.633, 28.840, 17.727, 6.879, 7.938, 8.202};
const Moldura kMolduraQuadro3{"Anexo III", "Despesas com Saúde",
                              "Despesas com Saúde  -  (Layout de acordo com Quadro 3 - TAVREX)",
                              5.292, 273.315, 43.127, 33.603, 17.727, 6.879, 7.938, 8.202};
const Moldura kMolduraQuadro5{"Anexo V", "Aplicações dos Recursos Próprios em Saúde",
                              "Aplicação dos Recursos Próprios em Saúde  -  (Layout de acordo com Quadro 5 - TAVREX)",
                              5.292, 273.315, 29.104, 28.576, 17.727, 6.879, 7.938, 8.202};

// Each statement's tables as the spreadsheet and CSV files show them.
using T = TipoColuna;

// Quadros 1 and 2 both end with these three amount columns.
const std::vector<ColunaExporta> kValoresReceita = {
    {"PREV_INICIAL", "Previsão Inicial do Exercício", T::Valor},
    {"PREV_ATUAL", "Previsão Atualizada do Exercício", T::Valor},
    {"ACUMULADO", "Arrecadação até o Período", T::Valor},
};

// Takes a by value and extends that copy, so b stays unchanged and can be shared.
std::vector<ColunaExporta> mais(std::vector<ColunaExporta> a, const std::vector<ColunaExporta>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Q1 is the text column followed by kValoresReceita, which gives four columns.
const std::vector<TabelaExporta> kExportaQuadro1 = {
    {"Q1", mais({{"TITULO", "Discriminação", T::Texto}}, kValoresReceita), "", "", ""},
};

// Q2 has eight text columns followed by the three amounts, eleven columns in all.
const std::vector<TabelaExporta> kExportaQuadro2 = {
    {"Q2",
     mais({{"TITULO", "Discriminação", T::Texto},
           {"FONGRUPO", "Fonte Recurso", T::Texto},
           {"FONGRUPODESC", "Descrição da Fonte", T::Texto},
           {"VINGRUPO", "Grupo Aplicação", T::Texto},
           {"VINCODIGO", "Cód. Aplic.", T::Texto},
           {"VINCODIGONOME", "Descrição da Aplicação", T::Texto},
           {"CODRE", "Classificação Econômica da Receita", T::Texto},
           {"NOMRE", "Descrição da Receita", T::Texto}},
          kValoresReceita),
     "SUBTOTAL DAS RECEITAS", "QUADRO", "TOTAL:"},
};

const std::vector<TabelaExporta> kExportaQuadro3 = {
    {"Q3",
     {{"TITULO", "Discriminação", T::Texto},
      {"FUNCAO", "Função", T::Texto},
      {"SUBFUNCAO", "Sub Função", T::Texto},
      {"FUNCAONOME", "Descrição da Subfunção", T::Texto},
      {"FONGRUPO", "Fonte Recurso", T::Texto},
      {"FONGRUPODESC", "Descrição da Fonte", T::Texto},
      {"VINGRUPO", "Grupo Aplicação", T::Texto},
      {"VINCODIGO", "Aplic. Cód.", T::Texto},
      {"VINCODIGONOME", "Descrição da Aplicação", T::Texto},
      {"CATEC", "Classificação Econômica", T::Texto},
      {"NOME", "Descrição da Despesa", T::Texto},
      {"INICIAL", "Dotação Inicial", T::Valor},
      {"ATUALIZADO", "Dotação Atualizada", T::Valor},
      {"EMPENHADO", "Despesa Empenhada", T::Valor},
      {"LIQUIDADO", "Despesa Liquidada", T::Valor},
      {"PAGO", "Despesa Paga", T::Valor}},
     "", "", "TOTAL:"},
};

// Quadro 5 exports three tables. Only Q5C has percentage columns, each placed after the amount it
// belongs to.
const std::vector<TabelaExporta> kExportaQuadro5 = {
    {"Q5A",
     {{"GRUPO", "Grupo", T::Texto},
      {"TITULO", "Discriminação", T::Texto},
      {"VALOR1", "Previsão Atualizada", T::Valor},
      {"VALOR2", "Arrecadação até o Período", T::Valor}},
     "Total", "GRUPO", ""},
    {"Q5B",
     {{"GRUPO", "Grupo", T::Texto},
      {"COLUNA1", "Coluna 1", T::Texto},
      {"VALOR1", "Valor 1", T::Valor},
      {"COLUNA2", "Coluna 2", T::Texto},
      {"VALOR2", "Valor 2", T::Valor}},
     "", "", ""},
    {"Q5C",
     {{"GRUPO", "Grupo", T::Texto},
      {"SUBGRUPO", "Subgrupo", T::Texto},
      {"TITULO", "Discriminação", T::Texto},
      {"DOTACAO", "Dotação Atualizada (para o Exercício) - Valor", T::Valor},
      {"DOTACAO_PER", "Dotação Atualizada - %", T::Percentual},
      {"EMPENHADO", "Despesa Empenhada (até o Período) - Valor", T::Valor},
      {"EMPENHADO_PER", "Despesa Empenhada - %", T::Percentual},
      {"LIQUIDADO", "Despesa Liquidada (até o Período) - Valor", T::Valor},
      {"LIQUIDADO_PER", "Despesa Liquidada - %", T::Percentual},
      {"PAGO", "Despesa Paga (até o Período) - Valor", T::Valor},
      {"PAGO_PER", "Despesa Paga - %", T::Percentual}},
     "", "", ""},
};

// The array size of 4 must match the number of entries. The lambdas capture nothing, so they
// convert to the plain function pointer that RelatorioDoQuadro::layout holds. If fewer sources are
// passed, f.at throws std::out_of_range.
const std::array<RelatorioDoQuadro, 4> kRelatorios = {{
    {1, kMolduraQuadro1, kExportaQuadro1, [](print::Report& r, const Fontes& f) { layoutQuadro1(r, *f.at(0)); }},
    {2, kMolduraQuadro2, kExportaQuadro2, [](print::Report& r, const Fontes& f) { layoutQuadro2(r, *f.at(0)); }},
    {3, kMolduraQuadro3, kExportaQuadro3, [](print::Report& r, const Fontes& f) { layoutQuadro3(r, *f.at(0)); }},
    {5, kMolduraQuadro5, kExportaQuadro5,
     [](print::Report& r, const Fontes& f) { layoutQuadro5(r, *f.at(0), *f.at(1), *f.at(2)); }},
}};

}  // namespace

// A linear search that returns the first entry with that number. It returns nullptr for a number
// with no row, such as 4.
const RelatorioDoQuadro* relatorioDoQuadro(int quadro) {
    for (const RelatorioDoQuadro& r : kRelatorios)
        if (r.numero == quadro) return &r;
    return nullptr;
}

}  // namespace reports
