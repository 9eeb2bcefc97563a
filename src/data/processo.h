#pragma once
// What both programs do to the process before anything else, and how they end on a signal.
//
// preparaProcesso() at the very start of main():
//  - descriptors 0, 1 and 2 that were closed are opened on /dev/null, so no library file (the embedded
//    engine's lock files) can take them and receive the program's output; a standard output found
//    closed is remembered, and writing the output there is an error;
//  - SIGPIPE is ignored, so a reader that went away is an error of the write, not a silent death;
//  - SIGINT, SIGTERM and SIGHUP start an orderly end: the running database operation is cancelled, the
//    front door's own hook runs (the desktop closes its windows), and the program has `prazo` seconds to
//    end by itself; after that the temporary files are removed and the process exits 128 + signal.
#include <functional>
#include <string>

namespace data {

void preparaProcesso(int prazoSegundos = 4);

// True when standard output was closed when the program started.
bool saidaPadraoFechada();

// The termination signal received (SIGINT, SIGTERM, SIGHUP), or 0.
int sinalRecebido();
// 128 + signal: the exit status of a program ended by that signal.
int statusDoSinal(int sinal);
// "Operação interrompida pelo usuário (Ctrl+C)." and the like.
std::string mensagemInterrupcao(int sinal);

// Runs (on a helper thread) when a termination signal arrives; the desktop posts its quit here.
void aoReceberSinal(std::function<void(int sinal)> acao);

// Cancels the database operation running now (on a helper thread; `derruba`: drop the connection,
// the server did not answer the first request); set by the connection module. The id removes it again.
int registraCancelamento(std::function<void(bool derruba)> cancela);
void retiraCancelamento(int id);

// Temporary files to remove when the process ends on a signal.
void registraTemporario(const std::string& caminho);
void retiraTemporario(const std::string& caminho);
// Holds the registry while a temporary file is renamed into place, so the end on a signal never
// races with it; `acao` runs only when no termination signal arrived (returns false otherwise).
bool semInterrupcao(const std::function<void()>& acao);

}  // namespace data
