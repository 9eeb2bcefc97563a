/*
 * Reopens the connection module's connection when the message asks for it and a module exists.
 */
#include "errors/reconexao.h"

#include "data/base_dados.h"

namespace errors {

bool aplicaReconexao(const Mensagem& mensagem) {
    if (!mensagem.reconecta || !data::Tdm::exists()) return false;
    data::Tdm::current().reconectar();
    return true;
}

}  // namespace errors
