/*
 * Catches every exception that escapes QApplication::notify and hands it to the one handler kept
 * in a function-local static. Without a handler, it writes the exception's message to standard
 * error.
 */
#include "app/Aplicacao.h"

#include <cstdio>

namespace app {

namespace {
// A function-local static, so the one handler exists on first use and every caller shares it.
Aplicacao::Tratador& tratador() {
    static Aplicacao::Tratador t;
    return t;
}
}  // namespace

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

void Aplicacao::defineTratador(Tratador t) { tratador() = std::move(t); }
bool Aplicacao::temTratador() { return bool(tratador()); }

bool Aplicacao::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The failed operation is abandoned; the program goes on with the next user action.
        if (tratador()) {
            tratador()(receiver, std::current_exception());
        } else {
            try {
                // Rethrows the current exception only to learn whether it is a std::exception and
                // can print its message.
                throw;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "erro desconhecido\n");
            }
        }
        // Returning false tells Qt that the event was not handled.
        return false;
    }
}

}  // namespace app
