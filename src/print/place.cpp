/*
 * Turns one band's elements into page items for the current row. placeBand walks the elements in
 * order and shifts each box by the growth of the element named in e.below. Text kinds get their
 * string from textOf and are fitted by placeText according to Fit. Numbers are shrunk but never
 * cut, and wrapping breaks over-long words through cutToWidth. The growth values come back so the
 * band's returned height covers them.
 */
#include "print/place.h"

#include <QHash>
#include <algorithm>

namespace print {

namespace {

// Added to every width limit, so a text measuring 30.004 mm still fits a 30 mm box.
constexpr double kTolerance = 0.01;  // mm: rounding of measured widths

QString textOf(const Element& e, const PlaceContext& ctx) {
    switch (e.kind) {
    case ElementKind::Label: return e.text;
    case ElementKind::Field: return formatValue(ctx.row.value(e.text), e.format);
    // Without a sum callback the sum prints as 0 in the element's format.
    case ElementKind::Sum: return formatValue(ctx.sum ? ctx.sum(e) : 0.0, e.format);
    case ElementKind::PageCount:
        // While pages is still 0, page 3 prints as "Página 3 de ?".
        return QString("Página %1 de %2").arg(ctx.page).arg(ctx.pages > 0 ? QString::number(ctx.pages) : "?");
    default: return {};
    }
}

// Greedy wrap: each paragraph is filled word by word while the line still fits. A word wider than
// the box on its own is chopped into cutToWidth pieces. An empty paragraph still yields an empty
// line.
QStringList wrapLines(const Font& font, const QString& text, double width) {
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (textWidthMm(font, candidate) <= width + kTolerance) { line = candidate; continue; }
            if (!line.isEmpty()) lines << line;
            line = word;
            while (textWidthMm(font, line) > width + kTolerance && line.size() > 1) {
                const QString head = cutToWidth(font, line, width);
                // cutToWidth returns nothing when even one character is too wide; taking at least
                // one keeps the loop advancing.
                const qsizetype n = std::max<qsizetype>(1, head.size());
                lines << line.left(n);
                line = line.mid(n);
            }
        }
        lines << line;
    }
    return lines;
}

// Returns how far the element grew below its box.
double placeText(const Element& e, const QString& raw, QRectF box, std::vector<Item>& out) {
    // Works on a copy of the font; e.font.points stays the reference for the half-size floor.
    Font font = e.font;
    QString text = raw;
    const double lh = lineHeightMm(font);
    const double designHeight = box.height();
    // A zero-height box (as label() gives) gets one line of height to draw in. designHeight keeps
    // 0 for the Wrap growth.
    if (box.height() <= 0) box.setHeight(lh);
    double width = textWidthMm(font, text);
    // A cut number would print a wrong amount: numbers shrink instead, and are never cut.
    const bool number = e.format != Format::Text && (e.kind == ElementKind::Field || e.kind == ElementKind::Sum);
    if (number && (e.fit == Fit::Clip || e.fit == Fit::Shrink)) {
        // Steps of 0.25 pt down to half the design size, e.g. 8 pt stops at 4 pt. A number still
        // too wide then prints whole past its box.
        while (width > box.width() + kTolerance && font.points > e.font.points / 2) {
            font.points -= 0.25;
            width = textWidthMm(font, text);
        }
        if (!text.isEmpty()) out.push_back(TextItem{box, text, font, e.align});
        return 0;
    }
    switch (e.fit) {
    case Fit::Clip:
        if (width > box.width() + kTolerance) text = cutToWidth(font, text, box.width());
        break;
    case Fit::Shrink:
        while (width > box.width() + kTolerance && font.points > e.font.points / 2) {
            font.points -= 0.25;
            width = textWidthMm(font, text);
        }
        if (width > box.width() + kTolerance) text = cutToWidth(font, text, box.width());
        break;
    case Fit::Grow:
        // The box widens away from its alignment: left-aligned to the right, right-aligned to the
        // left, centred by half on each side.
        if (width > box.width()) {
            const double extra = width - box.width();
            if (e.align == Align::Left) box.setWidth(width);
            else if (e.align == Align::Right) box.setLeft(box.left() - extra);
            else box.adjust(-extra / 2, 0, extra / 2, 0);
        }
        break;
    case Fit::Wrap: {
        const QStringList lines = wrapLines(font, text, box.width());
        for (int i = 0; i < lines.size(); ++i)
            out.push_back(TextItem{QRectF(box.left(), box.top() + i * lh, box.width(), lh), lines[i], font, e.align});
        // E.g. 3 lines of 3.5 mm in a 4 mm box grow 6.5 mm; empty lines still become items.
        return std::max(0.0, lines.size() * lh - designHeight);
    }
    }
    if (!text.isEmpty()) out.push_back(TextItem{box, text, font, e.align});
    return 0;
}

}  // namespace

QString cutToWidth(const Font& font, const QString& text, double widthMm) {
    qsizetype lo = 0, hi = text.size();  // lo fits, hi+1 does not
    while (lo < hi) {
        // Rounding mid up stops lo = mid from looping when hi = lo + 1.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (textWidthMm(font, text.left(mid)) <= widthMm + kTolerance) lo = mid;
        else hi = mid - 1;
    }
    return text.left(lo);
}

// Elements are placed in declaration order, so e.below only finds an element listed earlier;
// otherwise the shift is 0.
double placeBand(const Band& band, const PlaceContext& ctx, double x0, double y0, std::vector<Item>& out) {
    if (!band.visible) return 0;
    double bottom = band.height;
    QHash<QString, double> shifted;  // element name -> how far its bottom moved down
    for (const Element& e : band.elements) {
        if (!e.visible) continue;
        const double dy = e.below.isEmpty() ? 0 : shifted.value(e.below, 0);
        QRectF box = e.box.translated(x0, y0 + dy);
        double grew = 0;
        switch (e.kind) {
        case ElementKind::Label:
        case ElementKind::Field:
        case ElementKind::Sum:
        case ElementKind::PageCount:
            grew = placeText(e, textOf(e, ctx), box, out);
            break;
        case ElementKind::Line:
            out.emplace_back(std::in_place_type<LineItem>, box.topLeft(), box.bottomRight(), e.lineWidthPt, QColor(Qt::black));
            break;
        case ElementKind::Shape:
            out.emplace_back(std::in_place_type<RectItem>, box, e.color);
            break;
        case ElementKind::Image:
            if (!e.image.isNull()) out.emplace_back(std::in_place_type<ImageItem>, box, e.image);
            break;
        case ElementKind::SubReport:
            if (e.subReport && ctx.subReport)
                grew = std::max(0.0, ctx.subReport(*e.subReport, box.left(), box.top(), out) - box.height());
            break;
        }
        // Stores the accumulated shift, so a chain of stacked elements moves by all the growth
        // above it.
        if (!e.name.isEmpty()) shifted.insert(e.name, dy + grew);
        // Design extent plus growth: type taller than a tight band does not stretch it.
        bottom = std::max(bottom, box.bottom() + grew - y0);
    }
    // The height is relative to y0. E.g. a 4 mm band with a box ending at 5 mm that grew 5 mm
    // returns 10 mm.
    return bottom;
}

}  // namespace print
