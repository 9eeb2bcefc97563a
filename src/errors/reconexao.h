#pragma once
// The repair after a lost connection: once the user has closed the message, close and reopen the
// connection module's connection (which re-reads the settings). One attempt; a failure to reopen
// is an error in its own right and reaches the caller.
#include "errors/traducao.h"

namespace errors {

// True when the connection was reopened; false when the message asks for nothing or there is
// no connection module.
bool aplicaReconexao(const Mensagem& mensagem);

}  // namespace errors
