#pragma once
// Which figure of the row tables prints where: the statement is laid out twice more with every
// non-empty amount replaced by a number that names its cell (1 to N, then N + 1 higher), so the
// text item found at a point of a page names the cell printed there in both layouts. Bands keep
// their heights whatever their amounts print, so the positions are those of the real pages; a
// total of several rows differs by more than N + 1 between the two and names no cell.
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
        statements::Celula celula;
    };
    const std::vector<Figura>& figuras() const { return figuras_; }

    // The figure printed at a point of a page (millimetres from the paper's corner), if any.
    std::optional<statements::Celula> celulaEm(int pagina, QPointF mm) const;

private:
    std::vector<Figura> figuras_;
};

}  // namespace reports
