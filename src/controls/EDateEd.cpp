/*
 * A masked line edit that keeps one date as a number (valor_, kDataVazia for none) and can drop
 * down a shared frameless month calendar. Focus-in installs the input mask; focus-out normalises,
 * validates and completes the typed text through the datas.h helpers, shows it unmasked and emits
 * dateChanged. While the control rewrites its own text, instalando_ stops textoAlterado from
 * announcing intermediate values, and the value saved beforehand is put back because textoAlterado
 * reparses every text change into valor_. The calendar is created once, bound to an edit by
 * prepara, and hands its date back through setDateValue on confirmation.
 */
#include "controls/EDateEd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "controls/datas.h"

namespace controls {

namespace {
// Invalid until defineHoje is called; hoje() then falls back to the system date.
QDate g_hoje;

// Calendar glyph of the button: a page with a red top strip and a grid of days.
QIcon glifoCalendario() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(60, 60, 60));
    g.setBrush(Qt::white);
    g.drawRect(1, 2, 13, 12);
    g.fillRect(2, 3, 12, 3, QColor(190, 40, 40));
    g.setPen(QColor(90, 90, 90));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3) g.drawPoint(x, y);
    return QIcon(p);
}
}  // namespace

void TEvDateEdit::defineHoje(const QDate& d) { g_hoje = d; }
// Passing an invalid date to defineHoje goes back to the system date.
QDate TEvDateEdit::hoje() { return g_hoje.isValid() ? g_hoje : QDate::currentDate(); }

// The button sits on its own child widget over the edit's right side; it stays hidden until
// posicionaBotao finds showButton_ set, which starts false.
TEvDateEdit::TEvDateEdit(QWidget* parent) : QLineEdit(parent), valor_(kDataVazia) {
    suporte_ = new QWidget(this);
    botao_ = new QToolButton(suporte_);
    botao_->setObjectName(QStringLiteral("btnCalendario"));
    botao_->setIcon(glifoCalendario());
    // Without NoFocus a click on the button would take focus from the edit and run saiDaEdicao
    // mid-entry.
    botao_->setFocusPolicy(Qt::NoFocus);
    botao_->setCursor(Qt::ArrowCursor);
    botao_->setAutoRaise(false);
    connect(botao_, &QToolButton::clicked, this, &TEvDateEdit::botaoClicado);
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::textoAlterado);
    suporte_->hide();
    posicionaBotao();
}

QString TEvDateEdit::mascara() const {
    // With sep_ '/' and century_ set this gives "00/00/0000;_", without century "00/00/00;_".
    QString m = QStringLiteral("00") + sep_ + QStringLiteral("00") + sep_ + QStringLiteral("00");
    if (century_) m += QStringLiteral("00");
    return m + QLatin1Char(';') + (baseChar_.isNull() ? QLatin1Char('_') : baseChar_);
}

bool TEvDateEdit::DateEmpty() const { return valor_ == kDataVazia; }
QDate TEvDateEdit::data() const { return numeroParaData(valor_); }

// textoAlterado overwrites valor_ from the rewritten text while instalando_ keeps it quiet; the
// caller's number is stored again afterwards, so exactly that value is kept and announced once.
void TEvDateEdit::setDateValue(double valor) {
    valor_ = valor;
    instalando_ = true;
    if (editando_)
        setText(DateEmpty() ? QString() : DateText());
    else
        mostraTexto();
    instalando_ = false;
    valor_ = valor;
    emit dateChanged(valor_);
}

QString TEvDateEdit::DateText() const { return dataParaTexto(valor_, sep_, century_); }

// Completion runs only on text that validates; anything else goes straight to textoParaData.
void TEvDateEdit::setDateText(const QString& texto) {
    const int ano = hoje().year();
    QString t = normalizaTexto(texto, sep_, overCentury_, ano);
    if (textoValido(t, ano)) t = completaTexto(t, sep_, century_, hoje());
    setDateValue(textoParaData(t, ano));
}

void TEvDateEdit::setCentury(bool v) {
    century_ = v;
    if (editando_) instalaMascara(); else mostraTexto();
}

// Out-of-range values are pinned, for example 150 becomes 99 and -5 becomes 0.
void TEvDateEdit::setOverCentury(int v) { overCentury_ = std::clamp(v, 0, 99); }

void TEvDateEdit::setBaseChar(QChar c) {
    // A null character is ignored and the previous placeholder stays.
    if (c.isNull()) return;
    baseChar_ = c;
    if (editando_) instalaMascara();
}

void TEvDateEdit::setShowButton(bool v) {
    showButton_ = v;
    posicionaBotao();
}

bool TEvDateEdit::EnabledBtn() const { return botao_->isEnabled(); }
void TEvDateEdit::setEnabledBtn(bool v) { botao_->setEnabled(v); }
QString TEvDateEdit::HintBtn() const { return botao_->toolTip(); }
void TEvDateEdit::setHintBtn(const QString& texto) { botao_->setToolTip(texto); }

// Runs at construction, on resize and when ShowButton changes. The button is a square of the inner
// height, at least 8 pixels: with height 21 and frame 1 the side is 19, placed at x = width - 20,
// y = 1, and the right text margin of 21 keeps typed digits from running under it.
void TEvDateEdit::posicionaBotao() {
    if (!showButton_) {
        suporte_->hide();
        setTextMargins(0, 0, 0, 0);
        return;
    }
    const int moldura = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int lado = std::max(height() - 2 * moldura, 8);
    suporte_->setGeometry(width() - moldura - lado, moldura, lado, lado);
    botao_->setGeometry(0, 0, lado, lado);
    suporte_->show();
    setTextMargins(0, 0, lado + 2, 0);
}

void TEvDateEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    posicionaBotao();
}

void TEvDateEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    // Re-enabling the edit also re-enables a button that setEnabledBtn had turned off.
    if (e->type() == QEvent::EnabledChange) botao_->setEnabled(isEnabled());
}

// Every text change, typed or set, reparses valor_, so while typing each keystroke's value is
// announced unless the control is rewriting its own text.
void TEvDateEdit::textoAlterado(const QString& texto) {
    const int ano = hoje().year();
    valor_ = textoParaData(normalizaTexto(texto, sep_, overCentury_, ano), ano);
    if (!instalando_) emit dateChanged(valor_);
}

// setInputMask and setText both fire textChanged, which would replace valor_ with a reparse of the
// text; saving it first and restoring it keeps the number exact.
void TEvDateEdit::instalaMascara() {
    instalando_ = true;
    const double v = valor_;
    setInputMask(mascara());
    setText(v == kDataVazia ? QString() : dataParaTexto(v, sep_, century_));
    valor_ = v;
    editando_ = true;
    instalando_ = false;
}

// Leaves editando_ as it is; saiDaEdicao clears it before calling here.
void TEvDateEdit::mostraTexto() {
    instalando_ = true;
    const double v = valor_;
    setInputMask(QString());
    setText(v == kDataVazia ? QString() : dataParaTexto(v, sep_, century_));
    valor_ = v;
    instalando_ = false;
}

// The mask goes in only at the start of an edit session; after a refused entry editando_ is still
// set and the text typed so far is kept.
void TEvDateEdit::focusInEvent(QFocusEvent* e) {
    if (!editando_) instalaMascara();
    QLineEdit::focusInEvent(e);
    // A mouse focus-in is followed by the press that places the cursor and drops the selection, so
    // the next press selects everything again once.
    selecionaNoClique_ = (e->reason() == Qt::MouseFocusReason);
    selectAll();
}

void TEvDateEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (selecionaNoClique_) {
        selecionaNoClique_ = false;
        selectAll();
    }
}

void TEvDateEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Another window taking the activation (the calendar, a message box) is not leaving the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    saiDaEdicao();
}

// Empty text becomes kDataVazia. Invalid non-empty text is refused only when AssumeDefault is off;
// with it on, the text still goes through completion and parsing like a valid one.
void TEvDateEdit::saiDaEdicao() {
    if (!editando_) return;
    const int ano = hoje().year();
    QString t = normalizaTexto(text(), sep_, overCentury_, ano);
    const bool vazio = textoVazio(t);
    const bool valido = !vazio && textoValido(t, ano);
    if (!valido && !vazio && !assumeDefault_) {
        if (OnDateError) OnDateError(); else QApplication::beep();
        // Deferred to the event loop: calling setFocus now would run while focus is still moving
        // to the other widget.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    if (!vazio) t = completaTexto(t, sep_, century_, hoje());
    valor_ = vazio ? kDataVazia : textoParaData(t, ano);
    // Cleared before mostraTexto so the next focus-in installs the mask again.
    editando_ = false;
    mostraTexto();
    emit dateChanged(valor_);
}

void TEvDateEdit::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    // Return, Enter and Escape are posted as a fresh key press to the top-level window, so its
    // default and cancel handling still work from inside the field.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
        if (QWidget* w = window(); w && w != this)
            QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k, e->modifiers(), e->text()));
        e->accept();
        return;
    }
    const QString t = e->text();
    // "c" opens the calendar, or runs OnBtnClick, whenever the button is enabled, even if it is
    // not shown; the letter is never typed.
    if (t == QStringLiteral("c") || t == QStringLiteral("C")) {
        if (botao_->isEnabled()) botaoClicado();
        e->accept();
        return;
    }
    if (t == QStringLiteral(".") || t == QString(sep_)) {
        // Jump past the next separator of the mask, as typing "5/3/19" expects.
        const QString s = displayText();
        // For example, with "05/__/____" and the cursor at 1, the next separator is at 2, so the
        // cursor moves to 3.
        const int p = s.indexOf(sep_, cursorPosition());
        if (p >= 0) setCursorPosition(p + 1);
        e->accept();
        return;
    }
    // The mask takes digits only; any other character would first wipe the selected date and then
    // be refused, so it is refused before it reaches the mask.
    if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEvDateEdit::botaoClicado() {
    if (OnBtnClick) {
        OnBtnClick();
        return;
    }
    ShowCalendar();
}

// Runs modally and returns after confirma or a reject.
void TEvDateEdit::ShowCalendar() {
    TFrmDateEdCal* cal = TFrmDateEdCal::instancia();
    cal->prepara(this);
    cal->exec();
}

// ---- calendar ---------------------------------------------------------------------------------

namespace {
// A QPointer turns null if the dialog is deleted, so instancia builds a new one.
QPointer<TFrmDateEdCal> g_calendario;
// Registered as a post routine so the shared dialog is deleted when the application object goes
// away; deleting a null pointer does nothing.
void apagaCalendario() { delete g_calendario.data(); }

// The 7 grid rows take 105 of the 131 pixels, leaving a 22-pixel month bar; 7 cells of 25 give a
// 175-wide grid inside 179.
constexpr int kLargCel = 25, kAltCel = 15, kLarg = 179, kAlt = 131;
}  // namespace

TFrmDateEdCal* TFrmDateEdCal::instancia() {
    if (!g_calendario) {
        g_calendario = new TFrmDateEdCal;
        qAddPostRoutine(apagaCalendario);
    }
    return g_calendario;
}

TFrmDateEdCal::TFrmDateEdCal(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmDateEdCal"));
    setFixedSize(kLarg, kAlt);
    QWidget* PanBack = new QWidget(this);
    PanBack->setObjectName(QStringLiteral("PanBack"));
    PanBack->setGeometry(0, 0, kLarg, kAlt);
    PanBack->setAutoFillBackground(true);

    montaMes(PanBack);
    montaGrade(PanBack);
    // Keys are intercepted on the grid; mouse presses on any of these four widgets drag the
    // frameless window.
    StrGrid->installEventFilter(this);
    StrGrid->viewport()->installEventFilter(this);
    PanMonth->installEventFilter(this);
    lblMes->installEventFilter(this);
    corTitulo(false);
}

void TFrmDateEdCal::montaMes(QWidget* PanBack) {
    PanMonth = new QWidget(PanBack);
    PanMonth->setObjectName(QStringLiteral("PanMonth"));
    PanMonth->setGeometry(2, 2, kLarg - 4, kAlt - 4 - 7 * kAltCel);
    PanMonth->setAutoFillBackground(true);
    auto* lay = new QHBoxLayout(PanMonth);
    lay->setContentsMargins(2, 1, 2, 1);
    lay->setSpacing(1);
    btnAnterior = new QToolButton(PanMonth);
    btnAnterior->setObjectName(QStringLiteral("UpDownMonthEsq"));
    btnAnterior->setArrowType(Qt::LeftArrow);
    btnProximo = new QToolButton(PanMonth);
    btnProximo->setObjectName(QStringLiteral("UpDownMonthDir"));
    btnProximo->setArrowType(Qt::RightArrow);
    lblMes = new QLabel(PanMonth);
    lblMes->setAlignment(Qt::AlignCenter);
    QFont fm = lblMes->font();
    fm.setBold(true);
    lblMes->setFont(fm);
    BtnClose = new QToolButton(PanMonth);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setText(QStringLiteral("×"));
    BtnClose->setToolTip(QStringLiteral("Fechar"));
    for (QToolButton* b : {btnAnterior, btnProximo, BtnClose}) {
        b->setFixedSize(18, 18);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    lay->addWidget(btnAnterior);
    lay->addWidget(lblMes, 1);
    lay->addWidget(btnProximo);
    lay->addWidget(BtnClose);
    // Modifiers are read at click time: Shift moves by years, Ctrl by decades.
    connect(btnAnterior, &QToolButton::clicked, this, [this] { mudaMes(-1, QGuiApplication::keyboardModifiers()); });
    connect(btnProximo, &QToolButton::clicked, this, [this] { mudaMes(1, QGuiApplication::keyboardModifiers()); });
    // Closing rejects, so the edit keeps its value.
    connect(BtnClose, &QToolButton::clicked, this, &QDialog::reject);
}

void TFrmDateEdCal::montaGrade(QWidget* PanBack) {
    StrGrid = new QTableWidget(7, 7, PanBack);
    StrGrid->setObjectName(QStringLiteral("StrGrid"));
    // y = 131 - 2 - 105 = 24, directly under the month bar that ends at 2 + 22.
    StrGrid->setGeometry(2, kAlt - 2 - 7 * kAltCel, 7 * kLargCel, 7 * kAltCel);
    StrGrid->horizontalHeader()->hide();
    StrGrid->verticalHeader()->hide();
    StrGrid->horizontalHeader()->setMinimumSectionSize(1);
    StrGrid->verticalHeader()->setMinimumSectionSize(1);
    StrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setFrameShape(QFrame::NoFrame);
    StrGrid->setShowGrid(false);
    StrGrid->setTextElideMode(Qt::ElideNone);
    StrGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont fg = StrGrid->font();
    fg.setPointSize(7);
    StrGrid->setFont(fg);
    for (int i = 0; i < 7; ++i) {
        StrGrid->setColumnWidth(i, kLargCel);
        StrGrid->setRowHeight(i, kAltCel);
    }
    const QLocale loc;
    for (int c = 0; c < 7; ++c) {
        // QLocale numbers days 1 for Monday to 7 for Sunday; column 0 gets 7 so the week starts on
        // Sunday, matching inicio_ in preenche.
        const int dia = c == 0 ? 7 : c;  // Sunday first
        QString nome = loc.dayName(dia, QLocale::ShortFormat);
        if (nome.endsWith(QLatin1Char('.'))) nome.chop(1);  // "dom." -> "dom": fits the 25-pixel cell
        auto* it = new QTableWidgetItem(nome);
        it->setFlags(Qt::NoItemFlags);
        it->setTextAlignment(Qt::AlignCenter);
        it->setForeground(palette().color(QPalette::Highlight));
        it->setBackground(palette().color(QPalette::Button));
        StrGrid->setItem(0, c, it);
    }
    connect(StrGrid, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        // FChangingCel is set while preenche moves the current cell, so that move does not feed
        // back into defineAtiva. If the current cell reaches the header row, preenche puts it back
        // on the active date.
        if (FChangingCel || r < 1) {
            if (r == 0) preenche();
            return;
        }
        // A gray day of a neighbouring month becomes active and the grid moves to that month.
        defineAtiva(dataDaCelula(r, c));
    });
    connect(StrGrid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // The first click has already made that day active through currentCellChanged, so confirma
        // takes it.
        if (r >= 1) confirma();
    });
}

// An edit at left 1800 and width 100 on a 1920-wide desktop overflows (1800 + 179 > 1920), so x =
// 1800 + 100 - 179 - 2 = 1719, right-aligned to the edit. When the height overflows, the calendar
// goes above at top - height - 2.
QPoint TFrmDateEdCal::posicao(const QRect& e, const QSize& desktop, const QSize& cal) {
    int x = e.left() - 2;
    if (desktop.width() < e.left() + kLarg) x = e.left() + e.width() - cal.width() - 2;
    int y = e.top() + e.height() - 3;
    if (desktop.height() < e.top() + kAlt) y = e.top() - cal.height() - 2;
    return {x, y};
}

void TFrmDateEdCal::prepara(TEvDateEdit* edit) {
    FOnwerEdt = edit;
    const QRect r(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    // Without a screen the huge size keeps the calendar below the edit and left-aligned.
    QSize desktop(1 << 20, 1 << 20);
    if (QScreen* s = edit->screen()) desktop = s->virtualGeometry().size();
    move(posicao(r, desktop, size()));
    ativa_ = edit->DateEmpty() ? TEvDateEdit::hoje() : edit->data();
    inicio_ = QDate();
    preenche();
}

QDate TFrmDateEdCal::dataDaCelula(int linha, int coluna) const {
    // Rows 1 to 6 map to offsets 0 to 41 from inicio_: (1,0) is inicio_ itself and (2,3) is
    // inicio_ + 10.
    return inicio_.addDays((linha - 1) * 7 + coluna);
}

QString TFrmDateEdCal::titulo() const {
    QString mes = QLocale().monthName(ativa_.month(), QLocale::LongFormat);
    // Only a lowercase a to z first letter is raised: "janeiro" becomes "Janeiro" followed by "/"
    // and the year.
    if (!mes.isEmpty() && mes[0] >= QLatin1Char('a') && mes[0] <= QLatin1Char('z')) mes[0] = mes[0].toUpper();
    return mes + QLatin1Char('/') + QString::number(ativa_.year());
}

void TFrmDateEdCal::preenche() {
    const QDate primeiro(ativa_.year(), ativa_.month(), 1);
    // dayOfWeek runs 1 for Monday to 7 for Sunday, so % 7 gives Sunday 0. A month starting on a
    // Wednesday steps back 3 days; one starting on a Sunday stays put. 42 cells always cover a
    // whole month.
    inicio_ = primeiro.addDays(-(primeiro.dayOfWeek() % 7));  // the Sunday on or before
    lblMes->setText(titulo());
    FChangingCel = true;
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const QDate d = dataDaCelula(r, c);
            auto* it = new QTableWidgetItem(QString::number(d.day()));
            it->setTextAlignment(Qt::AlignCenter);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Days outside the active month are gray.
            it->setForeground(d.month() == ativa_.month() ? palette().color(QPalette::Text) : QColor(Qt::gray));
            StrGrid->setItem(r, c, it);
            if (d == ativa_) StrGrid->setCurrentCell(r, c);
        }
    FChangingCel = false;
}

void TFrmDateEdCal::defineAtiva(const QDate& d) {
    if (!d.isValid()) return;
    // Within the same month only ativa_ changes and the grid is left as it is.
    const bool outroMes = d.month() != ativa_.month() || d.year() != ativa_.year();
    ativa_ = d;
    if (outroMes) preenche();
}

void TFrmDateEdCal::mudaMes(int passo, Qt::KeyboardModifiers mods) {
    int meses = passo;
    if (mods & Qt::ControlModifier) meses = passo * 120;
    else if (mods & Qt::ShiftModifier) meses = passo * 12;
    // The 31st of January plus one month gives the last day of February.
    ativa_ = ativa_.addMonths(meses);  // the day is cut to the new month's length
    preenche();
}

void TFrmDateEdCal::confirma() {
    // The owning edit may have been destroyed; then the calendar just closes.
    if (TEvDateEdit* e = FOnwerEdt) {
        // setDateValue emits dateChanged on the edit; focus goes back to it with its text
        // selected.
        e->setDateValue(dataParaNumero(ativa_));
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
    }
    accept();
}

void TFrmDateEdCal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        confirma();
        return;
    }
    QDialog::keyPressEvent(e);  // Esc closes without change
}

void TFrmDateEdCal::corTitulo(bool ativo) {
    QPalette p = PanMonth->palette();
    if (ativo) {
        p.setColor(QPalette::Window, QColor(43, 68, 83));
        p.setColor(QPalette::WindowText, Qt::white);
    } else {
        // Inactive: a lightened inactive highlight behind the title instead of the dark bar.
        p.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Highlight).lighter(160));
        p.setColor(QPalette::WindowText, palette().color(QPalette::Inactive, QPalette::WindowText));
    }
    PanMonth->setPalette(p);
    lblMes->setPalette(p);
}

bool TFrmDateEdCal::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) corTitulo(true);
    if (e->type() == QEvent::WindowDeactivate) {
        corTitulo(false);
        // With AutoHideCalendar on, activating any other window closes the calendar without
        // changing the edit.
        if (isVisible() && FOnwerEdt && FOnwerEdt->AutoHideCalendar()) reject();
    }
    return QDialog::event(e);
}

bool TFrmDateEdCal::eventFilter(QObject* o, QEvent* e) {
    // The filter returns true for these keys, so the grid never handles Return or Escape itself.
    if (o == StrGrid && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            confirma();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    // The press is still passed on, so clicking a day both selects it and starts a drag; each move
    // shifts the window by the pointer's change since the last move.
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            arrastando_ = true;
            arrasto_ = m->globalPosition().toPoint();
        }
    } else if (e->type() == QEvent::MouseMove && arrastando_) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->buttons() & Qt::LeftButton) {
            const QPoint agora = m->globalPosition().toPoint();
            move(pos() + agora - arrasto_);
            arrasto_ = agora;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        // Any button's release ends the drag.
        arrastando_ = false;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace controls
