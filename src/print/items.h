#pragma once
// What laying out yields: pages of simple items in millimetres from the paper's top-left corner.
// Renderers only paint these; tests read them.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

#include "print/fonts.h"

namespace print {

enum class Align { Left, Center, Right };

struct TextItem {
    QRectF box;     // the text prints at the top of the box, aligned inside it
    QString text;   // exactly what prints (already cut or shrunk to fit)
    Font font;
    Align align = Align::Left;
};

struct LineItem {
    QPointF from, to;
    double widthPt = 0.75;
    QColor color = Qt::black;
};

struct RectItem {
    QRectF box;
    QColor fill;
};

struct ImageItem {
    QRectF box;    // the picture is centred in the box, aspect ratio kept
    QImage image;
};

using Item = std::variant<TextItem, LineItem, RectItem, ImageItem>;

struct Page {
    int number = 0;  // 1-based
    QSizeF paperMm;
    std::vector<Item> items;
};

}  // namespace print
