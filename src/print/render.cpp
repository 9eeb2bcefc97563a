/*
 * Paints laid-out pages onto Qt devices. Each output builds a PageSink and lets layoutReport feed
 * it one page at a time. PaintingSink draws on a shared QPainter and starts a device page before
 * every page but the first, while writePngs' sink saves each page as its own image. Coordinates
 * stay in millimetres until paintPage multiplies them by dots per millimetre. Files go through
 * QSaveFile after checkOutputFolder and are committed only when all was written, so a thrown Error
 * leaves any existing file untouched.
 */
#include "print/render.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>

#include "print/error.h"
#include "print/layout.h"

namespace print {

namespace {

// Turns line widths in points into millimetres before scaling to dots.
constexpr double kMmPerPt = 25.4 / 72.0;

QRectF scaled(const QRectF& r, double k) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); }

Qt::Alignment qtAlign(Align a) {
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

// QPageSize takes portrait sizes, so 297 × 210 paper is given as 210 × 297 with Landscape
// orientation. Margins are zero because items are placed from the paper's corner.
QPageLayout pageLayout(const QSizeF& paperMm) {
    const bool landscape = paperMm.width() > paperMm.height();
    const QSizeF portrait = landscape ? paperMm.transposed() : paperMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}


// The folder check comes first, so a missing or read-only folder gets its own message instead of
// the generic open error.
void openOrThrow(QSaveFile& file) {
    checkOutputFolder(file.fileName());
    if (!file.open(QIODevice::WriteOnly))
        throw Error("Não foi possível gravar o arquivo " + file.fileName().toStdString() + ": " +
                    file.errorString().toStdString());
}

void commitOrThrow(QSaveFile& file) {
    if (!file.commit())
        throw Error("Não foi possível gravar o arquivo " + file.fileName().toStdString() + ": " +
                    file.errorString().toStdString());
}

// Paints each page as it comes, so only one page lives in memory at a time.
class PaintingSink : public PageSink {
public:
    PaintingSink(QPainter& painter, double dotsPerMm, std::function<void()> newPage)
        : painter_(painter), dotsPerMm_(dotsPerMm), newPage_(std::move(newPage)) {}
    void page(Page&& p) override {
        // The device already has a page when painting begins, so a new one is requested only from
        // the second page on.
        if (count_++ > 0) newPage_();
        paintPage(painter_, p, dotsPerMm_);
    }

private:
    QPainter& painter_;
    double dotsPerMm_;
    std::function<void()> newPage_;
    int count_ = 0;
};

}  // namespace

void paintPage(QPainter& painter, const Page& page, double k) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Item& item : page.items) {
        if (auto t = std::get_if<TextItem>(&item)) {
            painter.setPen(Qt::black);
            painter.setFont(qfont(t->font));
            // TextDontClip lets overflowing or unshrunk text print whole; single-line and top
            // alignment match the one-line boxes of the layout.
            painter.drawText(scaled(t->box, k), int(qtAlign(t->align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
                             t->text);
        } else if (auto l = std::get_if<LineItem>(&item)) {
            QPen pen(l->color);
            // E.g. 0.75 pt at 1200 dpi (about 47.24 dots/mm) gives a pen about 12.5 dots wide;
            // flat caps end it exactly at its endpoints.
            pen.setWidthF(l->widthPt * kMmPerPt * k);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(l->from * k, l->to * k);
        } else if (auto r = std::get_if<RectItem>(&item)) {
            painter.fillRect(scaled(r->box, k), r->fill);
        } else if (auto im = std::get_if<ImageItem>(&item)) {
            const QRectF box = scaled(im->box, k);
            // The image keeps its aspect ratio and is centred in its box.
            QSizeF size = QSizeF(im->image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), size);
            target.moveCenter(box.center());
            painter.drawImage(target, im->image);
        }
    }
    painter.restore();
}

QImage pageImage(const Page& page, double dpi) {
    const double k = dpi / 25.4;
    // Paper size times dots per mm, at least 1 pixel. A4 landscape at 150 dpi gives 1754 × 1240.
    QImage img(qMax(1, qRound(page.paperMm.width() * k)), qMax(1, qRound(page.paperMm.height() * k)), QImage::Format_RGB32);
    // Stores the resolution in the image, so saved PNGs carry it.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter painter(&img);
    paintPage(painter, page, k);
    return img;
}

// Uses the absolute folder, so a bare file name is checked against the current directory.
void checkOutputFolder(const QString& filePath) {
    const QFileInfo info(filePath);
    const QString folder = info.absolutePath();
    const QFileInfo dir(folder);
    if (!dir.exists() || !dir.isDir())
        throw Error("A pasta de destino não existe: " + QDir::toNativeSeparators(folder).toStdString());
    if (!dir.isWritable())
        throw Error("Sem permissão para gravar na pasta " + QDir::toNativeSeparators(folder).toStdString());
}

int writePdf(Report& report, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setTitle(report.title);
    writer.setCreator("SaudeTavrex2015");
    // The sink's scale is read back from the writer, so it follows whatever resolution the writer
    // reports.
    writer.setResolution(1200);
    writer.setPageLayout(pageLayout(report.page.paperMm));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error("Não foi possível gerar o PDF.");
    PaintingSink sink(painter, writer.resolution() / 25.4, [&writer] { writer.newPage(); });
    // Layout and painting run together: each page is painted as the sink receives it.
    const int pages = layoutReport(report, sink);
    painter.end();
    return pages;
}

int writePdf(Report& report, const QString& path) {
    QSaveFile file(path);
    openOrThrow(file);
    const int pages = writePdf(report, static_cast<QIODevice&>(file));
    // Reached only if layout and painting succeeded; an exception before it leaves the uncommitted
    // file discarded.
    commitOrThrow(file);
    return pages;
}

QStringList writePngs(Report& report, const QString& folder, const QString& baseName, double dpi) {
    // A path inside the folder is passed so that the folder itself is what gets checked.
    checkOutputFolder(QDir(folder).filePath(baseName));
    struct PngSink : PageSink {
        QString folder, base;
        double dpi;
        QStringList paths;
        void page(Page&& p) override {
            // E.g. base "quadro", page 3 gives quadro-3.png in the folder.
            const QString path = QDir(folder).filePath(QString("%1-%2.png").arg(base).arg(p.number));
            QSaveFile file(path);
            openOrThrow(file);
            if (!pageImage(p, dpi).save(&file, "PNG"))
                throw Error("Não foi possível gravar a imagem " + path.toStdString() + ".");
            commitOrThrow(file);
            paths << path;
        }
    } sink;
    sink.folder = folder;
    sink.base = baseName;
    sink.dpi = dpi;
    layoutReport(report, sink);
    return sink.paths;
}

int paintPages(Report& report, QPagedPaintDevice& device, double dpi, const std::string& failure) {
    device.setPageLayout(pageLayout(report.page.paperMm));
    QPainter painter;
    if (!painter.begin(&device)) throw Error(failure);
    // The scale is dpi / 25.4 device units per millimetre, so dpi should be the device's own
    // resolution.
    PaintingSink sink(painter, dpi / 25.4, [&device] { device.newPage(); });
    const int pages = layoutReport(report, sink);
    painter.end();
    return pages;
}

}  // namespace print
