// Quadro 2 laid out from a hand-filled row table: caption, group sums ahead of their rows,
// subtotal and total.
#include <gtest/gtest.h>

#include "paginas.h"
#include "print/layout.h"
#include "reports/relatorio_quadro.h"

using db::FieldType;
using teste::acha;

namespace {

// Quadro 2 columns: the source group code and description, the FON and VIN codes and names, the
// revenue code and name, and the three amounts. teste::tabela fills them by position.
const std::vector<db::FieldDef> kCampos = {
    {"QUADRO", FieldType::Integer},       {"SEQ", FieldType::Integer},          {"TITULO", FieldType::Text, 255},
    {"FONGRUPO", FieldType::Text, 3},     {"FONGRUPODESC", FieldType::Text, 70}, {"VINGRUPO", FieldType::Text, 3},
    {"VINCODIGO", FieldType::Text, 3},    {"VINCODIGONOME", FieldType::Text, 70}, {"CODRE", FieldType::Text, 13},
    {"NOMRE", FieldType::Text, 60},       {"PREV_INICIAL", FieldType::Float},   {"PREV_ATUAL", FieldType::Float},
    {"ACUMULADO", FieldType::Float}};

db::MemTable quadro2(int extras = 0) {
    std::vector<std::vector<db::Value>> linhas = {
        {1, 1, "TRANSFERÊNCIAS", "02", "SAÚDE", "300", "303", "SUS BLOCO", "1718.03.1.1", "Atenção Básica", 100.0, 110.0, 50.0},
        {1, 1, "TRANSFERÊNCIAS", "02", "SAÚDE", "300", "303", "SUS BLOCO", "1718.03.1.2", "Média Complex.", 200.0, 220.0, 70.25},
        {1, 2, "APLICAÇÕES FINANCEIRAS", "02", "SAÚDE", "300", "303", "SUS BLOCO", "1321.00.1.1", "Rendimentos", 1.0, 2.0, 3.5},
    };
    for (int i = 0; i < extras; ++i)
        linhas.push_back({1, 2, "APLICAÇÕES FINANCEIRAS", "02", "SAÚDE", "300", "303", "SUS BLOCO",
                          "1321.00.1." + std::to_string(10 + i), "Rendimentos", 1.0, 1.0, 1.0});
    return teste::tabela(kCampos, linhas);
}

// Report 2 for a period ending 30/04/2026, in units of R$ 1, with no footer suffix and an entity
// without a logo.
std::vector<print::Page> paginas(const db::MemTable& t) {
    auto rel = reports::montaRelatorio(2, {{"Q2", &t}}, {reports::textoPeriodo("01/01/2026", "30/04/2026"), 0, ""},
                                       reports::Entidade{"MUNICÍPIO", "RUA", "CGC", "2026", {}});
    return print::layoutPages(rel->report());
}

}  // namespace

TEST(Quadro2Layout, CaptionGroupsSubtotalAndTotal) {
    const auto t = quadro2();
    const auto pages = paginas(t);
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    for (const char* s : {"Anexo II", "Relatório das Receitas Vinculadas da Saúde", "RECEITAS VINCULADAS", "Fonte",
                          "Recurso", "Cód.", "Aplic.", "Classificação Econômica da Receita", "Previsão Inicial",
                          "Arrecadação", "até o Período", "SUBTOTAL DAS RECEITAS", "TOTAL:", "TRANSFERÊNCIAS",
                          "APLICAÇÕES FINANCEIRAS", "Atenção Básica", "1718.03.1.1", "R$ 1"})
        EXPECT_TRUE(acha(p, s)) << s;
    EXPECT_TRUE(acha(p, "Receitas Vinculadas da Saúde  -  (Layout de acordo com Quadro 2 - TAVREX)"));

    // The source group of line 1 shows its sums before its rows.
    const auto* primeiraLinha = acha(p, "Atenção Básica");
    // 120,25 is 50.0 + 70.25, the ACUMULADO of the two SEQ 1 rows. Its first occurrence must be
    // bold and sit above that line's first detail row.
    const auto somas = teste::todos(p, "120,25");
    ASSERT_FALSE(somas.empty());
    EXPECT_LT(somas.front()->box.top(), primeiraLinha->box.top());
    EXPECT_TRUE(somas.front()->font.bold);

    // Subtotal and total carry the same sums (one QUADRO): 301, 332, 123.75.
    const auto* subtotal = acha(p, "SUBTOTAL DAS RECEITAS");
    const auto* total = acha(p, "TOTAL:");
    for (const char* v : {"301,00", "332,00", "123,75"}) {
        const auto achados = teste::todos(p, v);
        ASSERT_EQ(achados.size(), 2u) << v;
        EXPECT_NEAR(achados[0]->box.top(), subtotal->box.top(), 0.01);
        EXPECT_NEAR(achados[1]->box.top(), total->box.top(), 0.01);
        EXPECT_TRUE(achados[1]->font.bold);
    }
    EXPECT_LT(subtotal->box.top(), total->box.top());
    QString onde;
    EXPECT_TRUE(teste::semSobreposicao(p, &onde)) << onde.toStdString();
}

TEST(Quadro2Layout, ContinuationPagesRepeatTheHeadings) {
    // Sixty extra rows force the table onto more than one page.
    const auto t = quadro2(60);
    const auto pages = paginas(t);
    ASSERT_GE(pages.size(), 2u);
    for (const auto& p : pages) {
        EXPECT_TRUE(acha(p, "RECEITAS VINCULADAS"));
        EXPECT_TRUE(acha(p, "Classificação Econômica da Receita"));
        QString onde;
        EXPECT_TRUE(teste::semSobreposicao(p, &onde)) << onde.toStdString();
        // No text may extend past 210 - 6.35 mm, the bottom margin, allowing 0.01 mm for rounding.
        for (const auto* item : teste::textos(p)) EXPECT_LE(item->box.bottom(), 210 - 6.35 + 0.01);
    }
    // The total appears exactly once in the whole report, on the last page.
    EXPECT_EQ(teste::conta(pages, "TOTAL:"), 1);
    EXPECT_TRUE(acha(pages.back(), "TOTAL:"));
}
