#pragma once
// The printer fonts the layouts name, mapped in one place to font files from Debian
// (fonts-liberation, fonts-dejavu) with widths as close as we can get:
//   "Roman 20cpi"     -> Liberation Mono condensed to 75 % (0.45 em = 20 characters per inch at 8 pt)
//   "Draft 10cpi"     -> Liberation Mono (0.6 em = 10 characters per inch at 12 pt)
//   "Courier New"     -> Liberation Mono (same metrics)
//   "Arial"           -> Liberation Sans (same metrics)
//   "Times New Roman" -> Liberation Serif (same metrics)
//   anything else     -> DejaVu Sans
// The files are registered with the application (QFontDatabase::addApplicationFont), so PDFs
// embed them and no system font configuration changes what prints.
#include <QFont>
#include <QString>

namespace print {

struct Font {
    QString name = "Roman 20cpi";  // as the layout names it
    double points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Registers the font files once; needs a QGuiApplication. Throws print::Error when a mapped
// file is missing (the fonts-liberation / fonts-dejavu packages).
void loadFonts();

// The Qt font that paints `font` (point size set; loads the files on first use).
QFont qfont(const Font& font);

// Width and line height in millimetres, independent of any device.
double textWidthMm(const Font& font, const QString& text);
double lineHeightMm(const Font& font);

}  // namespace print
