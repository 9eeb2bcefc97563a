/*
 * Feeds a writer's pieces either to a confirmed temporary file or into one string.
 */
#include "data/texto_em_pedacos.h"

#include "data/arquivo_temporario.h"

namespace data {

void gravaEmPedacos(const std::string& destino, const EscreveTexto& escreve) {
    ArquivoTemporario arquivo(destino);
    TextoEmPedacos o([&](std::string_view s) { arquivo.escreve(s); });
    escreve(o);
    // Flushes the last, partial piece before confirma commits the file.
    o.esvazia();
    arquivo.confirma();
}

std::string textoInteiro(const EscreveTexto& escreve) {
    std::string texto;
    TextoEmPedacos o([&](std::string_view s) { texto += s; });
    escreve(o);
    o.esvazia();
    return texto;
}

}  // namespace data
