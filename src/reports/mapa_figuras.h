#pragma once
// Which figure of the row tables prints where: the statement is laid out three times more with
// every non-empty amount replaced by a number that names its cell (m = 1 to N, numbered column by
// column, each column's rows in table order; then m + N + 1; then m squared), so the text item found
// at a point of a page names the cell printed there in the first two layouts. Bands keep their
// heights whatever their amounts print, so the positions are those of the real pages.
//
// A total that the report adds over several rows of one column prints, for k rows, the sum of their
// numbers in the first layout and k (N + 1) more in the second, which gives k and the first row of
// the run; the third layout confirms it (of all sets of k numbers with that sum, a run of
// consecutive ones alone has the smallest sum of squares). A total made some other way names
// nothing.
#include <optional>
#include <vector>

#include <QPointF>
#include <QRectF>

#include "print/items.h"
#include "reports/relatorio_quadro.h"
#include "statements/origem_valor.h"

namespace reports {

class MapaFiguras {
public:
    MapaFiguras(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, const Entidade& entidade);

    struct Figura {
        int pagina;  // 0-based
        QRectF caixa;  // millimetres, as the text item's box
        statements::Celula celula;  // a total: its table and column, row 0
        std::vector<statements::Celula> parcelas;  // a total: the cells it adds; else empty
    };
    const std::vector<Figura>& figuras() const { return figuras_; }

    // The figure printed at a point of a page (millimetres from the paper's corner), if any.
    const Figura* figuraEm(int pagina, QPointF mm) const;
    // The cell printed there (none for a total).
    std::optional<statements::Celula> celulaEm(int pagina, QPointF mm) const;

private:
    std::vector<Figura> figuras_;
};

}  // namespace reports
