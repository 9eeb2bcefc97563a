#pragma once
// The application object: every exception that leaves an event handler stops here (notify) and
// goes to the one exception handler installed by TfrmAppException.
#include <exception>
#include <functional>

#include <QApplication>

namespace app {

class Aplicacao : public QApplication {
    Q_OBJECT
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    using Tratador = std::function<void(QObject* sender, std::exception_ptr erro)>;
    // The handler of escaped exceptions; without one they are written to standard error.
    static void defineTratador(Tratador tratador);
    static bool temTratador();
};

}  // namespace app
