// The preview of a real statement: pages, thumbnails, navigation, zoom, search with highlight,
// saving as PDF/XLSX/CSV, and printing on a machine without printers.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ambiente.h"
#include "cli/commands.h"
#include "controls/datas.h"
#include "controls/EDateEd.h"
#include "data/base_dados.h"
#include "janelas/UQuadro.h"
#include "janelas/preview.h"

using namespace reports;
using namespace janelas;

namespace {

// Runs the external pdftotext tool on the file, keeping the page layout and writing to standard
// output, and waits up to 30 seconds. If the tool is missing or fails, the output is an empty
// string, so the callers' contains checks fail instead of stopping the run.
QString pdfTexto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs Quadro 3 for the first quarter and hands its preview to `verifica`.
void comPreview(const std::function<void(TFrmPreview&)>& verifica) {
    // The data module is created before the window and lives until the window, the print and the
    // checks have all run.
    data::Tdm dm(teste::arquivoIni().toStdString());
    bool visto = false;
    // The interceptor receives the preview that the print builds. `visto` records that it ran, so
    // a print that never reaches a preview fails the check at the end.
    defineInterceptadorPreview([&](TFrmPreview& p) {
        visto = true;
        // A fixed size makes the zoom and fit results in the tests depend only on the code, not on
        // the screen.
        p.resize(1100, 800);
        p.show();
        verifica(p);
    });
    TFrmQuadro3 janela;
    janela.show();
    janela.evDataIni->setDateValue(controls::dataParaNumero(QDate(2019, 1, 1)));
    janela.evDataFim->setDateValue(controls::dataParaNumero(QDate(2019, 3, 31)));
    // The click runs the statement and the interceptor in the same call, so `verifica` has
    // finished by the time it returns.
    janela.BtnImprimirClick();
    // Clearing the interceptor stops later previews in the same process from calling this lambda,
    // whose references to locals end with this function.
    defineInterceptadorPreview({});
    EXPECT_TRUE(visto);
}

}  // namespace

// Page indices start at zero, but the spin box shows numbers from one: after PageDown, paginaAtual
// is 1 and spPagina shows 2. The keys, the thumbnail list and the spin box stay in step. irPara
// clamps targets out of range: 99 lands on the last page and -3 on the first.
TEST(Preview, PaginasMiniaturasENavegacao) {
    comPreview([](TFrmPreview& p) {
        // PageDown needs a second page to move to.
        ASSERT_GE(p.paginas(), 2);
        EXPECT_EQ(p.miniaturas->count(), p.paginas());
        EXPECT_EQ(p.edLocalizar->placeholderText(), QStringLiteral("<Texto a localizar>"));
        EXPECT_EQ(p.lblPagina->text(), QStringLiteral("de %1").arg(p.paginas()));
        EXPECT_EQ(p.paginaAtual(), 0);
        QTest::keyClick(&p, Qt::Key_PageDown);
        EXPECT_EQ(p.paginaAtual(), 1);
        EXPECT_EQ(p.spPagina->value(), 2);
        EXPECT_EQ(p.miniaturas->currentRow(), 1);
        p.miniaturas->setCurrentRow(0);
        EXPECT_EQ(p.paginaAtual(), 0);
        p.spPagina->setValue(p.paginas());
        EXPECT_EQ(p.paginaAtual(), p.paginas() - 1);
        p.irPara(99);
        EXPECT_EQ(p.paginaAtual(), p.paginas() - 1);
        p.irPara(-3);
        EXPECT_EQ(p.paginaAtual(), 0);
    });
}

// The rendered width grows in proportion to the zoom: at 2.0 it is about twice the width at 1.0,
// within 2 pixels of rounding.
TEST(Preview, ZoomELocalizacaoComDestaque) {
    comPreview([](TFrmPreview& p) {
        p.defineZoom(1.0);
        const QImage normal = p.imagemPagina(0);
        p.defineZoom(2.0);
        EXPECT_NEAR(p.imagemPagina(0).width(), 2 * normal.width(), 2);
        // Fitting the whole page into the 1100x800 window must need less than the doubled zoom.
        p.ajustaPagina();
        EXPECT_LT(p.zoom(), 2.0);
        p.defineZoom(1.0);

        // Return in the search box starts the search. The current page follows the current match,
        // and the match is painted onto the page image, so the image differs from the plain render
        // taken at the same zoom.
        p.edLocalizar->setText(QStringLiteral("saúde"));
        QTest::keyClick(p.edLocalizar, Qt::Key_Return);
        ASSERT_FALSE(p.ocorrencias().empty());
        const auto primeira = p.ocorrencias()[size_t(p.ocorrenciaAtual())];
        EXPECT_EQ(p.paginaAtual(), primeira.pagina);
        EXPECT_NE(p.imagemPagina(p.paginaAtual()), normal);  // the match is painted over
        // Searching the same text again moves on to the next match instead of starting over, so
        // with two or more matches the index becomes 1.
        EXPECT_TRUE(p.localiza(QStringLiteral("saúde")));
        if (p.ocorrencias().size() > 1) {
            EXPECT_EQ(p.ocorrenciaAtual(), 1);
        }

        // A text on the last page only: the search moves there.
        EXPECT_TRUE(p.localiza(QStringLiteral("Página %1 de %1").arg(p.paginas())));
        EXPECT_EQ(p.paginaAtual(), p.paginas() - 1);

        // Accents and case do not matter.
        p.localiza(QString());
        // This count is the reference for the variants below; a variant that found more or fewer
        // places would show that accents or case change the result.
        ASSERT_TRUE(p.localiza(QStringLiteral("saúde")));
        const size_t comAcento = p.ocorrencias().size();
        for (const char* variante : {"saude", "SAUDE", "Saúde"}) {
            EXPECT_TRUE(p.localiza(QString::fromUtf8(variante))) << variante;
            EXPECT_EQ(p.ocorrencias().size(), comAcento) << variante;
        }

        // A search with no match returns false and reports on the status label.
        EXPECT_FALSE(p.localiza(QStringLiteral("texto que nao existe")));
        EXPECT_TRUE(p.lblStatus->text().startsWith(QStringLiteral("Texto não encontrado")));
    });
}

// One preview is saved in three formats, and each is checked by its content: text taken from the
// PDF, the zip signature at the start of the XLSX, and the CSV compared byte for byte with the
// command's output.
TEST(Preview, SalvaPdfXlsxCsvENaoDeixaFalhaCalada) {
    QTemporaryDir pasta;
    teste::Mensagens msgs;
    comPreview([&](TFrmPreview& p) {
        // Only the file name of the default save path is checked; its folder is not.
        EXPECT_TRUE(TFrmPreview::arquivoPadrao().endsWith(QStringLiteral("/Report.pdf")));
        const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("Report.pdf"));
        ASSERT_TRUE(p.salva(pdf));
        const QString texto = pdfTexto(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("FUNÇÃO: 10"))) << texto.left(500).toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("01/01/2019")));

        const QString xlsx = QDir(pasta.path()).filePath(QStringLiteral("q3.xlsx"));
        ASSERT_TRUE(p.salva(xlsx));
        QFile fx(xlsx);
        ASSERT_TRUE(fx.open(QIODevice::ReadOnly));
        // An XLSX file is a zip package, whose first two bytes are "PK".
        EXPECT_EQ(fx.read(2), QByteArray("PK"));

        // The CSV is byte for byte what the headless command writes for the same statement.
        const QString csv = QDir(pasta.path()).filePath(QStringLiteral("q3.csv"));
        ASSERT_TRUE(p.salva(csv));
        // The command's CSV is written into the same temporary folder and removed after the
        // comparison, so the final file count covers only what salva wrote.
        const std::string doComando = pasta.filePath(QStringLiteral("comando.csv")).toStdString();
        // The command is given the same first quarter, 01/01/2019 to 31/03/2019, that comPreview
        // types into the window.
        ASSERT_EQ(cli::quadroCommand(teste::arquivoIni().toStdString(),
                                     {"3", "--de", "01/01/2019", "--ate", "31/03/2019", "--formato", "csv", "--saida",
                                      doComando}),
                  0);
        QFile fc(csv), fd(QString::fromStdString(doComando));
        ASSERT_TRUE(fc.open(QIODevice::ReadOnly));
        ASSERT_TRUE(fd.open(QIODevice::ReadOnly));
        const QByteArray bytes = fc.readAll();
        // The ';' shows the CSV uses semicolons as separators, as the command does.
        EXPECT_TRUE(bytes.contains(';'));
        EXPECT_EQ(bytes, fd.readAll());
        // The file is closed before it is removed.
        fd.close();
        QFile::remove(QString::fromStdString(doComando));

        // The three successful saves must not show any message.
        EXPECT_TRUE(msgs.vistas.empty());
        // A path under folders that do not exist must fail: salva returns false and shows exactly
        // one message.
        EXPECT_FALSE(p.salva(QDir(pasta.path()).filePath(QStringLiteral("nao/existe/x.pdf"))));
        EXPECT_EQ(msgs.vistas.size(), 1u);

        // Printing is checked only on a machine with no printers; there imprime must add the
        // warning as the second message.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            p.imprime();
            ASSERT_EQ(msgs.vistas.size(), 2u);
            EXPECT_EQ(msgs.ultima(), QStringLiteral("ATENÇÃO! Não existe impressora instalada ou definida como padrão."));
        }
    });
    // The three files are the PDF, the XLSX and the CSV; nothing else may remain beside them.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 3);  // no temporary file left behind
}

// "Largura da página" follows the window: a preview made larger (maximised) refits, and choosing the
// fit again keeps the zoom it shows.
TEST(Preview, LarguraDaPaginaAcompanhaAJanela) {
    // Index 0 of the zoom box is the page-width fit, which is the starting choice.
    comPreview([](TFrmPreview& p) {
        ASSERT_EQ(p.cbZoom->currentIndex(), 0);
        const double pequena = p.zoom();
        // processEvents delivers the resize so the refit happens before the check; going from 1100
        // to 1800 wide must raise the fitted zoom by more than 30 %.
        p.resize(1800, 1000);
        QApplication::processEvents();
        EXPECT_GT(p.zoom(), pequena * 1.3);
        const double ajustada = p.zoom();
        // Choosing the fit again at the same size must give the same zoom, within 0.005.
        p.ajustaLargura();
        EXPECT_NEAR(p.zoom(), ajustada, 0.005);
        EXPECT_EQ(p.cbZoom->currentIndex(), 0);
        // A zoom the user chose stays when the window changes size.
        p.defineZoom(1.0);
        p.resize(1200, 900);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(p.zoom(), 1.0);
    });
}
