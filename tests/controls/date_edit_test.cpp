// The date field as a user drives it: typing, leaving, keys and the calendar.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "controls/EDateEd.h"
#include "controls/datas.h"

using namespace controls;

namespace {

// A dialog with two date fields and a default button, active and ready for keys.
class JanelaDatas : public ::testing::Test {
protected:
    // defineHoje pins today at 17/06/2019 for the rules that complete a date from today; TearDown
    // clears it with an empty QDate.
    void SetUp() override {
        TEvDateEdit::defineHoje(QDate(2019, 6, 17));
        auto* lay = new QVBoxLayout(&janela);
        ini = new TEvDateEdit(&janela);
        fim = new TEvDateEdit(&janela);
        ini->setShowButton(true);
        // The default button lets Enter in a date field reach the dialog, and cliques counts its
        // presses.
        ok = new QPushButton(QStringLiteral("&Imprimir"), &janela);
        ok->setDefault(true);
        lay->addWidget(ini);
        lay->addWidget(fim);
        lay->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++cliques; });
        janela.show();
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // Focus starts on the button, so each date field is entered later through setFocus, as a
        // user's tab would do.
        ok->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { TEvDateEdit::defineHoje(QDate()); }

    // Focusing with TabFocusReason and running events first lets the field apply its entry
    // behaviour before the keys arrive.
    void digita(TEvDateEdit* e, const char* texto) {
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(e, QString::fromLatin1(texto));
    }
    // Focusing fim makes ini lose focus, which runs ini's normalisation on exit.
    void sai() {
        fim->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QDialog janela;
    TEvDateEdit* ini = nullptr;
    TEvDateEdit* fim = nullptr;
    QPushButton* ok = nullptr;
    int cliques = 0;
};

}  // namespace

// A field never typed in stays blank through entering and leaving, while DateText still reports
// "00/00/0000".
TEST_F(JanelaDatas, CampoIntocadoFicaVazio) {
    EXPECT_TRUE(ini->DateEmpty());
    EXPECT_EQ(ini->DateValue(), kDataVazia);
    EXPECT_EQ(ini->DateText(), QStringLiteral("00/00/0000"));
    ini->setFocus();
    sai();
    EXPECT_TRUE(ini->DateEmpty());
    EXPECT_EQ(ini->text(), QString());
}

TEST_F(JanelaDatas, DigitacaoCurtaENormalizadaAoSair) {
    digita(ini, "5/3/19");
    sai();
    EXPECT_EQ(ini->DateText(), QStringLiteral("05/03/2019"));
    EXPECT_EQ(ini->text(), QStringLiteral("05/03/2019"));
    EXPECT_EQ(ini->data(), QDate(2019, 3, 5));
}

// '.' is accepted like '/', so "1.2.2020" gives 1 Feb 2020.
TEST_F(JanelaDatas, PontoValeComoSeparador) {
    digita(ini, "1.2.2020");
    sai();
    EXPECT_EQ(ini->data(), QDate(2020, 2, 1));
}

// When only the day is given, the month and year come from the date set by defineHoje.
TEST_F(JanelaDatas, SoODiaCompletaComMesEAnoCorrentes) {
    digita(ini, "7");
    sai();
    EXPECT_EQ(ini->DateText(), QStringLiteral("07/06/2019"));
}

// With defaults on, an impossible day is pulled to the month's last day; after
// setAssumeDefault(false) it is refused instead.
TEST_F(JanelaDatas, DiaInexistenteCorrigidoOuRecusado) {
    digita(ini, "31022019");
    sai();
    EXPECT_EQ(ini->DateText(), QStringLiteral("28/02/2019"));

    int recusas = 0;
    fim->setAssumeDefault(false);
    fim->OnDateError = [&] { ++recusas; };
    digita(fim, "31022019");
    ini->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Two passes of events let both the focus change and the refusal, which hands focus back to
    // fim, finish.
    QApplication::processEvents();
    // On refusal OnDateError runs once, focus returns to fim, the date stays empty and the whole
    // text is selected for retyping.
    EXPECT_EQ(recusas, 1);
    EXPECT_TRUE(fim->hasFocus());
    EXPECT_TRUE(fim->DateEmpty());
    EXPECT_EQ(fim->selectedText(), fim->text());
}

// setDateValue takes a day number and shows plain text; entering the field adds an input mask and
// selects the whole text.
TEST_F(JanelaDatas, EntrarMostraDataComMascaraESelecionaTudo) {
    ini->setDateValue(dataParaNumero(QDate(2019, 4, 1)));
    EXPECT_EQ(ini->text(), QStringLiteral("01/04/2019"));
    ini->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(ini->inputMask().isEmpty());
    EXPECT_EQ(ini->selectedText(), QStringLiteral("01/04/2019"));
    // setDateText runs the same normalisation as typing, so "2/5/20" gives 2 May 2020.
    ini->setDateText(QStringLiteral("2/5/20"));
    EXPECT_EQ(ini->data(), QDate(2020, 5, 2));
}

// Return in the field presses the default button once and still keeps the typed date; Escape then
// closes the dialog.
TEST_F(JanelaDatas, EnterEEscVaoParaAJanela) {
    digita(ini, "01012019");
    QTest::keyClick(ini, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(ini->data(), QDate(2019, 1, 1));
    QTest::keyClick(ini, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(janela.isVisible());
}

// The 'c' key calls OnBtnClick as the button does; once the button is disabled, neither "C" nor a
// mouse click on it calls it.
TEST_F(JanelaDatas, TeclaCComBotaoDesligadoNaoFazNada) {
    int botao = 0;
    ini->OnBtnClick = [&] { ++botao; };
    digita(ini, "c");
    EXPECT_EQ(botao, 1);
    ini->setEnabledBtn(false);
    QTest::keyClicks(ini, QStringLiteral("C"));
    EXPECT_EQ(botao, 1);
    QTest::mouseClick(ini->botao(), Qt::LeftButton);
    EXPECT_EQ(botao, 1);
}

TEST(Calendario, GradeTituloENavegacao) {
    TEvDateEdit edit;
    edit.setDateValue(dataParaNumero(QDate(2020, 1, 31)));
    TFrmDateEdCal cal;
    cal.prepara(&edit);
    EXPECT_EQ(cal.titulo(), QStringLiteral("Janeiro/2020"));
    // 1 Jan 2020 was a Wednesday: the grid starts on Sunday 29 Dec 2019.
    EXPECT_EQ(cal.dataDaCelula(1, 0), QDate(2019, 12, 29));
    // The 1st of January sits in row 1, column 3, so 31 Jan falls on row 5, column 5 (a Friday)
    // and becomes the current cell, and row 6 ends on 8 Feb.
    EXPECT_EQ(cal.dataDaCelula(6, 6), QDate(2020, 2, 8));
    EXPECT_EQ(cal.grade()->item(1, 3)->text(), QStringLiteral("1"));
    EXPECT_EQ(cal.grade()->currentRow(), 5);
    EXPECT_EQ(cal.grade()->currentColumn(), 5);

    // Moving to the next month keeps the day but clips it to the month's length.
    cal.mudaMes(1, Qt::NoModifier);  // leap year: 31 Jan -> 29 Feb
    EXPECT_EQ(cal.FActiveDate(), QDate(2020, 2, 29));
    EXPECT_EQ(cal.titulo(), QStringLiteral("Fevereiro/2020"));
    // Shift moves by one year, so 29 Feb 2020 becomes 28 Feb 2021; Control with -1 moves back ten
    // years, to 28 Feb 2011.
    cal.mudaMes(1, Qt::ShiftModifier);
    EXPECT_EQ(cal.FActiveDate(), QDate(2021, 2, 28));
    cal.mudaMes(-1, Qt::ControlModifier);
    EXPECT_EQ(cal.FActiveDate(), QDate(2011, 2, 28));
    // Moving forward from December wraps into January of the next year, and moving back returns to
    // the same date.
    cal.defineAtiva(QDate(2011, 12, 31));
    cal.mudaMes(1, Qt::NoModifier);
    EXPECT_EQ(cal.FActiveDate(), QDate(2012, 1, 31));
    cal.mudaMes(-1, Qt::NoModifier);
    EXPECT_EQ(cal.FActiveDate(), QDate(2011, 12, 31));
}

TEST(Calendario, CliqueEmOutroMesRefazAGradeEConfirmarPassaAData) {
    TEvDateEdit edit;
    edit.setDateValue(dataParaNumero(QDate(2019, 3, 10)));
    TFrmDateEdCal cal;
    cal.prepara(&edit);
    // Row 1 of March 2019 starts on Sunday 24 Feb.
    cal.grade()->setCurrentCell(1, 0);
    // Choosing a cell outside the shown month makes its date active and rebuilds the grid for
    // February, so row 1, column 0 now holds 27 Jan.
    EXPECT_EQ(cal.FActiveDate(), QDate(2019, 2, 24));
    EXPECT_EQ(cal.titulo(), QStringLiteral("Fevereiro/2019"));
    EXPECT_EQ(cal.dataDaCelula(1, 0), QDate(2019, 1, 27));
    // confirma writes the active date into the field and accepts the dialog.
    cal.confirma();
    EXPECT_EQ(edit.data(), QDate(2019, 2, 24));
    EXPECT_EQ(cal.result(), QDialog::Accepted);
}

// An empty field opens the calendar at the date set by defineHoje; Escape closes it and leaves the
// field empty.
TEST(Calendario, DataVaziaAbreEmHojeEEscNaoMuda) {
    TEvDateEdit::defineHoje(QDate(2019, 6, 17));
    TEvDateEdit edit;
    TFrmDateEdCal cal;
    cal.prepara(&edit);
    EXPECT_EQ(cal.FActiveDate(), QDate(2019, 6, 17));
    cal.show();
    QTest::keyClick(cal.grade(), Qt::Key_Escape);
    EXPECT_FALSE(cal.isVisible());
    EXPECT_TRUE(edit.DateEmpty());
    TEvDateEdit::defineHoje(QDate());
}

TEST(Calendario, PosicaoJuntoAoCampo) {
    const QSize cal(179, 131), tela(1024, 768);
    // A field at (100,200) of size 120×22 puts the calendar at (98,219). Near the right edge, x
    // becomes 900+120-179-2 = 839; near the bottom, y becomes 700-131-2 = 567.
    EXPECT_EQ(TFrmDateEdCal::posicao(QRect(100, 200, 120, 22), tela, cal), QPoint(98, 219));
    // Too close to the right edge: right-aligned to the field.
    EXPECT_EQ(TFrmDateEdCal::posicao(QRect(900, 200, 120, 22), tela, cal), QPoint(900 + 120 - 179 - 2, 219));
    // Too close to the bottom: above the field.
    EXPECT_EQ(TFrmDateEdCal::posicao(QRect(100, 700, 120, 22), tela, cal), QPoint(98, 700 - 131 - 2));
}

// While the whole date is selected, characters that are not digits are dropped instead of
// replacing it; this is checked for a letter, an accented letter, a space, a hyphen and a question
// mark.
TEST_F(JanelaDatas, CaractereQueNaoEDigitoNaoApagaADataSelecionada) {
    ini->setDateValue(dataParaNumero(QDate(2019, 4, 1)));
    ini->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(ini->selectedText(), QStringLiteral("01/04/2019"));
    for (const char* tecla : {"x", "Ç", " ", "-", "?"}) {
        SCOPED_TRACE(tecla);
        ini->selectAll();
        QTest::keyClicks(ini, QString::fromUtf8(tecla));
        EXPECT_EQ(ini->text(), QStringLiteral("01/04/2019"));
        EXPECT_EQ(ini->data(), QDate(2019, 4, 1));
    }
    // The calendar's keys still open it, and digits still replace the date.
    int botao = 0;
    ini->OnBtnClick = [&] { ++botao; };
    // The text is still selected after the loop, and 'c' still calls the button action.
    QTest::keyClicks(ini, QStringLiteral("c"));
    EXPECT_EQ(botao, 1);
    ini->selectAll();
    // Digits replace the selection, and the new date is normalised when the field is left.
    QTest::keyClicks(ini, QStringLiteral("05062019"));
    sai();
    EXPECT_EQ(ini->data(), QDate(2019, 6, 5));
}
