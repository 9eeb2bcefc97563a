// The focus highlighter across controls and windows.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/EDateEd.h"
#include "controls/EFocCol.h"

using namespace controls;

namespace {

// Highlight colour for every test. Each check compares a control's Base palette role with it, so
// it must differ from the window's normal Base colour, or a highlighted control could not be told
// from a restored one.
const QColor kVerde(192, 220, 192);

class Realce : public ::testing::Test {
protected:
    // The original Base colour is read before any focus change, so it is the unhighlighted
    // background that the tests compare back to. The button takes focus last, so each test starts
    // with no control highlighted.
    void SetUp() override {
        realce = new TEvFocusColor(&janela);
        realce->setColor(kVerde);
        realce->setChangeFont(false);
        auto* lay = new QVBoxLayout(&janela);
        edit = new QLineEdit(&janela);
        data = new TEvDateEdit(&janela);
        combo = new QComboBox(&janela);
        botao = new QPushButton(QStringLiteral("OK"), &janela);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, data, combo, botao}) lay->addWidget(w);
        corOriginal = edit->palette().color(QPalette::Base);
        janela.show();
        QApplication::setActiveWindow(&janela);
        // Focus changes are only observed once the window is active, so the test stops here if the
        // window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        foca(botao);
    }
    // The queued events are processed so the highlighter has reacted to the focus change before
    // the caller checks colours or destacado().
    void foca(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QColor fundo(QWidget* w) { return w->palette().color(QPalette::Base); }

    QWidget janela;
    TEvFocusColor* realce = nullptr;
    QLineEdit* edit = nullptr;
    TEvDateEdit* data = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* botao = nullptr;
    QColor corOriginal;
};

}  // namespace

TEST_F(Realce, EditRealcadoERestauradoAoIrParaUmBotao) {
    foca(edit);
    EXPECT_EQ(fundo(edit), kVerde);
    EXPECT_EQ(realce->destacado(), edit);
    foca(data);
    EXPECT_EQ(fundo(edit), corOriginal);
    EXPECT_EQ(fundo(data), kVerde);
    foca(botao);
    EXPECT_EQ(fundo(data), corOriginal);
    EXPECT_EQ(realce->destacado(), nullptr);
    // No explicit palette may be set on the button, which was focused but never highlighted.
    EXPECT_FALSE(botao->testAttribute(Qt::WA_SetPalette));
}

TEST_F(Realce, SemTrocaDeFonteSoOFundoMuda) {
    QFont grande = janela.font();
    grande.setPointSize(20);
    realce->setFont(grande);
    foca(edit);
    EXPECT_EQ(fundo(edit), kVerde);
    EXPECT_NE(edit->font().pointSize(), 20);
    realce->setChangeFont(true);  // applied at once to the focused control
    EXPECT_EQ(edit->font().pointSize(), 20);
    foca(botao);
    EXPECT_NE(edit->font().pointSize(), 20);
}

TEST_F(Realce, SkipTagEVetoDaAplicacaoDeixamOControleComoEsta) {
    realce->setSkipTag(7);
    TEvFocusColor::defineTag(edit, 7);
    foca(edit);
    EXPECT_EQ(fundo(edit), corOriginal);

    // Clearing change vetoes the new control. Only the combo is vetoed here, so focusing it leaves
    // nothing highlighted, while the date edit that follows is highlighted as usual.
    realce->OnChangeControl = [this](QObject*, QWidget* novo, bool& change) {
        if (novo == combo) change = false;
    };
    foca(combo);
    EXPECT_EQ(realce->destacado(), nullptr);
    foca(data);
    EXPECT_EQ(fundo(data), kVerde);
}

TEST_F(Realce, TiposForaDeControlsOuPorNomeDeClasse) {
    realce->setControls(fcComboBox);
    foca(edit);
    EXPECT_EQ(realce->destacado(), nullptr);
    foca(combo);
    EXPECT_EQ(realce->destacado(), combo);
    realce->setSpecialControls({QStringLiteral("QPushButton")});
    foca(botao);
    EXPECT_EQ(realce->destacado(), botao);
}

// Deleting the other window while its line edit is highlighted must clear destacado(). The
// highlighter must then still work in the first window.
TEST_F(Realce, JanelaFechadaComControleRealcadoNaoDeixaReferencia) {
    auto* outra = new QWidget;
    auto* campo = new QLineEdit(outra);
    outra->show();
    QApplication::setActiveWindow(outra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(outra));
    foca(campo);
    EXPECT_EQ(realce->destacado(), campo);
    delete outra;
    EXPECT_EQ(realce->destacado(), nullptr);
    QApplication::setActiveWindow(&janela);
    foca(edit);
    EXPECT_EQ(fundo(edit), kVerde);
}
