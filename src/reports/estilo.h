#pragma once
// Small helpers shared by the layouts: the body font "Roman 20cpi" in its sizes and weights.
#include "print/band.h"

namespace reports::estilo {

inline print::Font letra(double pontos = 8, bool negrito = false, bool italico = false) {
    print::Font f;
    f.points = pontos;
    f.bold = negrito;
    f.italic = italico;
    return f;
}
inline print::Font negrito(double pontos = 8) { return letra(pontos, true); }

// Figures never lose digits: one too wide for its column prints in smaller type instead.
inline print::Element cabe(print::Element e) {
    e.fit = print::Fit::Shrink;
    return e;
}

// An amount field right-aligned in its column.
inline print::Element valor(const QString& campo, double esquerda, double topo, double largura,
                            const print::Font& f = letra(), print::Align a = print::Align::Right) {
    return cabe(print::field(campo, esquerda, topo, largura, f, a, print::Format::Amount));
}

// A sum in the amount format, bold.
inline print::Element soma(const QString& campo, print::SumScope escopo, int nivel, double esquerda, double topo,
                           double largura) {
    return cabe(print::sum(campo, escopo, nivel, esquerda, topo, largura, negrito()));
}

}  // namespace reports::estilo
