/*
 * Builds the Element values that bands hold, one builder per element kind, with every box in
 * millimetres. The four text kinds share one helper that leaves the box height at 0, while shapes
 * and images take an explicit height. Band::find and Band::setBold walk a band's elements in
 * place. Row::value reads one field of one data row and returns an empty Value when there is no
 * data or the row is out of range.
 */
#include "print/band.h"

#include "print/report.h"

namespace print {

namespace {

// Shared by label, field, sum and pageCount. The box height stays 0 here, and `text` holds a
// caption or a field name depending on `kind`.
Element textElement(ElementKind kind, const QString& text, double left, double top, double width,
                    const Font& font, Align align) {
    Element e;
    e.kind = kind;
    e.text = text;
    e.box = QRectF(left, top, width, 0);
    e.font = font;
    e.align = align;
    return e;
}

}  // namespace

Element label(const QString& text, double left, double top, double width, const Font& font, Align align) {
    return textElement(ElementKind::Label, text, left, top, width, font, align);
}

Element field(const QString& name, double left, double top, double width, const Font& font, Align align,
              Format format) {
    // A field keeps its field name in `text`, which is where layout code reads it from.
    Element e = textElement(ElementKind::Field, name, left, top, width, font, align);
    e.format = format;
    return e;
}

Element amount(const QString& name, double left, double top, double width, const Font& font) {
    // A right-aligned field in Amount format, so 1234.5 prints as 1.234,50.
    return field(name, left, top, width, font, Align::Right, Format::Amount);
}

Element sum(const QString& name, SumScope scope, int groupLevel, double left, double top, double width,
            const Font& font, Format format) {
    // Sums are always right-aligned. `scope` and `groupLevel` decide which rows are added up when
    // the band is placed.
    Element e = textElement(ElementKind::Sum, name, left, top, width, font, Align::Right);
    e.scope = scope;
    e.groupLevel = groupLevel;
    e.format = format;
    return e;
}

Element pageCount(double left, double top, double width, const Font& font, Align align) {
    // The page counter has no text of its own; what it shows comes from the page being placed.
    return textElement(ElementKind::PageCount, {}, left, top, width, font, align);
}

Element hline(double left, double top, double width, double weightPt) {
    Element e;
    e.kind = ElementKind::Line;
    // A zero-height box draws a horizontal line, `weightPt` points thick.
    e.box = QRectF(left, top, width, 0);
    e.lineWidthPt = weightPt;
    return e;
}

Element shape(double left, double top, double width, double height, QColor fill) {
    Element e;
    e.kind = ElementKind::Shape;
    e.box = QRectF(left, top, width, height);
    e.color = fill;
    return e;
}

Element image(const QImage& picture, double left, double top, double width, double height) {
    Element e;
    e.kind = ElementKind::Image;
    e.box = QRectF(left, top, width, height);
    e.image = picture;
    return e;
}

Element subReport(std::shared_ptr<Report> report, double left, double top, double width) {
    Element e;
    e.kind = ElementKind::SubReport;
    e.box = QRectF(left, top, width, 0);
    e.subReport = std::move(report);
    return e;
}

Element* Band::find(const QString& name) {
    // Returns the first element with that name. The pointer points into `elements`, so a later
    // `add` that reallocates the vector leaves it dangling.
    for (auto& e : elements)
        if (e.name == name) return &e;
    return nullptr;
}

void Band::setBold(bool bold) {
    // Only the text kinds have a font that prints, so lines, shapes, images and sub-reports are
    // left alone.
    for (auto& e : elements)
        if (e.kind == ElementKind::Label || e.kind == ElementKind::Field || e.kind == ElementKind::Sum ||
            e.kind == ElementKind::PageCount)
            e.font.bold = bold;
}

Value Row::value(const QString& field) const {
    // No data source, a negative row (such as -1) or a row past the end all give an empty Value
    // instead of reaching the data source.
    if (!data_ || row_ < 0 || row_ >= data_->rowCount()) return {};
    return data_->value(row_, field);
}

}  // namespace print
