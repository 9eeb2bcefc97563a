/*
 * Central point for message boxes and for opening addresses. Each has a replaceable interceptor
 * held in a function-local static. When one is set, mostraMensagem and abreEndereco hand their
 * request to it instead of showing a box or calling QDesktopServices. The define functions return
 * the previous interceptor so it can be put back. Messages without an explicit owner fall back to
 * the registered main window, or to the active window when none is registered or it was destroyed.
 */
#include "controls/mensagem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace controls {

namespace {
InterceptadorMensagem& interceptadorMensagem() {
    static InterceptadorMensagem f;
    return f;
}
InterceptadorEndereco& interceptadorEndereco() {
    static InterceptadorEndereco f;
    return f;
}
QPointer<QWidget>& principal() {
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

QString quebrasDeLinha(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CRLF is replaced first so that it becomes one break, not two; a lone CR then becomes LF.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void defineJanelaPrincipal(QWidget* janela) { principal() = janela; }

QWidget* janelaPrincipal() {
    if (principal()) return principal();
    return QApplication::activeWindow();
}

namespace {
void mostra(const Mensagem& m) {
    if (interceptadorMensagem()) {
        interceptadorMensagem()(m);
        return;
    }
    // exec blocks in a local event loop until the box is closed, and the unique_ptr then deletes
    // it.
    criaCaixaMensagem(m)->exec();
}
}  // namespace

std::unique_ptr<QMessageBox> criaCaixaMensagem(const Mensagem& m) {
    QMessageBox::Icon i = QMessageBox::NoIcon;
    switch (m.icone) {
        case Icone::Nenhum: i = QMessageBox::NoIcon; break;
        case Icone::Informacao: i = QMessageBox::Information; break;
        case Icone::Aviso: i = QMessageBox::Warning; break;
        case Icone::Erro: i = QMessageBox::Critical; break;
    }
    const QString texto = quebrasDeLinha(m.texto);
    auto caixa = std::make_unique<QMessageBox>(i, m.titulo, texto, QMessageBox::Ok, m.dono);
    caixa->setTextFormat(Qt::PlainText);
    // Qt's box wraps every line longer than about 500 pixels again, although the program's texts
    // break their lines themselves: that leaves a word or two alone on a line. The text is given
    // the width of its longest line instead, as long as that fits on the screen.
    if (auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics fm(rotulo->font());
        int maior = 0;
        for (const QString& linha : texto.split(QLatin1Char('\n'))) maior = std::max(maior, fm.horizontalAdvance(linha));
        const QScreen* tela = m.dono ? m.dono->screen() : QGuiApplication::primaryScreen();
        // E.g. a 1920 px wide screen gives 1920*9/10 - 120 = 1608 px, and 1024 is assumed when
        // there is no screen. Longer lines keep Qt's own wrapping.
        const int limite = (tela ? tela->availableGeometry().width() : 1024) * 9 / 10 - 120;
        if (maior > 0 && maior <= limite) rotulo->setMinimumWidth(maior + 2);
    }
    return caixa;
}

void mostraMensagem(QWidget* dono, const QString& texto, const QString& titulo, Icone icone) {
    mostra(Mensagem{dono ? dono : janelaPrincipal(), texto, titulo, icone});
}

void mostraMensagemSemDono(const QString& texto, const QString& titulo, Icone icone) {
    // A null owner gives an unparented box, bypassing janelaPrincipal.
    mostra(Mensagem{nullptr, texto, titulo, icone});
}

InterceptadorMensagem defineInterceptadorMensagem(InterceptadorMensagem interceptador) {
    return std::exchange(interceptadorMensagem(), std::move(interceptador));
}

InterceptadorEndereco defineInterceptadorEndereco(InterceptadorEndereco interceptador) {
    return std::exchange(interceptadorEndereco(), std::move(interceptador));
}

bool abreEndereco(const QUrl& endereco) {
    if (interceptadorEndereco()) {
        interceptadorEndereco()(endereco);
        // With an interceptor set, the address counts as opened without QDesktopServices being
        // called.
        return true;
    }
    if (QDesktopServices::openUrl(endereco)) return true;
    // The failure message is given no owner, so mostraMensagem parents it to janelaPrincipal.
    mostraMensagem(nullptr,
                   QStringLiteral("Não foi possível abrir o endereço:\r") +
                       (endereco.isLocalFile() ? endereco.toLocalFile() : endereco.toString()),
                   QStringLiteral("Atenção"), Icone::Aviso);
    return false;
}

}  // namespace controls
