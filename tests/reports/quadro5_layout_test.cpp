// Quadro 5 laid out from hand-filled tables A, B and C: the two sub-reports side by side, table C
// under A's headings, percentages, and the blank amounts of a deduction line.
#include <gtest/gtest.h>

#include "amostras.h"
#include "print/layout.h"
#include "reports/relatorio_quadro.h"

using teste::acha;

TEST(Quadro5Layout, SubReportsBesideEachOtherAndTableCBelow) {
    const auto a = teste::quadro5A();
    const auto b = teste::quadro5B();
    const auto c = teste::quadro5C();
    auto rel = reports::montaRelatorio(5, {{"Q5A", &a}, {"Q5B", &b}, {"Q5C", &c}},
                                       {reports::textoPeriodo("01/01/2026", "31/08/2026"), 0, " - V"},
                                       reports::Entidade{"MUNICÍPIO", "RUA", "CGC", "2026", {}});
    const auto pages = print::layoutPages(rel->report());
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    for (const char* s : {"Anexo V", "Aplicações dos Recursos Próprios em Saúde", "RECEITAS DE IMPOSTOS",
                          "Previsão Atualizada", "Arrecadação", "até o Período", "Próprias", "Total",
                          "APLICAÇÃO MÍNIMA CONSTITUCIONAL", "Para o Exercício (Prev. Atualizada)",
                          "Até o Período (Arrecadação)", "TOTAL (15%)", "DESPESAS COM RECURSOS DA SAÚDE",
                          "Dotação Atualizada", "(para o Exercício)", "Despesa Empenhada", "Despesa Liquidada",
                          "Despesa Paga", "APURAÇÃO DA APLICAÇÃO", "DESPESAS PRÓPRIAS",
                          "Aplicação dos Recursos Próprios em Saúde  -  (Layout de acordo com Quadro 5 - TAVREX) - V"})
        EXPECT_TRUE(acha(p, s)) << s;
    EXPECT_EQ(teste::todos(p, "(até o Período)").size(), 3u);
    EXPECT_EQ(teste::todos(p, "Valor").size(), 4u);
    EXPECT_EQ(teste::todos(p, "%").size(), 4u);

    // A on the left, B on the right, at the same height.
    const auto* grupoA = acha(p, "RECEITAS DE IMPOSTOS");
    const auto* grupoB = acha(p, "APLICAÇÃO MÍNIMA CONSTITUCIONAL");
    EXPECT_NEAR(grupoA->box.top(), grupoB->box.top(), 0.01);
    EXPECT_LT(grupoA->box.right(), grupoB->box.left());
    // A's totals: 6.000,00 and 3.000,50, on the "Total" line.
    const auto* total = acha(p, "Total");
    for (const char* v : {"6.000,00", "3.000,50"}) {
        const auto* item = acha(p, v);
        ASSERT_TRUE(item) << v;
        EXPECT_NEAR(item->box.top(), total->box.top(), 0.01);
        EXPECT_TRUE(item->font.bold);
    }
    EXPECT_TRUE(acha(p, "450,08"));
    // C's headings come under all of A.
    const auto* cabecalhoC = acha(p, "DESPESAS COM RECURSOS DA SAÚDE");
    EXPECT_GT(cabecalhoC->box.top(), total->box.bottom());
    EXPECT_GT(cabecalhoC->box.top(), acha(p, "TOTAL (15%)")->box.top());

    // Percentages "0.00 %"; the deduction line: no DOTACAO, negative figures with a leading minus.
    EXPECT_TRUE(acha(p, "41,14 %"));
    EXPECT_TRUE(acha(p, "25,00 %"));
    EXPECT_EQ(teste::todos(p, "-0,33 %").size(), 3u);
    EXPECT_EQ(teste::todos(p, "-10,00").size(), 3u);
    const auto* deducao = acha(p, "(-) Restos a Pagar Cancelados");
    ASSERT_TRUE(deducao);
    int naLinha = 0;
    for (const auto* t : teste::textos(p))
        if (std::abs(t->box.top() - deducao->box.top()) < 0.01) ++naLinha;
    EXPECT_EQ(naLinha, 7);  // title + 3 amounts + 3 percentages
    // A blank SUBGRUPO hides its header: the sub-group caption appears once.
    EXPECT_EQ(teste::todos(p, "DESPESAS PRÓPRIAS").size(), 1u);

    QString onde;
    EXPECT_TRUE(teste::semSobreposicao(p, &onde)) << onde.toStdString();
}
