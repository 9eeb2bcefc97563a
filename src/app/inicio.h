#pragma once
// Start-up of the desktop program: driver check, then the six long-lived modules in order
// (connection, main window, images, exception handler, statement base, audit log). A refusal
// shows its message and gives the exit status; the modules live until the Programa is destroyed.
#include <memory>

#include <QString>
#include <QStringList>

namespace data {
class Tdm;
}
namespace statements {
class TdmBase;
}
namespace auditoria {
class TdmNewLog;
}
namespace controls {
class TDMImg;
}

namespace app {

class TFrmPrincipalSaudeTavrex;
class TfrmAppException;

struct Argumentos {
    QStringList posicionais;  // after the program path, "--ini FILE" taken out
    QString ini;              // settings file to use instead of the one PastaIni finds
    QString pastaPrograma;    // the program's folder (caption date); empty: where the program runs
    QString bibliotecaDriver; // the client library to test; empty: the platform's Firebird client
};

// "--ini FILE" (or "--ini=FILE") anywhere; everything else positional, in order.
Argumentos leArgumentos(const QStringList& argumentosSemPrograma);

// The database client library can be loaded (on Windows the driver file lies in the program folder).
bool driverDisponivel(const QString& biblioteca = {});

inline constexpr const char* kMsgDriverAusente =
    "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dll) !!! "
    "\r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção "
    "\"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado.";

class Programa {
public:
    Programa();
    ~Programa();  // frees the modules in reverse order

    // 0 when the main window is shown and the program can run; otherwise the exit status after
    // the refusal message (missing driver, missing database, wrong command line).
    int inicia(const Argumentos& argumentos);

    std::unique_ptr<data::Tdm> dm;
    std::unique_ptr<TFrmPrincipalSaudeTavrex> principal;
    std::unique_ptr<controls::TDMImg> img;
    std::unique_ptr<TfrmAppException> tratador;
    std::unique_ptr<statements::TdmBase> dmBase;
    std::unique_ptr<auditoria::TdmNewLog> dmLog;
};

// The whole program: application object, start-up, message loop. Returns the exit status.
int executa(int argc, char** argv);

}  // namespace app
