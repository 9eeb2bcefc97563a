#pragma once
// Small helpers shared by the layouts: the body font "Roman 20cpi" in its sizes and weights.
#include "print/band.h"

namespace reports::estilo {

inline print::Font fonte(double pontos = 8, bool negrito = false, bool italico = false) {
    print::Font f;
    f.points = pontos;
    f.bold = negrito;
    f.italic = italico;
    return f;
}
inline print::Font negrito(double pontos = 8) { return fonte(pontos, true); }

// An amount field right-aligned in its column.
inline print::Element valor(const QString& campo, double esquerda, double topo, double largura,
                            const print::Font& f = fonte(), print::Align a = print::Align::Right) {
    return print::field(campo, esquerda, topo, largura, f, a, print::Format::Amount);
}

}  // namespace reports::estilo
