#pragma once
// TEvDateEdit: a masked edit for one date with an optional calendar button at its right edge that
// drops down TFrmDateEdCal, a small month calendar shared by every date edit.
// The text rules live in controls/datas.h.
#include <functional>

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>

class QLabel;
class QTableWidget;
class QToolButton;
class QWidget;

namespace controls {

class TEvDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget* parent = nullptr);

    double DateValue() const { return valor_; }
    void setDateValue(double valor);
    bool DateEmpty() const;
    QDate data() const;  // invalid for the empty date

    QString DateText() const;
    void setDateText(const QString& texto);  // normalised and parsed as on exit

    bool Century() const { return century_; }
    void setCentury(bool v);
    int OverCentury() const { return overCentury_; }
    void setOverCentury(int v);  // 0..99
    bool AssumeDefault() const { return assumeDefault_; }
    void setAssumeDefault(bool v) { assumeDefault_ = v; }
    bool AutoHideCalendar() const { return autoHide_; }
    void setAutoHideCalendar(bool v) { autoHide_ = v; }
    QChar BaseChar() const { return baseChar_; }
    void setBaseChar(QChar c);
    bool ShowButton() const { return showButton_; }
    void setShowButton(bool v);
    bool EnabledBtn() const;
    void setEnabledBtn(bool v);
    QString HintBtn() const;
    void setHintBtn(const QString& texto);
    QToolButton* botao() const { return botao_; }

    std::function<void()> OnBtnClick;  // replaces the calendar when set
    std::function<void()> OnDateError;  // an entry was refused; without it the control beeps

    void ShowCalendar();
    QChar separador() const { return sep_; }

    // The date used for "today" by completion and the calendar (tests fix it).
    static void defineHoje(const QDate& d);
    static QDate hoje();

signals:
    void dateChanged(double valor);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void instalaMascara();
    void saiDaEdicao();
    void mostraTexto();
    void textoAlterado(const QString& texto);
    void posicionaBotao();
    void botaoClicado();
    QString mascara() const;

    double valor_;
    bool century_ = true;
    int overCentury_ = 0;
    bool assumeDefault_ = true;
    bool autoHide_ = true;
    QChar baseChar_ = QLatin1Char('_');
    bool showButton_ = false;
    bool instalando_ = false;
    bool editando_ = false;
    bool selecionaNoClique_ = false;
    QChar sep_ = QLatin1Char('/');
    QWidget* suporte_ = nullptr;
    QToolButton* botao_ = nullptr;
};

// The drop-down month calendar. One window serves every date edit (instancia()).
class TFrmDateEdCal : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDateEdCal(QWidget* parent = nullptr);
    static TFrmDateEdCal* instancia();

    // Binds the calendar to an edit: active date from the edit (today when empty), grid filled,
    // window placed under (or above / right-aligned to) the edit. ShowCalendar then runs it modally.
    void prepara(TEvDateEdit* edit);

    QDate FActiveDate() const { return ativa_; }
    void defineAtiva(const QDate& d);  // refills the grid when the month changes
    void mudaMes(int passo, Qt::KeyboardModifiers mods);  // +1 / -1, Shift: years, Ctrl: decades
    void confirma();  // the edit takes the active date and the calendar closes
    QString titulo() const;
    QDate dataDaCelula(int linha, int coluna) const;  // rows 1..6 hold days
    QTableWidget* grade() const { return StrGrid; }

    // Where the calendar goes for an edit at (left, top, width x height) on a desktop of that size.
    static QPoint posicao(const QRect& edit, const QSize& desktop, const QSize& calendario);

    QWidget* PanMonth = nullptr;
    QLabel* lblMes = nullptr;
    QToolButton* btnAnterior = nullptr;
    QToolButton* btnProximo = nullptr;
    QToolButton* BtnClose = nullptr;
    QTableWidget* StrGrid = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaMes(QWidget* PanBack);    // the month bar: previous, month, next, close
    void montaGrade(QWidget* PanBack);  // weekday header and the days
    void preenche();
    void corTitulo(bool ativo);
    QDate ativa_;
    QDate inicio_;
    QPointer<TEvDateEdit> FOnwerEdt;
    bool FChangingCel = false;
    QPoint arrasto_;
    bool arrastando_ = false;
};

}  // namespace controls
