#include "controls/mensagem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>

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
    const QString& texto = m.texto;
    const QString& titulo = m.titulo;
    const Icone icone = m.icone;
    if (interceptadorMensagem()) {
        interceptadorMensagem()(m);
        return;
    }
    QMessageBox::Icon i = QMessageBox::NoIcon;
    switch (icone) {
        case Icone::Nenhum: i = QMessageBox::NoIcon; break;
        case Icone::Informacao: i = QMessageBox::Information; break;
        case Icone::Aviso: i = QMessageBox::Warning; break;
        case Icone::Erro: i = QMessageBox::Critical; break;
    }
    QMessageBox caixa(i, titulo, quebrasDeLinha(texto), QMessageBox::Ok, m.dono);
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}
}  // namespace

void mostraMensagem(QWidget* dono, const QString& texto, const QString& titulo, Icone icone) {
    mostra(Mensagem{dono ? dono : janelaPrincipal(), texto, titulo, icone});
}

void mostraMensagemSemDono(const QString& texto, const QString& titulo, Icone icone) {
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
        return true;
    }
    if (QDesktopServices::openUrl(endereco)) return true;
    mostraMensagem(nullptr,
                   QStringLiteral("Não foi possível abrir o endereço:\r") +
                       (endereco.isLocalFile() ? endereco.toLocalFile() : endereco.toString()),
                   QStringLiteral("Atenção"), Icone::Aviso);
    return false;
}

}  // namespace controls
