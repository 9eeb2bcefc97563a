// The report modules on a demo database: imprime computes, frames and hands the report to the
// preview; a refused period shows nothing; a second run shows only its own rows.
#include <gtest/gtest.h>

#include "base_demo_teste.h"
#include "paginas.h"
#include "print/layout.h"
#include "janelas/uDm_Quadro.h"
#include "janelas/uDm_Quadro3.h"
#include "janelas/uDm_Quadro5.h"
#include "reports/visualizador.h"

namespace {

// Captures what the preview would be given.
struct Previa {
    int chamadas = 0;
    std::vector<print::Page> paginas;
    Previa() {
        reports::defineVisualizador([this](reports::RelatorioQuadro& r) {
            ++chamadas;
            paginas = print::layoutPages(r.report());
        });
    }
    ~Previa() { reports::defineVisualizador({}); }
};

bool imprime(janelas::TdmQuadro& m, int mesFim) {
    const auto p = teste::periodo(mesFim);
    return m.imprime("01/01/2026", p.fim.toBr(), p.ini, p.fim);
}

}  // namespace

TEST(ModulosLayout, EveryStatementReachesThePreviewFramedWithTheEntity) {
    teste::ConexaoDemo conexao;
    const QString nome = QString::fromStdString(conexao.dm->cliente("CLNT1")).trimmed();
    for (int q : {1, 2, 3, 5}) {
        Previa previa;
        auto m = janelas::criaTdmQuadro(q);
        m->acrescentaVersao(" - Planilha Saúde Versão 2018");
        m->grUnidIndex = 1;
        ASSERT_TRUE(imprime(*m, 6)) << q << ": " << m->MsgErro();
        ASSERT_EQ(previa.chamadas, 1) << q;
        ASSERT_FALSE(previa.paginas.empty());
        const int total = int(previa.paginas.size());
        for (const auto& p : previa.paginas) {
            EXPECT_TRUE(teste::acha(p, nome)) << q;
            EXPECT_TRUE(teste::acha(p, "Período: 01/01/2026  até  30/06/2026")) << q;
            EXPECT_TRUE(teste::acha(p, "R$ 1000")) << q;
            EXPECT_TRUE(teste::acha(p, QString("Página %1 de %2").arg(p.number).arg(total))) << q;
            EXPECT_EQ(teste::itens<print::ImageItem>(p).size(), 1u) << q;  // the demo entity has a logo
            QString onde;
            EXPECT_TRUE(teste::semSobreposicao(p, &onde)) << q << ": " << onde.toStdString();
        }
        EXPECT_EQ(m->ppPeriodo(), "Período: 01/01/2026  até  30/06/2026");
    }
}

TEST(ModulosLayout, RefusedPeriodShowsNothingAndSecondRunDoesNotDouble) {
    teste::ConexaoDemo conexao;
    Previa previa;
    janelas::TdmQuadro3 m;
    ASSERT_TRUE(imprime(m, 3));
    const size_t linhas = m.cdsQ3.size();
    ASSERT_GT(linhas, 0u);
    ASSERT_TRUE(imprime(m, 3));
    EXPECT_EQ(m.cdsQ3.size(), linhas);
    EXPECT_EQ(previa.chamadas, 2);

    EXPECT_FALSE(imprime(m, 10));  // the journal ends on 30 September
    EXPECT_EQ(m.MsgErro(), statements::kMsgPeriodoRecusado);
    EXPECT_EQ(m.ComponenteFocus(), "evDataFim");
    EXPECT_EQ(previa.chamadas, 2);
    EXPECT_EQ(m.ppPeriodo(), "Período: 01/01/2026  até  31/03/2026");  // the last shown report's
}

TEST(ModulosLayout, Quadro5PrintsTheMinimumBesideTheBase) {
    teste::ConexaoDemo conexao;
    Previa previa;
    janelas::TdmQuadro5 m;
    ASSERT_TRUE(imprime(m, 9));
    ASSERT_EQ(previa.paginas.size(), 1u);
    const auto& p = previa.paginas[0];
    for (const char* s : {"TOTAL (15%)", "Total", "DESPESAS COM RECURSOS DA SAÚDE", "R$ 1"})
        EXPECT_TRUE(teste::acha(p, s)) << s;
    // B's figures are 15 % of A's totals (rounded to cents).
    const double base = m.cdsQ5A.sum("VALOR2");
    const double minimo = m.cdsQ5B.at(0, "VALOR2").asDouble();
    EXPECT_NEAR(minimo, base * 0.15, 0.011);
}
