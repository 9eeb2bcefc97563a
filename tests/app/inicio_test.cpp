// Start-up: the three refusals, the modules, the main window's texts, "&Demonstrativos" and exit.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ambiente.h"
#include "app/PrincipalSaudeTavrex.h"
#include "app/UMenuAnexos.h"
#include "app/inicio.h"
#include "app/uAppException.h"
#include "app/versao.h"
#include "controls/UImg.h"
#include "data/base_dados.h"
#include "log/uDm_Log.h"
#include "statements/uDm_Base.h"
#include "controls/EDateEd.h"
#include "controls/EFocCol.h"
#include "janelas/UQuadro.h"
#include <QPushButton>

using namespace app;

namespace {

// Adds the demo VELT.INI through "--ini", which leArgumentos takes out of the positional list.
Argumentos argumentos(QStringList posicionais) {
    Argumentos a = leArgumentos(posicionais << QStringLiteral("--ini") << teste::arquivoIni());
    return a;
}

}  // namespace

// The "--ini" pair is taken out wherever it sits, and "--ini=path" is read too; a three-part
// version is padded to four.
TEST(Argumentos, IniForaDasPosicoes) {
    const Argumentos a = leArgumentos({QStringLiteral("ok"), QStringLiteral("--ini"), QStringLiteral("/x/VELT.INI"),
                                       QStringLiteral("x"), QStringLiteral("MARIA")});
    EXPECT_EQ(a.ini, QStringLiteral("/x/VELT.INI"));
    EXPECT_EQ(a.posicionais, (QStringList{QStringLiteral("ok"), QStringLiteral("x"), QStringLiteral("MARIA")}));
    EXPECT_EQ(leArgumentos({QStringLiteral("--ini=/y.ini")}).ini, QStringLiteral("/y.ini"));
    EXPECT_EQ(versaoQuatroPartes(QStringLiteral("8.21.25.64")), QStringLiteral("8.21.25.64"));
    EXPECT_EQ(versaoQuatroPartes(QStringLiteral("1.0.0")), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(VersaoExe().split(QLatin1Char('.')).size(), 4);
}

// A driver library that cannot load makes inicia return 1 after a single box, before the data
// module or main window exists.
TEST(Inicio, SemDriverTerminaAntesDeQualquerJanela) {
    teste::Mensagens msgs;
    Programa p;
    Argumentos a = argumentos({QStringLiteral("ok"), QStringLiteral("x"), QStringLiteral("U")});
    a.bibliotecaDriver = QStringLiteral("libbiblioteca_que_nao_existe.so");
    EXPECT_EQ(p.inicia(a), 1);
    ASSERT_EQ(msgs.vistas.size(), 1u);
    EXPECT_EQ(msgs.vistas[0].titulo, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(msgs.vistas[0].texto, QString::fromUtf8(kMsgDriverAusente));
    EXPECT_TRUE(msgs.vistas[0].texto.contains(QStringLiteral("(dbxfb.dll)")));
    EXPECT_FALSE(p.dm);
    EXPECT_FALSE(p.principal);
}

// The INI points the database at a folder that does not exist. With Ano=2019, the expected path
// ends in nao_existe/ARQ2019/VELT2019.FDB after the rule's text and "Detalhe".
TEST(Inicio, BaseAusenteTerminaComAMensagemDaBase) {
    QTemporaryDir pasta;
    const QString ini = QDir(pasta.path()).filePath(QStringLiteral("VELT.INI"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[VELT]\r\nAno=2019\r\nCaminho_Base_Dados=" + QFile::encodeName(pasta.path()) + "/nao_existe/\r\nServidor=\r\n");
    f.close();
    teste::Mensagens msgs;
    Programa p;
    Argumentos a = leArgumentos({QStringLiteral("ok"), QStringLiteral("x"), QStringLiteral("U"), QStringLiteral("--ini"), ini});
    EXPECT_EQ(p.inicia(a), 1);
    ASSERT_EQ(msgs.vistas.size(), 1u);
    EXPECT_EQ(msgs.vistas[0].titulo, QStringLiteral("Erro na Base de Dados"));
    // The rule's text, then the cause.
    EXPECT_TRUE(msgs.vistas[0].texto.startsWith(
        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\rDetalhe: o arquivo ")))
        << msgs.vistas[0].texto.toStdString();
    EXPECT_TRUE(msgs.vistas[0].texto.endsWith(QStringLiteral("/nao_existe/ARQ2019/VELT2019.FDB não existe")))
        << msgs.vistas[0].texto.toStdString();
    EXPECT_FALSE(p.principal);
}

// Refused: no arguments, "OK" in capitals, and "ok" in second place. Only a lowercase "ok" in
// first position starts the program.
TEST(Inicio, SoComOMarcadorDoModuloPrincipal) {
    for (const QStringList& pos : {QStringList{}, QStringList{QStringLiteral("OK"), QStringLiteral("x"), QStringLiteral("U")},
                                   QStringList{QStringLiteral("x"), QStringLiteral("ok")}}) {
        teste::Mensagens msgs;
        Programa p;
        EXPECT_EQ(p.inicia(argumentos(pos)), 1) << pos.join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(msgs.vistas.size(), 1u);
        EXPECT_EQ(msgs.vistas[0].texto, QStringLiteral("Este programa só pode ser executado pelo Módulo Principal !"));
        EXPECT_EQ(msgs.vistas[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(msgs.vistas[0].icone, controls::Icone::Erro);
        EXPECT_FALSE(p.principal);
    }
}

class ProgramaIniciado : public ::testing::Test {
protected:
    // Starts the program as user MARIA from a temporary program folder, then waits until the main
    // window is visible. msgs is declared before p, so it records boxes from the start and
    // outlives the program.
    void SetUp() override {
        Argumentos a = argumentos({QStringLiteral("ok"), QStringLiteral("qualquer"), QStringLiteral("MARIA")});
        a.pastaPrograma = pastaPrograma.path();
        // The program file with a known date: its time goes into the caption.
        QFile f(QDir(pastaPrograma.path()).filePath(TFrmPrincipalSaudeTavrex::nomeArquivoPrograma()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        // This date and time reappear in the title checked in ModulosEJanelaPrincipal.
        f.setFileTime(QDateTime(QDate(2019, 4, 26), QTime(14, 5, 9)), QFileDevice::FileModificationTime);
        f.close();
        ASSERT_EQ(p.inicia(a), 0);
        janela = p.principal.get();
        ASSERT_TRUE(teste::espera([this] { return janela->isVisible(); }));
    }
    QMdiArea* mdi() { return janela->mdi(); }

    QTemporaryDir pastaPrograma;
    teste::Mensagens msgs;
    Programa p;
    TFrmPrincipalSaudeTavrex* janela = nullptr;
};

TEST_F(ProgramaIniciado, ModulosEJanelaPrincipal) {
    // The base and log modules must use the very connection of dm, not copies of it.
    EXPECT_TRUE(p.dm && p.img && p.tratador && p.dmBase && p.dmLog);
    EXPECT_EQ(p.dmBase->Conexao(), &p.dm->Conexao);
    EXPECT_EQ(p.dmLog->ConexaoProjeto(), &p.dm->Conexao);
    EXPECT_TRUE(msgs.vistas.empty());
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Módulo Saúde - {PCASP} - Atualizado dia 26/04/2019 14:05:09 - Versão : ") + VersaoExe());
    EXPECT_EQ(janela->painelStatus(1)->text(), teste::nomeEntidade());
    EXPECT_EQ(janela->painelStatus(2)->text(), QStringLiteral("Usuário: MARIA"));
    EXPECT_EQ(janela->painelStatus(3)->text(), QStringLiteral("Versão: ") + VersaoExe());
    EXPECT_EQ(data::VersaoPlanilha, " - Planilha Saúde Versão 2018");
    EXPECT_TRUE(janela->isMaximized());

    const auto menus = janela->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("     Configurações e Parâmetros    "));
    EXPECT_EQ(menus[0]->menu()->actions().value(0)->text(), QStringLiteral("     Configuração para o Quadro 2    "));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("  Consulta   "));
    EXPECT_EQ(janela->SpeedButton9->text(), QStringLiteral("&Demonstrativos"));
}

// With a time of 00:00 the caption shows only the date; a window whose program folder does not
// exist keeps the short title.
TEST_F(ProgramaIniciado, CaptionDeProjetoSemOArquivoDoPrograma) {
    EXPECT_EQ(TFrmPrincipalSaudeTavrex::captionAtualizado(QDateTime(QDate(2020, 1, 2), QTime(0, 0)), QStringLiteral("1.2.3.4")),
              QStringLiteral("Módulo Saúde - {PCASP} - Atualizado dia 02/01/2020 - Versão : 1.2.3.4"));
    TFrmPrincipalSaudeTavrex outra({QStringLiteral("ok")}, QDir::tempPath() + QStringLiteral("/pasta_inexistente"));
    outra.FormShow();
    EXPECT_EQ(outra.windowTitle(), QStringLiteral("Módulo de Saúde - {PCASP}"));
}

TEST_F(ProgramaIniciado, DemonstrativosDuasVezesDeixaUmMenuESairFechaMenuDepoisPrograma) {
    QTest::mouseClick(janela->SpeedButton9, Qt::LeftButton);
    QTest::mouseClick(janela->SpeedButton9, Qt::LeftButton);
    // Runs pending deleteLater calls so closed windows are gone before they are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(mdi()->subWindowList().size(), 1);
    QMdiSubWindow* sub = mdi()->subWindowList().first();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(sub->isVisible());
    ASSERT_NE(TFrmMenuAnexos::atual(), nullptr);
    EXPECT_EQ(sub->widget(), TFrmMenuAnexos::atual());

    // The first click on SpeedButton1 closes the open menu and leaves the program up; the second
    // click at 788 closes the main window.
    QTest::mouseClick(janela->SpeedButton1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mdi()->subWindowList().isEmpty());
    EXPECT_EQ(TFrmMenuAnexos::atual(), nullptr);
    EXPECT_TRUE(janela->isVisible());

    QTest::mouseClick(janela->SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());
}

// The focus colour kept by the main window's EvFocusColor1 also applies to a Quadro window, and it
// goes away when the focus moves on.
TEST_F(ProgramaIniciado, RealceDaJanelaPrincipalServeAsOutrasJanelas) {
    auto janelaQuadro = janelas::criaJanelaQuadro(1);
    auto* q = static_cast<janelas::TFrmQuadro*>(janelaQuadro.get());
    q->show();
    QApplication::setActiveWindow(q);
    ASSERT_TRUE(QTest::qWaitForWindowActive(q));
    q->evDataFim->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(q->evDataFim->palette().color(QPalette::Base), QColor(192, 220, 192));
    EXPECT_EQ(janela->EvFocusColor1->destacado(), q->evDataFim);
    q->BtnImprimir->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_NE(q->evDataFim->palette().color(QPalette::Base), QColor(192, 220, 192));
}
