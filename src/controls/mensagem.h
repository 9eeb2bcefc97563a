#pragma once
// The program's one way to show a message box (one OK button) and to open an address with the
// system. Tests install an interceptor to read what would be shown instead of a modal box.
#include <functional>
#include <memory>

#include <QString>
#include <QUrl>

class QMessageBox;
class QWidget;

namespace controls {

enum class Icone { Nenhum, Informacao, Aviso, Erro };

struct Mensagem {
    QWidget* dono = nullptr;
    QString texto;  // as given: "\r" and "\r\n" are line breaks
    QString titulo;
    Icone icone = Icone::Informacao;
};

// Shows the box and waits for OK. Without a parent the box belongs to the main window (when there
// is one).
void mostraMensagem(QWidget* dono, const QString& texto, const QString& titulo = QStringLiteral("Atenção"),
                    Icone icone = Icone::Informacao);

// The box mostraMensagem shows (not yet shown): as wide as its longest line when the screen allows,
// so the text's own line breaks are the only ones.
std::unique_ptr<QMessageBox> criaCaixaMensagem(const Mensagem& m);

// A box that belongs to no window.
void mostraMensagemSemDono(const QString& texto, const QString& titulo, Icone icone);

using InterceptadorMensagem = std::function<void(const Mensagem&)>;
// While set, mostraMensagem hands the message to it instead of showing a box. Returns the previous one.
InterceptadorMensagem defineInterceptadorMensagem(InterceptadorMensagem interceptador);

// The window that owns messages: the one registered by the main window, else the active window.
void defineJanelaPrincipal(QWidget* janela);
QWidget* janelaPrincipal();

// Opens a web address or a file with the system's default program. A failure is told to the user.
bool abreEndereco(const QUrl& endereco);
using InterceptadorEndereco = std::function<void(const QUrl&)>;
InterceptadorEndereco defineInterceptadorEndereco(InterceptadorEndereco interceptador);

// Line breaks of the program's texts ("\r", "\r\n") as a widget shows them ("\n").
QString quebrasDeLinha(const QString& texto);

}  // namespace controls
