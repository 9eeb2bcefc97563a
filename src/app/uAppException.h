#pragma once
// TfrmAppException: the application's one exception handler. Created at start-up, it installs
// AppException as the handler of every exception that escapes an event handler; the error is
// shown in Portuguese by the error rules (errors/traducao.h) and a lost connection is reopened.
//
// An invalid memory access is not an exception in C++ and cannot be survived safely: the signal
// handler installed by instalaFimEmFalhaDeMemoria ends the program with a short message instead.
#include <exception>

#include <QObject>

namespace app {

class TfrmAppException : public QObject {
    Q_OBJECT
public:
    explicit TfrmAppException(QObject* parent = nullptr);  // installs the handler
    ~TfrmAppException() override;                         // removes it

    // Shows the error; returns when the user has closed the message (and the connection is back).
    void AppException(QObject* sender, std::exception_ptr erro);
    void AppException(QObject* sender, const std::exception& erro);

    static bool sobDepurador();
};

// Short message on standard error and the end of the process on SIGSEGV, SIGBUS, SIGILL, SIGFPE.
void instalaFimEmFalhaDeMemoria();
// The text that handler writes.
extern const char* const kMsgFalhaMemoria;

}  // namespace app
