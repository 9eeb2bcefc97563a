/*
 * Builds the borderless, application-modal wait window and the helper that runs work behind it.
 * Its show and hide events drive the side effects: showing starts the elapsed clock once, a 250 ms
 * timer refreshing the seconds label, and the override cursor; hiding stops the timer and restores
 * the cursor. Cancelling by button, Escape or a close request runs the registered callback at most
 * once. executaComAguarde runs the work on a QThread and spins a local event loop until the thread
 * finishes. It then reports cancellation or rethrows the worker's exception.
 */
#include "controls/UAguardeVista.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <exception>

namespace controls {

namespace {
// Set by each constructor and cleared only by the destructor of the window it still points to, so
// a newer window replaces an older one.
TfrmAguardeVista* g_atual = nullptr;

// Database drum: the picture in the top-left corner.
QPixmap desenhaBase() {
    QPixmap p(76, 77);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor corpo(0, 123, 123), topo(83, 166, 167);
    // Discs are drawn from the bottom up (y is 50, 32, then 14), so each higher disc overlaps the
    // one below it.
    for (int i = 2; i >= 0; --i) {
        const int y = 14 + i * 18;
        g.setPen(QPen(QColor(0, 80, 80), 1.5));
        g.setBrush(corpo);
        g.drawRect(QRectF(14, y, 48, 18));
        g.drawEllipse(QRectF(14, y + 18 - 6, 48, 12));
        g.setPen(Qt::NoPen);
        // An unstroked, slightly inset rectangle repaints the body over the bottom ellipse's upper
        // outline, leaving only its lower curve visible.
        g.drawRect(QRectF(14.8, y, 46.4, 18));
        g.setPen(QPen(QColor(0, 80, 80), 1.5));
        g.setBrush(topo);
        g.drawEllipse(QRectF(14, y - 6, 48, 12));
    }
    return p;
}

// Busy cursor marked "SQL": an hourglass with the label beside it.
QCursor cursorBanco() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath ampulheta;
    ampulheta.moveTo(2, 1);
    ampulheta.lineTo(16, 1);
    ampulheta.lineTo(9, 11);
    ampulheta.lineTo(16, 21);
    ampulheta.lineTo(2, 21);
    ampulheta.lineTo(9, 11);
    ampulheta.closeSubpath();
    g.setPen(QPen(Qt::black, 1.2));
    g.setBrush(Qt::white);
    g.drawPath(ampulheta);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::black);
    g.fillRect(QRect(12, 21, 20, 10), Qt::yellow);
    g.drawText(QRect(12, 21, 20, 10), Qt::AlignCenter, QStringLiteral("SQL"));
    return QCursor(p, 9, 11);
}
}  // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    // The windows beneath take no input while the work runs.
    setWindowModality(Qt::ApplicationModal);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 220, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(8, 35, 384, 19);
    lblCaption->setAlignment(Qt::AlignCenter);
    QFont fc(QStringLiteral("Tahoma"));
    fc.setPointSize(12);
    fc.setBold(true);
    lblCaption->setFont(fc);

    Lmens1 = new QLabel(QStringLiteral("..."), this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setGeometry(81, 56, 298, 17);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(3, 2, 76, 77);
    Image1->setPixmap(desenhaBase());
    Image1->setScaledContents(true);

    lblTempo = new QLabel(this);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    lblTempo->setGeometry(81, 76, 200, 17);

    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(306, 72, 86, 24);
    btnCancelar->setVisible(false);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancela(); });

    tique_ = new QTimer(this);
    tique_->setInterval(250);
    connect(tique_, &QTimer::timeout, this, [this] { mostraTempo(); });

    g_atual = this;
}

void TfrmAguardeVista::defineCancelamento(std::function<void()> cancelar) {
    cancelar_ = std::move(cancelar);
    // The button shows only when a callback is set and no cancel has happened yet, so setting one
    // after cancelling keeps it hidden.
    btnCancelar->setVisible(bool(cancelar_) && !cancelado_);
}

int TfrmAguardeVista::segundos() const { return relogio_.isValid() ? int(relogio_.elapsed() / 1000) : 0; }

void TfrmAguardeVista::mostraTempo() {
    const int s = segundos();
    lblTempo->setText(s == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(s));
}

void TfrmAguardeVista::cancela() {
    // This guard makes cancelling one-shot: a second click, Escape or close request does nothing.
    // Without a callback, none of them has any effect.
    if (cancelado_ || !cancelar_) return;
    cancelado_ = true;
    btnCancelar->setEnabled(false);
    Lmens1->setText(QStringLiteral("Cancelando..."));
    cancelar_();
}

void TfrmAguardeVista::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cancela();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TfrmAguardeVista::closeEvent(QCloseEvent* e) {
    // Only its owner closes it, when the work has ended; closing by the window manager cancels.
    cancela();
    e->ignore();
}

TfrmAguardeVista::~TfrmAguardeVista() {
    restauraCursor();
    if (g_atual == this) g_atual = nullptr;
}

TfrmAguardeVista* TfrmAguardeVista::atual() { return g_atual; }

std::unique_ptr<TfrmAguardeVista> TfrmAguardeVista::cria(const QString& texto) {
    auto w = std::make_unique<TfrmAguardeVista>();
    if (!texto.isEmpty()) w->Lmens1->setText(texto);
    w->mostra();
    return w;
}

void TfrmAguardeVista::mostra() {
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->availableGeometry();
        // Centres on the primary screen's available area. E.g. a 1920×1040 area has centre (959,
        // 519), so the 400×100 window's corner goes to (759, 469).
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    repaint();
    // Lets the window paint before the caller goes on with blocking work, without letting clicks
    // or keys reach any widget yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguardeVista::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!relogio_.isValid()) relogio_.start();
    mostraTempo();
    tique_->start();
    // The flag keeps repeated show events from pushing more than one cursor onto the override
    // stack; it is balanced by the single restore in restauraCursor.
    if (!cursorTrocado_) {
        QApplication::setOverrideCursor(cursorBanco());
        cursorTrocado_ = true;
    }
}

void TfrmAguardeVista::hideEvent(QHideEvent* e) {
    tique_->stop();
    restauraCursor();
    QWidget::hideEvent(e);
}

void TfrmAguardeVista::restauraCursor() {
    if (cursorTrocado_) {
        QApplication::restoreOverrideCursor();
        cursorTrocado_ = false;
    }
}

void TfrmAguardeVista::paintEvent(QPaintEvent* e) {
    // Background artwork: a soft band behind the texts and a thin frame, since the window has none.
    QPainter g(this);
    QLinearGradient grad(0, 0, width(), 0);
    grad.setColorAt(0, QColor(192, 220, 192));
    grad.setColorAt(1, QColor(222, 240, 222));
    g.fillRect(rect(), grad);
    g.setPen(QColor(0, 123, 123));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    g.drawRect(rect().adjusted(2, 2, -3, -3));
    QWidget::paintEvent(e);
}

bool executaComAguarde(const std::function<void()>& trabalho, const QString& etapa, std::function<void()> aoCancelar) {
    // Without a QApplication there is no window to show, so the work runs synchronously and its
    // exceptions propagate directly.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        trabalho();
        return true;
    }
    auto janela = std::make_unique<TfrmAguardeVista>();
    if (!etapa.isEmpty()) janela->Lmens1->setText(etapa);
    QEventLoop laco;
    janela->defineCancelamento([&aoCancelar] {
        if (aoCancelar) aoCancelar();
    });
    std::exception_ptr erro;
    // Any exception is caught inside the thread and carried out in erro, because it cannot cross
    // the thread boundary to the caller by itself.
    std::unique_ptr<QThread> operario(QThread::create([&] {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
    }));
    // Queued, so the quit is delivered from inside the loop. A finish that falls between the
    // isFinished check and exec still ends exec instead of being lost.
    QObject::connect(operario.get(), &QThread::finished, &laco, &QEventLoop::quit, Qt::QueuedConnection);
    janela->mostra();
    operario->start();
    // Paints, moves and answers "Cancelar" until the worker has ended; the modal wait window keeps
    // the user away from everything else.
    if (!operario->isFinished()) laco.exec();
    // Waiting after the loop ends makes sure the thread has fully stopped before operario and the
    // locals the lambda captured by reference go away.
    operario->wait();
    const bool cancelado = janela->cancelado();
    janela.reset();
    // On cancel, any exception the worker raised is dropped and false is returned; otherwise the
    // exception is rethrown on the caller's thread.
    if (cancelado) return false;
    if (erro) std::rethrow_exception(erro);
    return true;
}

}  // namespace controls
