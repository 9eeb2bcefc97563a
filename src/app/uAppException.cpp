#include "app/uAppException.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

#include <QFile>

#include "app/Aplicacao.h"
#include "controls/mensagem.h"
#include "data/processo.h"
#include "errors/reconexao.h"
#include "errors/traducao.h"

namespace app {

const char* const kMsgFalhaMemoria =
    "Erro de violação de compartilhamento de Memória.\n"
    "Erro interno da aplicação. Anote o módulo que você está operando e contate seu representante.\n"
    "O Sistema será finalizado.\n";

namespace {

void mostra(const errors::Mensagem& m) {
    if (!m.mostra) return;
    controls::mostraMensagem(controls::janelaPrincipal(), QString::fromStdString(m.texto),
                             QString::fromStdString(m.titulo),
                             m.icone == errors::Icone::Aviso ? controls::Icone::Aviso : controls::Icone::Informacao);
}

extern "C" void fimEmFalhaDeMemoria(int sinal) {
    // Only async-signal-safe calls here: the memory may be damaged.
    const ssize_t r = ::write(STDERR_FILENO, kMsgFalhaMemoria, std::strlen(kMsgFalhaMemoria));
    (void)r;
    ::_exit(128 + sinal);
}

}  // namespace

TfrmAppException::TfrmAppException(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("frmAppException"));
    Aplicacao::defineTratador([this](QObject* sender, std::exception_ptr e) { AppException(sender, e); });
}

TfrmAppException::~TfrmAppException() { Aplicacao::defineTratador({}); }

bool TfrmAppException::sobDepurador() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("TracerPid:")) return linha.mid(10).trimmed() != "0";
    return false;
}

void TfrmAppException::AppException(QObject* sender, std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        AppException(sender, e);
    } catch (...) {
        mostra(errors::traduz(errors::TipoErro::Outro, "erro desconhecido"));
    }
}

void TfrmAppException::AppException(QObject*, const std::exception& erro) {
    // The program is ending on a signal: the failure is the cancelled operation, nothing to tell or repair.
    if (data::sinalRecebido()) return;
    const errors::Mensagem m = errors::traduz(erro, sobDepurador());
    mostra(m);
    // Reopening may fail in turn (the server still away): that error is shown by the same rules,
    // once, without another attempt, so the handler never loops or throws out of notify.
    try {
        errors::aplicaReconexao(m);
    } catch (const std::exception& e) {
        errors::Mensagem outra = errors::traduz(e, false);
        outra.reconecta = false;
        mostra(outra);
    }
}

void instalaFimEmFalhaDeMemoria() {
    for (int sinal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) std::signal(sinal, fimEmFalhaDeMemoria);
}

}  // namespace app
