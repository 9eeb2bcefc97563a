/*
 * Runs the desktop program: executa prepares the process, builds the application, hooks
 * termination signals, sets the locale and Qt's texts, then passes the parsed command line to
 * Programa::inicia and enters the message loop only when it returns 0. inicia checks the client
 * library, opens the connection, validates the positional arguments and creates the other modules;
 * each of those three refusals returns 1. The Programa owns the modules, so they are freed when
 * executa returns, after the loop.
 */
#include "app/inicio.h"

#include <QLibrary>
#include <QLocale>

#include "app/Aplicacao.h"
#include "app/traducao_qt.h"
#include "app/PrincipalSaudeTavrex.h"
#include "app/uAppException.h"
#include "controls/UImg.h"
#include "controls/mensagem.h"
#include "data/base_dados.h"
#include "data/plataforma.h"
#include "data/processo.h"
#include "errors/traducao.h"
#include "log/uDm_Log.h"
#include "statements/uDm_Base.h"

namespace app {

// A later --ini replaces an earlier one, and a trailing "--ini" with no value stays a positional
// word because it does not start with "--ini=". Example: ["ok","--ini","/a.ini","x"] gives ini
// "/a.ini" and positionals ["ok","x"].
Argumentos leArgumentos(const QStringList& lista) {
    Argumentos a;
    for (int i = 0; i < lista.size(); ++i) {
        const QString& s = lista[i];
        if (s == QLatin1String("--ini") && i + 1 < lista.size()) {
            a.ini = lista[++i];
        } else if (s.startsWith(QLatin1String("--ini="))) {
            // Drops the six characters of "--ini="; "--ini=" alone leaves ini empty.
            a.ini = s.mid(6);
        } else {
            a.posicionais << s;
        }
    }
    return a;
}

bool driverDisponivel(const QString& biblioteca) {
    const QString nome = biblioteca.isEmpty() ? QString::fromStdString(data::plataforma::bibliotecaCliente({}))
                                              : biblioteca;
    // The load is only a test: the library is unloaded at once and the result is the answer.
    QLibrary lib(nome);
    const bool ok = lib.load();
    if (ok) lib.unload();
    return ok;
}

Programa::Programa() = default;

// dmLog receives the address of dm->Conexao in inicia, so the connection is freed after it.
Programa::~Programa() {
    dmLog.reset();
    dmBase.reset();
    tratador.reset();
    img.reset();
    principal.reset();
    dm.reset();
}

int Programa::inicia(const Argumentos& a) {
    // Checked before the connection opens, so a missing client library gets its own message
    // instead of a database error.
    if (!driverDisponivel(a.bibliotecaDriver)) {
        controls::mostraMensagem(nullptr, QString::fromUtf8(kMsgDriverAusente), QStringLiteral("Erro na Base de Dados"),
                                 controls::Icone::Nenhum);
        return 1;
    }
    QApplication::setApplicationName(QString::fromUtf8(TFrmPrincipalSaudeTavrex::kTitulo));

    // DatabaseNotFound is caught before the general case so it shows its own title with no icon;
    // any other failure gets the database title with the error icon.
    try {
        dm = std::make_unique<data::Tdm>(a.ini.toStdString());
    } catch (const data::DatabaseNotFound& e) {
        // The rule's text, and under it the cause (the library, the file, the permission, the server).
        controls::mostraMensagem(nullptr, QString::fromStdString(errors::traduz(e).texto),
                                 QString::fromUtf8(data::DatabaseNotFound::kTitle), controls::Icone::Nenhum);
        return 1;
    } catch (const std::exception& e) {
        const errors::Mensagem m = errors::traduz(e);
        controls::mostraMensagem(nullptr, QString::fromStdString(m.texto), QStringLiteral("Erro na Base de Dados"),
                                 controls::Icone::Erro);
        return 1;
    }

    // The command line is validated only after the connection opens; this refusal returns 1
    // without a message here.
    if (!TFrmPrincipalSaudeTavrex::argumentosValidos(a.posicionais)) return 1;
    const QString pasta = a.pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : a.pastaPrograma;
    principal = std::make_unique<TFrmPrincipalSaudeTavrex>(a.posicionais, pasta);
    img = std::make_unique<controls::TDMImg>();
    tratador = std::make_unique<TfrmAppException>();
    dmBase = std::make_unique<statements::TdmBase>();
    dmLog = std::make_unique<auditoria::TdmNewLog>();
    // Needs dm, created above, which owns the connection whose address is passed.
    dmLog->setConexaoProjeto(&dm->Conexao);
    principal->showMaximized();
    return 0;
}

// A termination signal (logout, shutdown, kill, Ctrl+C) ends the program in order: the open windows
// and dialogs are closed, the message loop ends, and the modules (the connection last) are freed.
void terminaEmOrdemNoSinal() {
    data::aoReceberSinal([](int) {
        // Queued on the application object, so the closing runs later from the event loop, not
        // inside the signal callback.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                QApplication::closeAllWindows();
                QApplication::exit(0);
            },
            Qt::QueuedConnection);
    });
}

int executa(int argc, char** argv) {
    // Before anything opens a file: no library may take a closed standard descriptor.
    data::preparaProcesso();
    // The application object must exist before the signal hook, which posts its work to qApp.
    Aplicacao aplicacao(argc, argv);
    terminaEmOrdemNoSinal();
    // Numbers and dates default to pt_BR, while the Qt translation is chosen from the system
    // locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    instalaTextosQt(QLocale::system());
    instalaFimEmFalhaDeMemoria();
    QStringList lista = QCoreApplication::arguments();
    // Drops the program path, which leArgumentos does not expect.
    lista.removeFirst();
    Programa programa;
    const int status = programa.inicia(leArgumentos(lista));
    if (status != 0) return status;
    QApplication::exec();
    // A signal that ended the loop turns into the exit status statusDoSinal derives from it.
    if (const int sinal = data::sinalRecebido()) return data::statusDoSinal(sinal);
    return 0;
}

}  // namespace app
