// Quadro 3 laid out from a hand-filled row table: headings on every page, group sums ahead of
// their rows, alternate shading, a page per statement line, the total.
#include <gtest/gtest.h>

#include "amostras.h"
#include "print/layout.h"
#include "reports/relatorio_quadro.h"

using teste::acha;

namespace {

// Report 3 is built from a table registered as "Q3", with unidade 1, so every page shows "R$
// 1000".
std::vector<print::Page> paginas(const db::MemTable& t) {
    auto rel = reports::montaRelatorio(3, {{"Q3", &t}}, {reports::textoPeriodo("01/01/2026", "30/06/2026"), 1, ""},
                                       reports::Entidade{"MUNICÍPIO", "RUA", "CGC", "2026", {}});
    return print::layoutPages(rel->report());
}

}  // namespace

// The sample holds two QUADRO values, and each starts a page, so exactly two pages are expected.
TEST(Quadro3Layout, LinesStartPagesUnderTheirSumsAndTheTotalClosesTheReport) {
    const auto t = teste::quadro3();
    const auto pages = paginas(t);
    ASSERT_EQ(pages.size(), 2u);  // QUADRO 1 and QUADRO 2
    for (const auto& p : pages) {
        for (const char* s : {"Anexo III", "Despesas com Saúde", "R$ 1000", "Função", "Sub", "Fonte", "Recurso",
                              "Aplic.", "Cód.", "Classificação Econômica", "Inicial", "Atualizada", "Empenhada",
                              "Liquidada", "Paga",
                              "Despesas Orçamentárias com Recursos Próprios e Vinculados, do Exercício e de "
                              "Exercícios Anteriores"})
            EXPECT_TRUE(acha(p, s)) << s;
        QString onde;
        EXPECT_TRUE(teste::semSobreposicao(p, &onde)) << onde.toStdString();
    }
    const auto& p1 = pages[0];
    // Line sums ahead: INICIAL 1510,00 for the line, 1500,00 for subfunction 301 and its source.
    const auto* linha = acha(p1, "DESPESAS COM SAÚDE (POR SUBFUNÇÃO)");
    ASSERT_TRUE(linha);
    const auto* somaLinha = acha(p1, "1.510,00");
    ASSERT_TRUE(somaLinha);
    EXPECT_NEAR(somaLinha->box.top(), linha->box.top(), 0.01);
    EXPECT_TRUE(somaLinha->font.bold);
    // The line's sum is bold, on the line's own row, and right-aligned to 6.35 + 190.7 = 197.05
    // mm.
    EXPECT_NEAR(somaLinha->box.right(), 6.35 + 190.7, 0.01);
    const auto sub = teste::todos(p1, "1.500,00");
    // The three headers carrying 1.500,00 must all lie above the first detail row.
    ASSERT_EQ(sub.size(), 3u);  // subfunction, source and earmarking headers
    EXPECT_LT(sub.back()->box.top(), acha(p1, "Vencimentos e Vantagens Fixas")->box.top());
    EXPECT_TRUE(acha(p1, "Atenção Básica"));
    EXPECT_TRUE(acha(p1, "Tesouro"));
    EXPECT_TRUE(acha(p1, "-"));
    // The total closes the report, so it must not appear on the first page.
    EXPECT_FALSE(acha(p1, "TOTAL:"));

    const auto& p2 = pages[1];
    EXPECT_TRUE(acha(p2, "OUTRAS SUBFUNÇÕES"));
    const auto* total = acha(p2, "TOTAL:");
    ASSERT_TRUE(total);
    // Report totals: INICIAL 1511, PAGO 855.
    for (const char* v : {"1.511,00", "855,00"}) {
        const auto* item = acha(p2, v);
        ASSERT_TRUE(item) << v;
        EXPECT_NEAR(item->box.top(), total->box.top(), 0.01);
    }
}

TEST(Quadro3Layout, ConsecutiveLinesAlternateTheGreyBackground) {
    // The larger sample spans at least three pages. The test expects 74 regular-weight figures in
    // the detail column across all of them.
    const auto t = teste::quadro3(70);
    const auto pages = paginas(t);
    ASSERT_GE(pages.size(), 3u);
    // Detail lines: their ATUALIZADO figure is drawn at the detail's left + 191.8.
    std::vector<bool> sombreada;
    for (const auto& p : pages) {
        const auto retangulos = teste::itens<print::RectItem>(p);
        for (const auto* txt : teste::textos(p)) {
            // Bold texts are headers and sums, so they are skipped. Detail figures are regular
            // weight with their left edge at 6.35 + 191.8 = 198.15 mm.
            if (txt->font.bold || std::abs(txt->box.left() - (6.35 + 191.8)) > 0.01) continue;
            bool achou = false;
            for (const auto* r : retangulos)
                if (r->box.top() <= txt->box.top() && r->box.bottom() >= txt->box.top()) achou = true;
            sombreada.push_back(achou);
        }
    }
    ASSERT_EQ(sombreada.size(), 74u);
    // The flags are collected across all pages in order, so the shading must keep alternating
    // across page breaks too.
    for (size_t i = 1; i < sombreada.size(); ++i) EXPECT_NE(sombreada[i], sombreada[i - 1]) << i;
    for (const auto& p : pages) EXPECT_TRUE(acha(p, "Classificação Econômica"));
}

TEST(Quadro3Layout, FiguresTooWideForTheirColumnShrinkInsteadOfLosingDigits) {
    auto t = teste::quadro3();
    // Row 0's PAGO becomes a figure too wide for its column at the normal font size.
    t.set(0, "PAGO", 12345678901.23);
    const auto pages = paginas(t);
    const auto* grande = acha(pages[0], "12.345.678.901,23");
    ASSERT_TRUE(grande);
    // The figure keeps every digit: its font drops below 8 points and its ink fits within the 20.3
    // mm column.
    EXPECT_LT(grande->font.points, 8);
    EXPECT_LE(teste::tinta(*grande).width(), 20.3 + 0.01);
    EXPECT_TRUE(acha(pages[0], "12.345.679.051,23"));  // the line's sum, in its header
}
