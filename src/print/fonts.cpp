/*
 * Turns the font names a layout uses into registered Qt fonts and measures text in millimetres
 * without depending on any device. A fixed table matches layout names case-insensitively to a
 * family and a stretch, and unmatched names fall back to one family. loadFonts registers every
 * font file exactly once and throws print::Error if any file fails. qfont always calls it first,
 * so any later measurement or painting finds the families. Measurements go through metrics cached
 * per Font at a fixed pixel scale and are then converted to millimetres.
 */
#include "print/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <memory>
#include <vector>
#include <mutex>

#include "print/error.h"

namespace print {

namespace {

// One row of the name table: the name the layout uses, the family inside the files, and a QFont
// stretch.
struct Mapping {
    const char* layoutName;
    const char* family;  // family name inside the files
    int stretch;         // QFont stretch, 100 = as designed
};

constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Searched in order with a case-insensitive comparison, so "arial" and "ARIAL" both map to
// Liberation Sans.
const Mapping kMappings[] = {
    {"Roman 20cpi", "Liberation Mono", 75},
    {"Draft 10cpi", "Liberation Mono", 100},
    {"Courier New", "Liberation Mono", 100},
    {"Arial", "Liberation Sans", 100},
    {"Times New Roman", "Liberation Serif", 100},
};
// Returned for any layout name that matches no row of the table.
const Mapping kFallback = {"", "DejaVu Sans", 100};

// The regular, bold, italic and bold-italic files of each mapped family; every one must register
// or loadFonts throws.
const char* const kFiles[] = {
    "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
    "LiberationMono-BoldItalic.ttf", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
    "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf", "LiberationSerif-Regular.ttf",
    "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf",
};
const char* const kDejaVuFiles[] = {
    "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf",
};

const Mapping& mappingOf(const QString& name) {
    for (const auto& m : kMappings)
        if (name.compare(QLatin1String(m.layoutName), Qt::CaseInsensitive) == 0) return m;
    return kFallback;
}

void addFile(const QString& path) {
    // addApplicationFont returns -1 when the file cannot be loaded, and that turns into a
    // print::Error naming the path.
    if (QFontDatabase::addApplicationFont(path) < 0)
        throw Error("Não foi possível carregar a fonte de impressão " + path.toStdString() +
                    " (instale os pacotes fonts-liberation e fonts-dejavu).");
}

// Measuring at 20 "pixels" per point, unhinted, gives widths that do not depend on a device.
constexpr double kMeasureScale = 20;

QFont measuringFont(const Font& font) {
    QFont f = qfont(font);
    // Rounds to the nearest whole pixel, with at least 1: 8 pt gives 160 px and 0.01 pt gives 1.
    f.setPixelSize(std::max(1, int(font.points * kMeasureScale + 0.5)));
    return f;
}

// Metrics per font, kept: a report uses a handful of fonts.
const QFontMetricsF& metricsOf(const Font& font) {
    // Searched linearly with Font::operator==. Each QFontMetricsF lives on the heap, so references
    // already handed out stay valid when emplace_back reallocates the vector.
    static std::vector<std::pair<Font, std::unique_ptr<QFontMetricsF>>> cache;
    for (const auto& [f, m] : cache)
        if (f == font) return *m;
    cache.emplace_back(font, std::make_unique<QFontMetricsF>(measuringFont(font)));
    return *cache.back().second;
}

}  // namespace

void loadFonts() {
    static std::once_flag once;
    // If addFile throws, std::call_once does not mark the flag as done, so the next call tries to
    // register the files again.
    std::call_once(once, [] {
        for (auto file : kFiles) addFile(QString(kLiberation) + file);
        for (auto file : kDejaVuFiles) addFile(QString(kDejaVu) + file);
    });
}

QFont qfont(const Font& font) {
    // Registering the files first makes sure the family named below resolves to the registered
    // files.
    loadFonts();
    const Mapping& m = mappingOf(font.name);
    QFont f(QString::fromLatin1(m.family));
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStretch(m.stretch);
    // No hinting, no kerning and no font merging, so painted glyphs advance exactly as measured
    // and missing glyphs are not borrowed from another family.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferMatch | QFont::NoFontMerging));
    return f;
}

double textWidthMm(const Font& font, const QString& text) {
    // Dividing the pixel advance by 20 gives points, and ×25.4/72 gives millimetres: an advance of
    // 1600 px is 80 pt, about 28.22 mm.
    return metricsOf(font).horizontalAdvance(text) / kMeasureScale * 25.4 / 72.0;
}

double lineHeightMm(const Font& font) {
    return metricsOf(font).height() / kMeasureScale * 25.4 / 72.0;
}

}  // namespace print
