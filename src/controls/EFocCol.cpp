/*
 * Highlights the widget that gains keyboard focus anywhere in the application. The constructor
 * subscribes to QApplication::focusChanged. On each change, restaura first undoes the previous
 * highlight, then realca and tipo decide whether the new widget qualifies. If it does, its
 * palette, font and explicit-setting attributes are saved before cor_ and letra_ are applied.
 * atual_ holds the one highlighted widget, so restore and apply always alternate. Each setter
 * calls atualiza, which replays this for the widget focused now, so a new setting shows at once.
 */
#include "controls/EFocCol.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

namespace controls {

TEvFocusColor::TEvFocusColor(QObject* owner) : QObject(owner), cor_(QToolTip::palette().color(QPalette::ToolTipBase)) {
    if (auto* w = qobject_cast<QWidget*>(owner)) letra_ = w->font();
    conexaoFoco_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* novo) { focoMudou(novo); });
}

TEvFocusColor::~TEvFocusColor() {
    disconnect(conexaoFoco_);
    atual_ = nullptr;  // forgotten without restoring
}

int TEvFocusColor::tag(const QWidget* w) { return w ? w->property("tag").toInt() : 0; }
void TEvFocusColor::defineTag(QWidget* w, int t) { w->setProperty("tag", t); }

int TEvFocusColor::tipo(const QWidget* w) {
    if (!w) return 0;
    if (qobject_cast<const QTextEdit*>(w)) return fcRichEdit;
    if (qobject_cast<const QPlainTextEdit*>(w)) return fcMemo;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return fcEdit;
    if (qobject_cast<const QComboBox*>(w)) return fcComboBox;
    if (qobject_cast<const QListView*>(w)) return fcListBox;
    if (auto* t = qobject_cast<const QTreeView*>(w)) return t->rootIsDecorated() ? fcTreeView : fcListView;
    if (qobject_cast<const QTableView*>(w)) return fcListView;
    return 0;
}

bool TEvFocusColor::realca(const QWidget* w) const {
    const int t = tipo(w);
    // Known kinds are judged only by the controles_ flags. The class-name list is consulted only
    // for widgets tipo does not recognise, so listing a QLineEdit subclass there does not override
    // a cleared fcEdit.
    if (t) return (controles_ & t) != 0;
    return especiais_.contains(QString::fromLatin1(w->metaObject()->className()));
}

void TEvFocusColor::restaura() {
    if (QWidget* w = atual_) {
        // The saved palette goes back only if the widget had its own. Otherwise an empty palette
        // plus clearing WA_SetPalette lets it inherit from its parent again.
        w->setPalette(paletaPropria_ ? paletaSalva_ : QPalette());
        if (!paletaPropria_) w->setAttribute(Qt::WA_SetPalette, false);
        w->setFont(letraPropria_ ? letraSalva_ : QFont());
        if (!letraPropria_) w->setAttribute(Qt::WA_SetFont, false);
        w->update();
    }
    atual_ = nullptr;
}

void TEvFocusColor::focoMudou(QWidget* novo) {
    restaura();
    if (!novo || !realca(novo)) return;
    if (!changeColor_ && !changeFont_) return;
    // change is false only when skipTag_ is non-zero and equals the widget's tag, e.g. both 5, and
    // then the callback is not called. Otherwise the callback may set change to false to leave the
    // widget as it is.
    bool change = !(skipTag_ != 0 && tag(novo) == skipTag_);
    if (change && OnChangeControl) OnChangeControl(this, novo, change);
    if (!change) return;
    atual_ = novo;  // QPointer: a destroyed control is forgotten on its own
    paletaPropria_ = novo->testAttribute(Qt::WA_SetPalette);
    letraPropria_ = novo->testAttribute(Qt::WA_SetFont);
    paletaSalva_ = novo->palette();
    letraSalva_ = novo->font();
    if (changeColor_) {
        QPalette p = novo->palette();
        p.setColor(QPalette::Base, cor_);
        if (qobject_cast<QComboBox*>(novo) && !static_cast<QComboBox*>(novo)->isEditable())
            p.setColor(QPalette::Button, cor_);
        novo->setPalette(p);
    }
    if (changeFont_) novo->setFont(letra_);
    novo->update();
}

void TEvFocusColor::atualiza() { focoMudou(QApplication::focusWidget()); }

void TEvFocusColor::setChangeColor(bool v) { changeColor_ = v; atualiza(); }
void TEvFocusColor::setChangeFont(bool v) { changeFont_ = v; atualiza(); }
void TEvFocusColor::setColor(const QColor& c) { cor_ = c; atualiza(); }
void TEvFocusColor::setFont(const QFont& f) { letra_ = f; atualiza(); }
void TEvFocusColor::setControls(TEvFocusControls c) { controles_ = c; atualiza(); }
void TEvFocusColor::setSkipTag(int v) { skipTag_ = v; atualiza(); }
void TEvFocusColor::setSpecialControls(const QStringList& l) { especiais_ = l; atualiza(); }

}  // namespace controls
