#pragma once
// Bands and the elements on them. Element positions are millimetres: left from the left margin,
// top from the top of the band.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "print/format.h"
#include "print/items.h"

namespace print {

struct Report;
class Row;

// What text that does not fit its box does.
enum class Fit {
    Clip,    // cut at the box's right edge (never spills over a neighbour)
    Shrink,  // smaller type until it fits (down to half size, then cut)
    Grow,    // the box widens to the text (on its open side); for captions with room beside them
    Wrap,    // broken into lines; the band grows downwards
};

enum class SumScope { Group, Page, Report };

enum class ElementKind { Label, Field, Sum, PageCount, Line, Shape, Image, SubReport };

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;      // for hooks (Band::find) and for `below`
    QRectF box;        // lines: from top-left to bottom-right of the box (height 0: horizontal)
    QString text;      // Label: the caption; Field and Sum: the field name
    Font font;
    Align align = Align::Left;
    Fit fit = Fit::Clip;
    Format format = Format::Text;
    SumScope scope = SumScope::Group;
    int groupLevel = 0;  // Sum over a group: index of the group in Report::groups
    bool visible = true;
    double lineWidthPt = 0.75;
    QColor color = QColor(233, 233, 233);  // Shape fill
    QImage image;
    std::shared_ptr<Report> subReport;  // printed in full inside the box's width; the band grows
    QString below;  // name of an element above: moves down as far as that element grows
};

// Element builders, in millimetres.
Element label(const QString& text, double left, double top, double width, const Font& font = {},
              Align align = Align::Left);
Element field(const QString& field, double left, double top, double width, const Font& font = {},
              Align align = Align::Left, Format format = Format::Text);
Element amount(const QString& field, double left, double top, double width, const Font& font = {});
Element sum(const QString& field, SumScope scope, int groupLevel, double left, double top, double width,
            const Font& font = {}, Format format = Format::Amount);
// "Página X de Y", right-aligned unless told.
Element pageCount(double left, double top, double width, const Font& font = {}, Align align = Align::Right);
Element hline(double left, double top, double width, double weightPt = 0.75);
Element shape(double left, double top, double width, double height, QColor fill);
Element image(const QImage& picture, double left, double top, double width, double height);
Element subReport(std::shared_ptr<Report> report, double left, double top, double width);

// Runs before a band prints (in both passes, and again when a header is reprinted); may change
// the band's elements and visibility. Changes stay on the band, as in the layouts' event handlers.
using BeforePrint = std::function<void(struct Band& band, const Row& row)>;

struct Band {
    double height = 0;     // design height; a band grows when an element grows, never shrinks
    bool visible = true;
    std::vector<Element> elements;
    BeforePrint beforePrint;

    Element& add(Element e) { elements.push_back(std::move(e)); return elements.back(); }
    Element* find(const QString& name);
    void setBold(bool bold);  // every text element of the band
    bool empty() const { return height <= 0 && elements.empty(); }
};

}  // namespace print
