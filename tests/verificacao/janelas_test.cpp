// The statement menu's "Verificação" and "Anexo completo": the period window, the list of checks
// and the annex in one preview. Windows that would run modally are handled as soon as they open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/UVerificacao.h"
#include "base_anexo.h"
#include "controls/EDateEd.h"
#include "controls/UAguardeVista.h"
#include "data/base_dados.h"
#include "db/connection.h"
#include "controls/mensagem.h"
#include "janelas/preview.h"

namespace {

void periodo(app::TFrmPeriodoAnexo& j, const char* ini, const char* fim) {
    j.evDataIni->setDateText(ini);
    j.evDataFim->setDateText(fim);
}

// Runs `f` on the modal window of type Janela as soon as it opens (the wait window spins the event
// loop before it does), then closes it.
template <class Janela>
void quandoAbrir(std::function<void(Janela&)> f) {
    auto* vigia = new QTimer;
    vigia->setInterval(0);
    QObject::connect(vigia, &QTimer::timeout, [vigia, f] {
        auto* j = qobject_cast<Janela*>(QApplication::activeModalWidget());
        if (!j) return;
        vigia->stop();
        vigia->deleteLater();
        f(*j);
        j->reject();
    });
    vigia->start();
}

class JanelasTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<teste::BaseTeste>("2019");
        teste::preencheAnexo(*base);
    }
    std::unique_ptr<teste::BaseTeste> base;
};

TEST_F(JanelasTest, VerificacaoListaCadaVerificacaoComAMarcaEOQueFalta) {
    app::TFrmPeriodoAnexo janela(app::TFrmPeriodoAnexo::Modo::Verificacao);
    janela.show();
    periodo(janela, "01/01/2019", "31/03/2019");
    QStringList resumo, marcas, falta;
    quandoAbrir<app::TFrmVerificacao>([&](app::TFrmVerificacao& v) {
        resumo << v.lbResumo->text();
        for (int i = 0; i < v.lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = v.lista->topLevelItem(i);
            marcas << it->text(0);
            if (it->text(2).contains("NÃO atendido")) falta << it->text(2);
        }
    });
    janela.BtnImprimirClick();
    ASSERT_EQ(resumo.size(), 1);
    EXPECT_TRUE(resumo[0].contains("2 verificação(ões) não conferem."));
    EXPECT_EQ(marcas.size(), 15);
    EXPECT_EQ(marcas.count("FALHA"), 2);
    ASSERT_EQ(falta.size(), 2);
    EXPECT_TRUE(falta[0].contains("faltam R$ 450,00"));
    EXPECT_TRUE(falta[1].contains("faltam R$ 650,00"));
}

TEST_F(JanelasTest, PeriodoDeReferenciaEIntervaloComoNasJanelasDosQuadros) {
    app::TFrmPeriodoAnexo janela(app::TFrmPeriodoAnexo::Modo::Verificacao);
    janela.show();
    EXPECT_FALSE(janela.grUnid->isVisible());  // the checks are made in R$ 1

    std::vector<controls::Mensagem> vistas;
    auto anterior = controls::defineInterceptadorMensagem([&](const controls::Mensagem& m) { vistas.push_back(m); });
    janela.BtnImprimirClick();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].texto, QString::fromUtf8(app::TFrmPeriodoAnexo::kMsgIntervalo));

    janela.rbQuadrimestre->setChecked(true);
    EXPECT_EQ(janela.PanelPeriodo->text(), QStringLiteral("Quadrimestre de Referência"));
    janela.cbMesRef->setCurrentIndex(1);
    emit janela.cbMesRef->activated(1);
    EXPECT_EQ(janela.evDataIni->DateText(), QStringLiteral("01/05/2019"));
    EXPECT_EQ(janela.evDataFim->DateText(), QStringLiteral("31/08/2019"));
    controls::defineInterceptadorMensagem(anterior);
}

TEST_F(JanelasTest, PeriodoAlemDoDiarioERecusadoComAMensagemDosQuadros) {
    app::TFrmPeriodoAnexo janela(app::TFrmPeriodoAnexo::Modo::Anexo);
    janela.show();
    periodo(janela, "01/01/2019", "30/06/2019");
    std::vector<controls::Mensagem> vistas;
    auto anterior = controls::defineInterceptadorMensagem([&](const controls::Mensagem& m) { vistas.push_back(m); });
    janela.BtnImprimirClick();
    controls::defineInterceptadorMensagem(anterior);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_TRUE(vistas[0].texto.contains("maior que a ultima data"));
}

// Another user holds the out-of-date revenue keys that Quadro 1 refreshes first, so the computation
// waits as long as the test wants, the search of the checks running beside it on its own
// connection. "Cancelar" stops both: no checks window, no message, and the next run works.
TEST_F(JanelasTest, CancelarVoltaAJanelaSemVerificacaoNemMensagem) {
    app::TFrmPeriodoAnexo janela(app::TFrmPeriodoAnexo::Modo::Verificacao);
    janela.show();
    periodo(janela, "01/01/2019", "31/03/2019");
    db::Connection outro;
    outro.open(data::Tdm::current().Conexao.options());
    outro.execute("UPDATE RECTAB SET CODRENUMERO = 'X'");
    auto trava = std::make_unique<db::Transaction>(outro);
    trava->execute("UPDATE RECTAB SET CODRENUMERO = 'Y'");

    std::vector<controls::Mensagem> vistas;
    auto anterior = controls::defineInterceptadorMensagem([&](const controls::Mensagem& m) { vistas.push_back(m); });
    int abertas = 0;
    quandoAbrir<app::TFrmVerificacao>([&](app::TFrmVerificacao&) { ++abertas; });
    QTimer cancela;
    cancela.setInterval(20);
    QObject::connect(&cancela, &QTimer::timeout, [&] {
        auto* a = controls::TfrmAguardeVista::atual();
        if (!a || a->cancelado() || !a->btnCancelar->isVisible()) return;
        QTest::mouseClick(a->btnCancelar, Qt::LeftButton);
    });
    cancela.start();
    // The lock is held until the run is over: only stopping its statements ends it. Should they not
    // stop, the lock goes after a minute and the run ends all the same, marked here.
    bool soltaPorFim = false;
    QTimer::singleShot(60000, &cancela, [&] {
        soltaPorFim = true;
        trava.reset();
    });
    janela.BtnImprimirClick();
    cancela.stop();
    trava.reset();

    EXPECT_FALSE(soltaPorFim);
    EXPECT_EQ(abertas, 0);
    EXPECT_TRUE(vistas.empty());
    EXPECT_EQ(controls::TfrmAguardeVista::atual(), nullptr);
    janela.BtnImprimirClick();
    controls::defineInterceptadorMensagem(anterior);
    EXPECT_EQ(abertas, 1);
    EXPECT_TRUE(vistas.empty());
}

TEST_F(JanelasTest, AnexoCompletoNumaSoVisualizacao) {
    app::TFrmPeriodoAnexo janela(app::TFrmPeriodoAnexo::Modo::Anexo);
    janela.show();
    periodo(janela, "01/01/2019", "31/03/2019");
    int paginas = 0;
    QStringList rodapes;
    auto anterior = janelas::defineInterceptadorPreview([&](janelas::TFrmPreview& p) {
        paginas = p.paginas();
        for (const auto& pg : p.paginasMontadas())
            for (const auto& item : pg.items)
                if (auto* t = std::get_if<print::TextItem>(&item); t && t->text.startsWith("Página ")) rodapes << t->text;
    });
    janela.BtnImprimirClick();
    janelas::defineInterceptadorPreview(anterior);
    // Quadro 1, Quadro 2 (no data), Quadro 3 (two lines, two pages), Quadro 5, and the checks.
    ASSERT_GE(paginas, 6);
    EXPECT_EQ(rodapes.size(), paginas - 1);  // the no-data page has no frame
    EXPECT_EQ(rodapes.first(), "Página 1 de 1");
    EXPECT_TRUE(rodapes.contains("Página 2 de 2"));
}

}  // namespace
