// The statement menu: rows, a click opening a fresh period window modally, and the spreadsheet link.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "ambiente.h"
#include "app/UMenuAnexos.h"
#include "controls/EDateEd.h"
#include "controls/datas.h"
#include "data/base_dados.h"
#include "janelas/UQuadro.h"

using app::TFrmMenuAnexos;

namespace {

// Each test builds its own menu at 701 by 421, shows it and waits until it is the active window;
// TearDown deletes it.
class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        menu = new TFrmMenuAnexos;
        menu->resize(701, 421);
        menu->show();
        QApplication::setActiveWindow(menu);
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    void TearDown() override { delete menu; }

    // Clicks at a point of the list; while the modal window it opens runs, `naJanela` sees it, then it closes.
    QString clica(QPoint ponto, const std::function<void(janelas::TFrmQuadro&)>& naJanela = {}, bool abre = true) {
        QString aberta;
        bool terminou = false;
        std::function<void()> olha;
        // Re-arms itself every 10 ms until a TFrmQuadro is the active modal widget. It then
        // records the title, lets naJanela act on the window and rejects it, which ends the modal
        // loop that the click entered. Once terminou is set, it stops re-arming, so a click that
        // opens nothing leaves no timer behind.
        olha = [&] {
            if (auto* j = qobject_cast<janelas::TFrmQuadro*>(QApplication::activeModalWidget())) {
                aberta = j->windowTitle();
                if (naJanela) naJanela(*j);
                j->reject();
            } else if (!terminou) {
                // The single shot calls olha through its reference, so the std::function must
                // outlive every pending shot; the waits below give the last one time to run before
                // clica returns.
                QTimer::singleShot(10, olha);
            }
        };
        QTimer::singleShot(10, olha);
        QTest::mouseClick(menu->ListView1->viewport(), Qt::LeftButton, {}, ponto);
        // With abre false, no window is awaited: the 15-second limit of espera would only delay
        // the test.
        if (abre) teste::espera([&] { return !aberta.isEmpty(); });
        QTest::qWait(100);
        // Set only after the 100 ms wait, so a window that opens late is still caught; the last 20
        // ms lets a shot already queued see the flag and stop.
        terminou = true;
        QTest::qWait(20);
        return aberta;
    }
    // Centre of row i in viewport coordinates, which is what the click on the viewport expects.
    QPoint linha(int i) { return menu->ListView1->visualItemRect(menu->ListView1->topLevelItem(i)).center(); }

    data::Tdm dm{teste::arquivoIni().toStdString()};
    TFrmMenuAnexos* menu = nullptr;
};

}  // namespace

TEST_F(Menu, ColunasELinhas) {
    QTreeWidget* l = menu->ListView1;
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Relação de Quadros do Ensino"));
    EXPECT_EQ(l->headerItem()->text(0), QStringLiteral("Nº"));
    EXPECT_EQ(l->headerItem()->text(1), QStringLiteral("QUADRO"));
    EXPECT_EQ(l->headerItem()->text(2), QStringLiteral("DEMONSTRATIVO"));
    ASSERT_EQ(l->topLevelItemCount(), 4);
    EXPECT_EQ(l->topLevelItem(3)->text(0), QStringLiteral("05"));
    EXPECT_EQ(l->topLevelItem(3)->text(2), QStringLiteral("RESUMO DA APLICAÇÃO EM SAÚDE - RECURSOS PRÓPRIOS"));
    EXPECT_EQ(l->topLevelItem(2)->text(2), QStringLiteral("DESPESAS ORÇAMENTÁRIAS"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l->topLevelItem(i)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(TFrmMenuAnexos::atual(), menu);
}

TEST_F(Menu, CliqueMarcaALinhaEAbreUmaJanelaNovaACadaVez) {
    // The first opening enters a start date and the second, on the same row, finds it empty again,
    // so each click builds a new window. Only the clicked row becomes checked.
    EXPECT_EQ(clica(linha(2), [](janelas::TFrmQuadro& j) {
                  EXPECT_TRUE(j.evDataIni->DateEmpty());
                  j.evDataIni->setDateValue(controls::dataParaNumero(QDate(2019, 1, 1)));
              }),
              QStringLiteral("QUADRO 3"));
    EXPECT_EQ(menu->ListView1->topLevelItem(2)->checkState(0), Qt::Checked);
    EXPECT_EQ(menu->ListView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(clica(linha(2), [](janelas::TFrmQuadro& j) { EXPECT_TRUE(j.evDataIni->DateEmpty()); }),
              QStringLiteral("QUADRO 3"));
    EXPECT_EQ(clica(linha(3)), QStringLiteral("QUADRO 5"));
}

TEST_F(Menu, CliqueAbaixoDaUltimaLinhaSemSelecaoNaoAbreNada) {
    // A point 5 pixels above the bottom of the viewport, below the four rows; abre is false
    // because no window may open.
    const QPoint abaixo(50, menu->ListView1->viewport()->height() - 5);
    EXPECT_EQ(clica(abaixo, {}, false), QString());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->ListView1->topLevelItem(i)->checkState(0), Qt::Unchecked);
}

TEST_F(Menu, LinkEAjudaAbremAPlanilha) {
    std::vector<QUrl> abertos;
    // Addresses are recorded instead of opened; the previous interceptor is restored before the
    // assertions, so a failure cannot leave this one in place.
    auto anterior = controls::defineInterceptadorEndereco([&](const QUrl& u) { abertos.push_back(u); });
    QTest::mouseClick(menu->RzURLLabel1, Qt::LeftButton);
    QTest::mouseClick(menu->spHelp, Qt::LeftButton);
    controls::defineInterceptadorEndereco(anterior);
    ASSERT_EQ(abertos.size(), 2u);
    EXPECT_EQ(abertos[0], abertos[1]);
    EXPECT_EQ(abertos[0].toString(), QStringLiteral("https://www.example.org/planilha-saude"
                                                    "/tavrex/sites/tavrex/files/documentos/demonstrativo_da_saude_-_2018.xls"));
    // With any base address, the fixed path of the spreadsheet is appended to it.
    EXPECT_EQ(TFrmMenuAnexos::enderecoPlanilha(QStringLiteral("http://tce.local/")).toString(),
              QStringLiteral("http://tce.local/tavrex/sites/tavrex/files/documentos/demonstrativo_da_saude_-_2018.xls"));
}
