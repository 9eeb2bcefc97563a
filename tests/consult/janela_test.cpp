// The consultation window: captions and tab order, the keys of the filters, edSub1Exit, a search
// with its count, total and focus, refusals, a database failure and the grid's export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base_consulta.h"
#include "janelas/UConsultaContas.h"
#include "consult/consulta_sql.h"
#include "controls/EDateEd.h"
#include "controls/UAguardeVista.h"
#include "controls/mensagem.h"

using janelas::TFrmConsultaContas;

namespace {

// Fixture: one database shared by the whole suite, and for each test a fresh connection, a shown
// and active window, and a message interceptor that collects messages instead of showing them.
class JanelaConsultaTest : public ::testing::Test {
protected:
    // The database is built once per suite, so tests that add rows delete them again; without
    // that, the unfiltered count of seven seen by other tests would change.
    static void SetUpTestSuite() { base = new teste::BaseConsulta; }
    static void TearDownTestSuite() { delete base; }
    // Order matters: the connection opens before the window is built on it, and the window must be
    // active before any keys are sent to its widgets.
    void SetUp() override {
        conexao.open(base->opcoes());
        janela = std::make_unique<TFrmConsultaContas>(conexao);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        // The previous interceptor is kept so TearDown can restore it; until then every message
        // the window raises lands in mensagens, where tests count it.
        anterior = controls::defineInterceptadorMensagem([this](const controls::Mensagem& m) { mensagens.push_back(m); });
    }
    // Teardown reverses SetUp: the interceptor is restored first, then the window is destroyed
    // before the connection it uses is closed.
    void TearDown() override {
        controls::defineInterceptadorMensagem(anterior);
        janela.reset();
        conexao.close();
    }
    // These helpers read the widget that has focus and the status bar's current message, which
    // holds the record count after a search.
    QWidget* foco() const { return janela->focusWidget(); }
    QString status() const { return janela->StatusBar1->currentMessage(); }

    static inline teste::BaseConsulta* base = nullptr;
    db::Connection conexao;
    std::unique_ptr<TFrmConsultaContas> janela;
    std::vector<controls::Mensagem> mensagens;
    controls::InterceptadorMensagem anterior;
};

TEST_F(JanelaConsultaTest, LegendasEOrdemDosFiltros) {
    auto& j = *janela;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Consulta Contas do Plano de Contas"));
    // Before any search the status has no count; after one it reads "  N  Registros
    // Encontrados...".
    EXPECT_EQ(status(), QStringLiteral(" Registros Encontrados"));
    const std::vector<std::pair<QString, QWidget*>> legendas = {
        {"Conta (Balco)", j.edConta}, {"Categoria (Catec)", j.edCatec}, {"Data", j.evDtINI},
        {"Função", j.edFuncao},       {"SubFunção", j.edSub1},          {"FonGrupo", j.edFon},
        {"VinGrupo", j.edVinGrupo},   {"VinCódigo", j.edVinGodigo}};
    for (const auto& [texto, controle] : legendas) {
        bool achou = false;
        // A label passes only when both its text and its buddy match, so a caption bound to the
        // wrong control fails.
        for (QLabel* l : j.findChildren<QLabel*>()) achou |= l->text() == texto && l->buddy() == controle;
        EXPECT_TRUE(achou) << texto.toStdString();
    }
    EXPECT_EQ(j.BitBtn1->text(), QStringLiteral("Pesquisa"));

    // Enter and Down go forward through every filter to "Pesquisa"; Enter never reaches the control.
    const std::vector<QWidget*> ordem = {j.edConta, j.edCatec,  j.evDtINI, j.EvDtFIM,    j.edFuncao, j.edSub1,
                                         j.edSub2,  j.edFon,    j.edVinGrupo, j.edVinGodigo, j.BitBtn1};
    j.edConta->setFocus();
    // The keys alternate, Return on even steps and Down on odd ones, so both are shown to advance:
    // step 0 is Return from edConta to edCatec, and step 1 is Down from edCatec to evDtINI. The
    // loop stops before the button.
    for (size_t i = 0; i + 1 < ordem.size(); ++i) {
        ASSERT_EQ(foco(), ordem[i]) << i;
        QTest::keyClick(foco(), i % 2 ? Qt::Key_Down : Qt::Key_Return);
    }
    EXPECT_EQ(foco(), j.BitBtn1);
    EXPECT_EQ(status(), QStringLiteral(" Registros Encontrados"));  // no search ran
    EXPECT_TRUE(j.isVisible());
    QTest::keyClick(j.BitBtn1, Qt::Key_Return);  // Enter on the button searches
    // Seven is every row in the base, because all filters are empty.
    EXPECT_EQ(status(), QStringLiteral("  7  Registros Encontrados..."));
    EXPECT_TRUE(j.isVisible());
    // Up goes back, and from the first control wraps to the last focusable one.
    j.edFuncao->setFocus();
    // Up from edFuncao lands on EvDtFIM, the field just before it in the order.
    QTest::keyClick(j.edFuncao, Qt::Key_Up);
    EXPECT_EQ(foco(), j.EvDtFIM);
    QTest::keyClick(j.EvDtFIM, Qt::Key_Up);
    EXPECT_EQ(foco(), j.evDtINI);
    j.edConta->setFocus();
    // From the first filter, Up wraps to btnXlsx, which is not in ordem, so the focus cycle covers
    // more widgets than the filters and the search button.
    QTest::keyClick(j.edConta, Qt::Key_Up);
    EXPECT_EQ(foco(), j.btnXlsx);
}

// Leaving edSub1 copies its value into edSub2 only while edSub2 is empty.
TEST_F(JanelaConsultaTest, SaidaDaSubFuncaoCompletaAFaixa) {
    auto& j = *janela;
    j.edSub1->setFocus();
    QTest::keyClicks(j.edSub1, "301");
    // Return both moves focus and runs the exit of edSub1, which gives edSub2 the value "301".
    QTest::keyClick(j.edSub1, Qt::Key_Return);
    EXPECT_EQ(j.edSub2->text(), QStringLiteral("301"));
    j.edSub1->setFocus();
    // setText does not run the exit itself; the Tab that follows does, and because edSub2 already
    // holds "301", the "300" is not copied.
    j.edSub1->setText("300");
    QTest::keyClick(j.edSub1, Qt::Key_Tab);
    EXPECT_EQ(j.edSub2->text(), QStringLiteral("301"));  // an end already typed stays

    // With both ends at 301 the range holds a single subfunction, which matches one row.
    j.edSub1->setText("301");
    j.BitBtn1Click();
    EXPECT_EQ(status(), QStringLiteral("  1  Registros Encontrados..."));
}

TEST_F(JanelaConsultaTest, PesquisaMostraGradeTotalEContagem) {
    auto& j = *janela;
    j.edConta->setText("1.1");
    // A mouse click on the button runs the same search that other tests start with BitBtn1Click.
    QTest::mouseClick(j.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(status(), QStringLiteral("  2  Registros Encontrados..."));
    // lblTotal shows the sum of the found rows in currency form; a search with no rows clears it,
    // as checked at the end.
    EXPECT_EQ(j.lblTotal->text(), QStringLiteral("R$ 20,00"));
    // After a search that finds rows, focus moves to the grid, and the wait window is already
    // gone, since atual() returns null.
    EXPECT_EQ(j.focusWidget(), j.DBGrid1);
    EXPECT_EQ(controls::TfrmAguardeVista::atual(), nullptr);
    EXPECT_EQ(j.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(j.DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
    auto* m = j.DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList cabecalho;
    for (int c = 0; c < m->columnCount(); ++c) cabecalho << m->headerData(c, Qt::Horizontal).toString();
    // The ten headers are the field names in this order; column 1 is DATAE and column 9 is
    // EMPENHADO in the checks below.
    EXPECT_EQ(cabecalho.join(';'), QStringLiteral("BALCO;DATAE;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;NOME;EMPENHADO"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("10/01/2020"));
    // Amounts can be negative, with the minus sign placed before the currency sign.
    EXPECT_EQ(m->index(1, 9).data().toString(), QStringLiteral("-R$ 50,00"));
    EXPECT_EQ(j.edConta->text(), QStringLiteral("1.1"));  // filters stay for the next search

    // Dates from the date fields, and a search without rows.
    j.edConta->clear();
    // setDateText fills the date fields as if typed, and the period from 01/03/2020 to 02/03/2020
    // then limits the rows.
    j.evDtINI->setDateText("01/03/2020");
    j.EvDtFIM->setDateText("02/03/2020");
    j.BitBtn1Click();
    EXPECT_EQ(status(), QStringLiteral("  3  Registros Encontrados..."));
    EXPECT_EQ(j.lblTotal->text(), QStringLiteral("R$ 70,00"));
    // The quotes are kept as part of the account text, so the filter compares the whole string and
    // finds no row instead of widening the search.
    j.edConta->setText("1' OR '1'='1");
    j.BitBtn1Click();
    EXPECT_EQ(status(), QStringLiteral("  0  Registros Encontrados..."));
    // With no rows the total label is cleared rather than showing zero.
    EXPECT_EQ(j.lblTotal->text(), QString());
}

// An amount of a billion is shown whole and right-aligned, a long name is cut with the whole text in
// its tooltip, and a wider window widens the name, not the amounts.
TEST_F(JanelaConsultaTest, ValoresInteirosENomeCortadoComDica) {
    auto& j = *janela;
    const std::string nome = "Outros serviços de terceiros - pessoa jurídica, manutenção";  // 58 characters
    // Category '9999' is the one the new CONDIA_TCE row refers to through CDCATEC, and its long
    // name is the text checked later in the tooltip of column 8.
    conexao.execute("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('9999', ?)", {nome});
    conexao.execute(
        "INSERT INTO CONDIA_TCE (CODIGO, DATAE, BALCO, DEBIT, CDFUNCAO, CDSUBFUNCAO, CDCATEC) "
        "VALUES (99, ?, '9.9', ?, '10', '301', '9999')",
        {db::Date{2020, 5, 4}, db::Decimal{123456789012, -2}});
    // The window is given a known width before the search, so the column widths can be compared
    // after it is widened.
    j.resize(1024, 600);
    j.edConta->setText("9.9");
    j.BitBtn1Click();
    // Pending layout and resize events are run so the column widths are final before they are
    // measured.
    QApplication::processEvents();
    auto* m = j.DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 1);
    const QString valor = m->index(0, 9).data().toString();
    EXPECT_EQ(valor, QStringLiteral("-R$ 1.234.567.890,12"));
    EXPECT_EQ(m->index(0, 9).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    // margens is the style's focus-frame horizontal margin plus one, counted on both sides; a
    // margin of 2 gives 2*(2+1)=6 pixels that each cell must fit on top of its text.
    const int margens = 2 * (j.DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, j.DBGrid1) + 1);
    const QFontMetrics fm(j.DBGrid1->font());
    // The amount column is at least as wide as its whole text, so the value is never cut.
    EXPECT_GE(j.DBGrid1->columnWidth(9), fm.horizontalAdvance(valor) + margens);
    const QString textoNome = QString::fromStdString(nome);
    // Column 8's tooltip holds the whole name, even where the cell itself is cut.
    EXPECT_EQ(m->index(0, 8).data(Qt::ToolTipRole).toString(), textoNome);
    // Columns 0 to 7 also fit their text; only column 8, the name, may be narrower than its
    // content.
    for (int c = 0; c < 8; ++c)
        EXPECT_GE(j.DBGrid1->columnWidth(c), fm.horizontalAdvance(m->index(0, c).data().toString()) + margens) << c;

    const int nomeAntes = j.DBGrid1->columnWidth(8), valorAntes = j.DBGrid1->columnWidth(9);
    // Widening the window gives the extra space to the name column, while the amount column keeps
    // its width.
    j.resize(1800, 600);
    QApplication::processEvents();
    EXPECT_GT(j.DBGrid1->columnWidth(8), nomeAntes);
    EXPECT_EQ(j.DBGrid1->columnWidth(9), valorAntes);

    // The rows are removed so the other tests, which share the suite's database, keep their
    // counts.
    conexao.execute("DELETE FROM CONDIA_TCE WHERE CODIGO = 99");
    conexao.execute("DELETE FROM TABCATEC WHERE CATEC = '9999'");
}

// A refused filter shows one message, puts focus on the offending control and runs no search, so
// the status still has no count.
TEST_F(JanelaConsultaTest, RecusaMostraMensagemEFocaOControle) {
    auto& j = *janela;
    j.edFuncao->setText("10 OR 1=1");
    j.BitBtn1Click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto.toStdString(), consult::kMsgFuncao);
    EXPECT_EQ(foco(), j.edFuncao);
    EXPECT_EQ(status(), QStringLiteral(" Registros Encontrados"));

    j.edFuncao->clear();
    // A start date later than the end date is refused with kMsgPeriodo, and focus goes to the end
    // date field.
    j.evDtINI->setDateText("10/03/2020");
    j.EvDtFIM->setDateText("01/03/2020");
    j.BitBtn1Click();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[1].texto.toStdString(), consult::kMsgPeriodo);
    EXPECT_EQ(foco(), j.EvDtFIM);
}

TEST_F(JanelaConsultaTest, ErroDoBancoLimpaAGradeELiberaAEspera) {
    auto& j = *janela;
    j.BitBtn1Click();
    // cdsConsulta holds the result rows; seven is the count with no filter.
    ASSERT_EQ(j.cdsConsulta->rowCount(), 7);
    // Closing the shared connection makes the next search fail inside the database call.
    conexao.close();
    // The exception leaves BitBtn1Click, but by then the grid is emptied, the wait window is
    // closed and the window is still open.
    EXPECT_ANY_THROW(j.BitBtn1Click());
    EXPECT_EQ(j.cdsConsulta->rowCount(), 0);
    EXPECT_EQ(controls::TfrmAguardeVista::atual(), nullptr);
    EXPECT_TRUE(j.isVisible());
}

TEST_F(JanelaConsultaTest, ExportaCsvEXlsx) {
    auto& j = *janela;
    // "1'" finds the one row whose account is "1'2", so the exported files must keep the quote.
    j.edConta->setText("1'");
    j.BitBtn1Click();
    const std::string csv = base->pasta() + "/grade.csv", xlsx = base->pasta() + "/grade.xlsx";
    ASSERT_TRUE(j.exportaCsv(QString::fromStdString(csv)));
    std::ifstream f(csv, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    // The CSV uses ';' between fields, CRLF line ends and comma decimals without a currency sign,
    // and it ends with a TOTAL line whose amount is in the last column.
    EXPECT_EQ(s.str(),
              "\xEF\xBB\xBF"
              "BALCO;DATAE;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;NOME;EMPENHADO\r\n"
              "1'2;01/03/2020;12;361;001;000;000;3390;Material de consumo;10,00\r\nTOTAL;;;;;;;;;10,00\r\n");

    ASSERT_TRUE(j.exportaXlsx(QString::fromStdString(xlsx)));
    std::string texto;
    // The xlsx is a zip archive; unzip -p writes the shared strings and the first sheet to its
    // output, read here in blocks of 4096 bytes. If popen fails, texto stays empty and every check
    // below fails.
    if (FILE* p = ::popen(("unzip -p '" + xlsx + "' xl/sharedStrings.xml xl/worksheets/sheet1.xml").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) texto.append(buf, n);
        ::pclose(p);
    }
    // Text cells are stored in sharedStrings.xml and numbers in sheet1.xml, so the search runs
    // over both; the total 10 appears as the numeric cell value "<v>10</v>".
    for (const char* parte : {"BALCO", "EMPENHADO", "1'2", "Material de consumo", "TOTAL", "<v>10</v>"})
        EXPECT_NE(texto.find(parte), std::string::npos) << parte;

    // A folder that cannot take the file: the user is told, nothing is left behind.
    EXPECT_FALSE(j.exportaCsv(QString::fromStdString(base->pasta() + "/nao/existe.csv")));
    // A failed export returns false and raises exactly one message.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("Não foi possível gravar")));
}

}  // namespace
