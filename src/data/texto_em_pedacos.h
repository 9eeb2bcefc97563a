#pragma once
// A text made in order and handed on in pieces of some 64 KB, so that a large export goes to its
// file as it is made instead of being held whole first (and more than once while it grows).
//
//   data::gravaEmPedacos("/srv/q3.json", [&](data::TextoEmPedacos& o) { o << "{" << ... << "}\n"; });
#include <functional>
#include <string>
#include <string_view>

namespace data {

class TextoEmPedacos {
public:
    using Destino = std::function<void(std::string_view)>;
    explicit TextoEmPedacos(Destino destino) : destino_(std::move(destino)) {}

    TextoEmPedacos& operator<<(std::string_view s) {
        texto_ += s;
        if (texto_.size() >= kPedaco) esvazia();
        return *this;
    }
    void esvazia() {
        if (!texto_.empty()) destino_(texto_);
        texto_.clear();
    }

private:
    static constexpr size_t kPedaco = 65536;
    Destino destino_;
    std::string texto_;
};

using EscreveTexto = std::function<void(TextoEmPedacos&)>;

// What `escreve` makes goes to `destino` as it is made, through the safe writer (ArquivoTemporario):
// a failure, in the writing or in `escreve`, leaves the destination as it was.
void gravaEmPedacos(const std::string& destino, const EscreveTexto& escreve);

// What `escreve` makes, as one text.
std::string textoInteiro(const EscreveTexto& escreve);

}  // namespace data
