#pragma once
// Placing one band: its elements evaluated for the current row and turned into page items.
#include <functional>
#include <vector>

#include "print/band.h"
#include "print/report.h"

namespace print {

struct PlaceContext {
    Row row{nullptr, -1};
    int page = 1;
    int pages = 0;  // 0 while the first pass counts them
    std::function<double(const Element&)> sum;
    // Lays a sub-report out at (left, top) in mm on the page; returns its height.
    std::function<double(Report&, double left, double top, std::vector<Item>& out)> subReport;
};

// Appends the band's items at (x0, y0) mm on the page and returns the height it takes (0 when hidden).
double placeBand(const Band& band, const PlaceContext& ctx, double x0, double y0, std::vector<Item>& out);

// The longest start of `text` that fits `widthMm`.
QString cutToWidth(const Font& font, const QString& text, double widthMm);

}  // namespace print
