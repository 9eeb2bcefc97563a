// The period windows on the demo database: period lists and dates, refusals with their focus, the
// report in the preview, several runs from one window, and the wait window after a failure.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../server/processo_real.h"
#include "ambiente.h"
#include "app/uAppException.h"
#include "controls/EDateEd.h"
#include "controls/UAguardeVista.h"
#include "controls/datas.h"
#include "data/base_dados.h"
#include "db/connection.h"
#include "janelas/UQuadro.h"
#include "janelas/preview.h"
#include "statements/calculo_quadros.h"

using namespace reports;
using namespace janelas;

namespace {

// Texts of every page of a preview, one string per page.
QStringList textos(const TFrmPreview& p) {
    QStringList paginas;
    for (const auto& pg : p.paginasMontadas()) {
        QStringList t;
        for (const auto& it : pg.items)
            if (const auto* x = std::get_if<print::TextItem>(&it)) t << x->text;
        paginas << t.join(QLatin1Char('\n'));
    }
    return paginas;
}

class JanelaQuadro : public ::testing::Test {
protected:
    void SetUp() override {
        defineInterceptadorPreview([this](TFrmPreview& p) {
            previews.push_back(textos(p).join(QStringLiteral("\n\f")));
            if (aoVisualizar) aoVisualizar(p);
        });
    }
    void TearDown() override { defineInterceptadorPreview({}); }

    std::unique_ptr<TFrmQuadro> abre(int quadro) {
        auto j = std::unique_ptr<TFrmQuadro>(static_cast<TFrmQuadro*>(criaJanelaQuadro(quadro).release()));
        j->show();
        QApplication::setActiveWindow(j.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        return j;
    }
    static void escolhe(TFrmQuadro& j, int item) {
        j.cbMesRef->setFocus();
        j.cbMesRef->setCurrentIndex(item);
        j.cbMesRefChange();
    }
    // A radio button is hit on its indicator and label, not across its whole stretched width.
    static void marca(QRadioButton* r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2)); }
    static QString ini(const TFrmQuadro& j) { return j.evDataIni->DateText(); }
    static QString fim(const TFrmQuadro& j) { return j.evDataFim->DateText(); }

    data::Tdm dm{teste::arquivoIni().toStdString()};
    app::TfrmAppException tratador;
    teste::Mensagens msgs;
    std::vector<QString> previews;
    std::function<void(TFrmPreview&)> aoVisualizar;
};

}  // namespace

TEST_F(JanelaQuadro, CadaQuadroPreencheAsDatasEMostraORelatorio) {
    struct {
        int quadro;
        const char* caption;
        const char* trecho;  // a text of its report
    } casos[] = {{1, "QUADRO 1", "Previsão Inicial"}, {2, "QUADRO 2", "RECEITAS VINCULADAS"},
                 {3, "QUADRO 3", "FUNÇÃO: 10"}, {5, "QUADRO 5", "15"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caption);
        auto j = abre(c.quadro);
        EXPECT_EQ(j->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(j->exercicio(), QStringLiteral("2019"));
        EXPECT_TRUE(j->rbTrimestre->isChecked());
        EXPECT_TRUE(j->rbUnid1->isChecked());
        EXPECT_EQ(j->cbMesRef->currentIndex(), -1);
        EXPECT_TRUE(j->evDataIni->DateEmpty());
        EXPECT_FALSE(j->spHelp->isVisible());
        escolhe(*j, 0);
        EXPECT_EQ(ini(*j), QStringLiteral("01/01/2019"));
        EXPECT_EQ(fim(*j), QStringLiteral("31/03/2019"));
        previews.clear();
        QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
        ASSERT_EQ(previews.size(), 1u) << (msgs.vistas.empty() ? std::string() : msgs.ultima().toStdString());
        EXPECT_TRUE(previews[0].contains(QStringLiteral("Período: 01/01/2019  até  31/03/2019"))) << previews[0].toStdString();
        EXPECT_TRUE(previews[0].contains(QString::fromUtf8(c.trecho))) << previews[0].right(1500).toStdString();
        EXPECT_TRUE(previews[0].contains(QStringLiteral("R$ 1\n")) || previews[0].endsWith(QStringLiteral("R$ 1")));
        EXPECT_TRUE(previews[0].contains(QStringLiteral("Planilha Saúde Versão 2018")) || data::VersaoPlanilha.empty());
        EXPECT_TRUE(msgs.vistas.empty()) << msgs.ultima().toStdString();
        j->reject();
        EXPECT_EQ(j->modulo(), nullptr);
    }
}

TEST_F(JanelaQuadro, TrimestreEQuadrimestre) {
    auto j = abre(1);
    EXPECT_EQ(j->cbMesRef->count(), 4);
    EXPECT_EQ(j->PanelPeriodo->text(), QStringLiteral("Trimestre de Referência"));
    escolhe(*j, 1);
    EXPECT_EQ(ini(*j), QStringLiteral("01/04/2019"));
    EXPECT_EQ(fim(*j), QStringLiteral("30/06/2019"));

    marca(j->rbQuadrimestre);
    EXPECT_EQ(j->cbMesRef->count(), 3);
    EXPECT_EQ(j->cbMesRef->itemText(1), QStringLiteral("2 - Maio - Junho - Julho -  Agosto"));
    EXPECT_EQ(j->PanelPeriodo->text(), QStringLiteral("Quadrimestre de Referência"));
    EXPECT_EQ(ini(*j), QStringLiteral("01/04/2019"));  // unchanged until an item is chosen
    escolhe(*j, 0);
    EXPECT_EQ(fim(*j), QStringLiteral("30/04/2019"));
    escolhe(*j, 1);
    EXPECT_EQ(ini(*j), QStringLiteral("01/05/2019"));
    EXPECT_EQ(fim(*j), QStringLiteral("31/08/2019"));

    marca(j->rbTrimestre);
    EXPECT_EQ(j->cbMesRef->count(), 4);
    EXPECT_EQ(j->cbMesRef->itemText(2), QStringLiteral("3 - Julho -  Agosto - Setembro"));
    EXPECT_EQ(j->PanelPeriodo->text(), QStringLiteral("Trimestre de Referência"));
    EXPECT_EQ(fim(*j), QStringLiteral("31/08/2019"));
}

TEST(PeriodoDeReferencia, DatasPorAnoDaTabela) {
    QDate i, f;
    ASSERT_TRUE(datasDoPeriodo(true, QStringLiteral("1 - Janeiro"), QStringLiteral("2020"), i, f));
    EXPECT_EQ(f, QDate(2020, 4, 30));
    ASSERT_TRUE(datasDoPeriodo(false, QStringLiteral("1 - x"), QStringLiteral("2016"), i, f));
    EXPECT_EQ(f, QDate(2016, 3, 31));
    ASSERT_TRUE(datasDoPeriodo(false, QStringLiteral("4 - x"), QStringLiteral("2019"), i, f));
    EXPECT_EQ(i, QDate(2019, 10, 1));
    EXPECT_EQ(f, QDate(2019, 12, 31));
    EXPECT_FALSE(datasDoPeriodo(true, QStringLiteral("4 - x"), QStringLiteral("2019"), i, f));
    EXPECT_THROW(datasDoPeriodo(false, QStringLiteral("1 - x"), QStringLiteral("20X9"), i, f), db::ConversionError);
}

TEST_F(JanelaQuadro, UmaSoDataPedeOIntervaloEFocaOInicio) {
    auto j = abre(2);
    j->evDataFim->setDateValue(controls::dataParaNumero(QDate(2019, 3, 31)));
    j->evDataFim->setFocus();
    QTest::keyClick(j->evDataFim, Qt::Key_Return);  // Enter presses "&Imprimir"
    ASSERT_TRUE(teste::espera([&] { return !msgs.vistas.empty(); }));
    EXPECT_EQ(msgs.ultima(), QStringLiteral("É Necessário Informar um intervalo Válido!"));
    EXPECT_EQ(msgs.vistas.back().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(j->focusWidget(), j->evDataIni);
    EXPECT_TRUE(previews.empty());
}

TEST_F(JanelaQuadro, PeriodoAlemDoDiarioRecusadoComFocoNaDataFinal) {
    auto j = abre(3);
    escolhe(*j, 3);
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(msgs.vistas.size(), 1u);
    EXPECT_EQ(msgs.ultima(), QString::fromUtf8(statements::kMsgPeriodoRecusado));
    ASSERT_NE(j->focusWidget(), nullptr);
    EXPECT_EQ(j->focusWidget()->objectName(), QStringLiteral("evDataFim"));
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(controls::TfrmAguardeVista::atual(), nullptr);
}

TEST_F(JanelaQuadro, VariosPeriodosNaMesmaJanelaEmMilhares) {
    auto j = abre(1);
    escolhe(*j, 0);
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    marca(j->rbUnid1000);
    ASSERT_TRUE(j->rbUnid1000->isChecked());
    escolhe(*j, 2);
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_TRUE(previews[1].contains(QStringLiteral("Período: 01/07/2019  até  30/09/2019")));
    EXPECT_TRUE(previews[1].contains(QStringLiteral("R$ 1000")));
    EXPECT_FALSE(previews[0].contains(QStringLiteral("R$ 1000")));
    EXPECT_NE(previews[0], previews[1]);
}

TEST_F(JanelaQuadro, CalculoQueFalhaMostraOErroESemJanelaDeEspera) {
    auto j = abre(1);
    escolhe(*j, 0);
    dm.qrAtualizaExecuta("UPDATE CADCLI SET MEXER = '20X9'");
    dm.fechaCliente();
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    dm.qrAtualizaExecuta("UPDATE CADCLI SET MEXER = '2019'");
    dm.fechaCliente();
    ASSERT_EQ(msgs.vistas.size(), 1u);
    // A fiscal year that is no plain year is refused before anything is computed.
    EXPECT_EQ(msgs.ultima(), QString::fromStdString(statements::msgExercicioInvalido("20X9")));
    EXPECT_EQ(controls::TfrmAguardeVista::atual(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(previews.empty());
    // The window goes on: the next run works.
    msgs.vistas.clear();
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_TRUE(msgs.vistas.empty());
}

TEST_F(JanelaQuadro, EscFechaAJanela) {
    auto j = abre(5);
    j->evDataIni->setFocus();
    QTest::keyClick(j->evDataIni, Qt::Key_Escape);
    ASSERT_TRUE(teste::espera([&] { return !j->isVisible(); }));
    EXPECT_EQ(j->result(), QDialog::Rejected);
}

// Counts the paints of the wait window (and its labels) while it is on screen.
class PinturasDaEspera : public QObject {
public:
    int pinturas = 0;
    std::function<void()> aCadaPintura;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->window() == controls::TfrmAguardeVista::atual()) {
                ++pinturas;
                if (aCadaPintura) aCadaPintura();
            }
        return false;
    }
};

// Another user holds a lock on out-of-date RECTAB keys, so Quadro 1's refresh waits for it: the
// computation is as long as the test wants. Meanwhile the wait window is on screen, modal, painted
// again and again with the seconds going up; once the lock goes, the report arrives as usual.
TEST_F(JanelaQuadro, JanelaDeEsperaPintadaEnquantoOCalculoEspera) {
    auto j = abre(1);
    escolhe(*j, 0);
    db::Connection outro;
    outro.open(dm.Conexao.options());
    // The refresh only touches keys that are out of date: make them so, then hold them.
    ASSERT_GT(outro.execute("UPDATE RECTAB SET CODRENUMERO = 'X'"), 0);
    auto trava = std::make_unique<db::Transaction>(outro);
    ASSERT_GT(trava->execute("UPDATE RECTAB SET CODRENUMERO = 'Y'"), 0);

    PinturasDaEspera contador;
    bool modal = false, visivel = false;
    int segundos = 0;
    contador.aCadaPintura = [&] {
        auto* w = controls::TfrmAguardeVista::atual();
        visivel = visivel || w->isVisible();
        modal = modal || QApplication::activeModalWidget() == w;
        segundos = w->segundos();
        if (trava && contador.pinturas >= 3 && segundos >= 1)
            QTimer::singleShot(0, &contador, [&] { trava.reset(); });  // rolls back: the computation goes on
    };
    qApp->installEventFilter(&contador);
    // Should the wait window never repaint, the lock still goes, and the test fails below.
    QTimer::singleShot(60000, &contador, [&] { trava.reset(); });
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    qApp->removeEventFilter(&contador);

    EXPECT_GE(contador.pinturas, 3);
    EXPECT_GE(segundos, 1);
    EXPECT_TRUE(visivel);
    EXPECT_TRUE(modal);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_TRUE(msgs.vistas.empty());
    EXPECT_EQ(controls::TfrmAguardeVista::atual(), nullptr);
}

// "Cancelar" while the computation waits: once it ends, the window is back with nothing shown and
// nothing said, and the next run works.
TEST_F(JanelaQuadro, CancelarVoltaAJanelaSemRelatorioNemMensagem) {
    auto j = abre(1);
    escolhe(*j, 0);
    db::Connection outro;
    outro.open(dm.Conexao.options());
    outro.execute("UPDATE RECTAB SET CODRENUMERO = 'X'");
    auto trava = std::make_unique<db::Transaction>(outro);
    trava->execute("UPDATE RECTAB SET CODRENUMERO = 'Y'");

    PinturasDaEspera contador;
    contador.aCadaPintura = [&] {
        auto* w = controls::TfrmAguardeVista::atual();
        if (!w->cancelado() && w->btnCancelar->isVisible())
            QTimer::singleShot(0, &contador, [&] {
                if (auto* a = controls::TfrmAguardeVista::atual()) QTest::mouseClick(a->btnCancelar, Qt::LeftButton);
                trava.reset();  // what stopping the statement does for the worker
            });
    };
    qApp->installEventFilter(&contador);
    QTimer::singleShot(60000, &contador, [&] { trava.reset(); });
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    qApp->removeEventFilter(&contador);

    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(msgs.vistas.empty());
    EXPECT_EQ(controls::TfrmAguardeVista::atual(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(previews.size(), 1u);
}

// An accountant prints Quadro 1 while eight colleagues print it from the command on the same
// database: every run refreshes the revenue key of RECTAB before computing, and none may fail or
// give other figures because the others are doing the same.
TEST_F(JanelaQuadro, ImprimeAoLadoDeOitoComandos) {
    auto j = abre(1);
    escolhe(*j, 2);  // third quarter: 01/07/2019 to 30/09/2019
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);  // the figures printed alone
    ASSERT_EQ(previews.size(), 1u) << msgs.ultima().toStdString();

    // Every revenue key stale again, as the accounting system leaves them, and many more of them (codes
    // no entry uses), so each run has rows to refresh while the others do the same.
    dm.qrAtualizaExecuta("UPDATE RECTAB SET CODRENUMERO = NULL");
    dm.qrAtualizaExecuta(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2000) DO BEGIN "
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9999.' || (10 + :I / 100) || '.' || (10 + MOD(:I, 100)), "
        "'SEM LANCAMENTOS'); I = I + 1; END END");
    dm.fechaCliente();
    struct Limpa {
        data::Tdm& dm;
        ~Limpa() {
            dm.qrAtualizaExecuta("DELETE FROM RECTAB WHERE CODRE STARTING WITH '9999.'");
            dm.fechaCliente();
        }
    } limpa{dm};
    QTemporaryDir pasta;
    const std::string dir = pasta.path().toStdString();
    auto saida = [&](size_t i) { return dir + "/q1_" + std::to_string(i) + ".json"; };
    std::vector<std::unique_ptr<Processo>> comandos;
    for (size_t i = 0; i < 8; ++i)
        comandos.push_back(std::make_unique<Processo>(
            std::vector<std::string>{SAUDE_QUADROS_BIN, "--ini", teste::arquivoIni().toStdString(), "quadro", "1",
                                     "--de", "01/07/2019", "--ate", "30/09/2019", "--saida", saida(i)},
            dir));
    // Past their start-up, so their refreshes meet the window's.
    for (const auto& c : comandos) c->esperaCliente();
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);

    ASSERT_EQ(previews.size(), 2u) << msgs.ultima().toStdString();
    EXPECT_TRUE(msgs.vistas.empty()) << msgs.ultima().toStdString();
    EXPECT_EQ(previews[1], previews[0]);
    auto conteudo = [&](size_t i) {
        QFile f(QString::fromStdString(saida(i)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (size_t i = 0; i < comandos.size(); ++i) EXPECT_EQ(comandos[i]->espera(180), 0) << i << ": " << comandos[i]->erros();
    EXPECT_TRUE(conteudo(0).contains("\"Q1\"")) << conteudo(0).left(300).toStdString();
    for (size_t i = 1; i < comandos.size(); ++i) EXPECT_EQ(conteudo(i), conteudo(0)) << i;
}
