#pragma once
// Renderers: laid-out pages painted to PDF, to PNG images and to a printer. Files are written to a
// temporary name and renamed into place; a folder that is missing or cannot be written raises
// print::Error with a Portuguese message.
#include <QImage>
#include <QString>
#include <QStringList>
#include <string>

#include "print/items.h"
#include "print/report.h"

class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace print {

// Paints one page; the painter's origin is the paper's top-left corner, `dotsPerMm` its scale.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// One page as a white image at `dpi` (preview, PNG files).
QImage pageImage(const Page& page, double dpi);

// Lays the report out and writes it as a PDF (document title = report.title). Returns the page count.
int writePdf(Report& report, const QString& path);

// The same, to an open device (standard output, a buffer); nothing is renamed.
int writePdf(Report& report, QIODevice& device);

// Lays the report out and writes one PNG per page, folder/baseName-N.png; returns their paths.
QStringList writePngs(Report& report, const QString& folder, const QString& baseName, double dpi = 150);

// Lays the report out on any paged device at `dpi` (a printer: see print/impressora.h); `failure` is
// the message raised when the device cannot be opened. Returns the page count.
int paintPages(Report& report, QPagedPaintDevice& device, double dpi, const std::string& failure);

// Raises print::Error unless the folder of `filePath` exists and is writable.
void checkOutputFolder(const QString& filePath);

}  // namespace print
