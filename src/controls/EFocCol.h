#pragma once
// TEvFocusColor: gives the input control that holds the keyboard focus a highlight colour (and
// optionally a font) and restores the control's own when the focus moves on. It listens to the
// application's focus changes, so the one instance on the main window serves every window.
#include <functional>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace controls {

enum TEvFocusControl { fcEdit = 1, fcMemo = 2, fcComboBox = 4, fcListBox = 8, fcRichEdit = 16, fcTreeView = 32,
                       fcListView = 64 };
using TEvFocusControls = int;  // a set of TEvFocusControl flags

class TEvFocusColor : public QObject {
    Q_OBJECT
public:
    // Font starts as a copy of the owner's font (when the owner is a widget).
    explicit TEvFocusColor(QObject* owner = nullptr);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return changeColor_; }
    void setChangeColor(bool v);
    bool ChangeFont() const { return changeFont_; }
    void setChangeFont(bool v);
    QColor Color() const { return cor_; }
    void setColor(const QColor& c);
    QFont Font() const { return letra_; }
    void setFont(const QFont& f);
    TEvFocusControls Controls() const { return controles_; }
    void setControls(TEvFocusControls c);
    int SkipTag() const { return skipTag_; }
    void setSkipTag(int v);
    QStringList SpecialControls() const { return especiais_; }
    void setSpecialControls(const QStringList& l);

    // (Sender, NewControl, Change): set Change to false to leave NewControl as it is.
    std::function<void(QObject*, QWidget*, bool&)> OnChangeControl;

    QWidget* destacado() const { return atual_; }  // the control highlighted now, or nullptr

    // A control's tag is its "tag" property (an int), 0 when absent.
    static int tag(const QWidget* w);
    static void defineTag(QWidget* w, int tag);
    // The kind flag of a control, or 0 when it is of no highlighted kind.
    static int tipo(const QWidget* w);

    // Re-evaluates the highlight for the widget that holds the focus now.
    void atualiza();

private:
    void focoMudou(QWidget* novo);
    void restaura();
    bool realca(const QWidget* w) const;

    bool changeColor_ = true;
    bool changeFont_ = true;
    QColor cor_;
    QFont letra_;
    TEvFocusControls controles_ = fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit;
    int skipTag_ = 0;
    QStringList especiais_;

    QPointer<QWidget> atual_;
    QPalette paletaSalva_;
    QFont letraSalva_;
    bool paletaPropria_ = false;
    bool letraPropria_ = false;
    QMetaObject::Connection conexaoFoco_;
};

}  // namespace controls
