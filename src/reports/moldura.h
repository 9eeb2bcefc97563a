#pragma once
// The page frame the four statements share: A4 landscape, margins 6.35 mm, the entity block with
// the logo, the title block with the unit, and the footer with the layout caption and page count.
#include <QString>

#include "print/report.h"
#include "reports/relatorio_quadro.h"

namespace reports {

// What differs from one statement to the next (millimetres).
struct Moldura {
    QString anexo;            // "Anexo I"
    QString titulo;           // TITULO
    QString rodape;           // ppLabelVersao before the version suffix
    double esquerda = 0;      // layout left edge
    double largura = 0;       // layout width
    double alturaCabecalho = 0;
    double linhaFechamento = 0;  // closing line of the title block
    double alturaRodape = 0;
    double linhaRodape = 0, legendaRodape = 0, paginasRodape = 0;

    double direita() const { return esquerda + largura; }
};

// Quadros 1, 2, 3 and 5; std::invalid_argument otherwise.
const Moldura& molduraDoQuadro(int quadro);

// Names of the frame's elements (Band::find), as the report modules name them.
inline const QString kPeriodo = "ppPeriodo";
inline const QString kTitulo = "TITULO";
inline const QString kUnidade = "ppUnidade";
inline const QString kLabelVersao = "ppLabelVersao";

// Sets page, title and the page header and footer bands of `r` (their heights included).
// The unit label is set when the report starts printing (the page header's before-print), from
// textos.grUnidIndex.
void aplicaMoldura(print::Report& r, const Moldura& m, const Entidade& entidade, const TextosRelatorio& textos);

}  // namespace reports
