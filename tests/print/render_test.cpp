/*
 * Renders one sample report through each output path and checks the result from outside. PDFs
 * written to a path or to an open device are read back with the pdftotext, pdfinfo and pdffonts
 * command-line tools. PNG pages are loaded as images, and a QPrinter set to PDF output is painted
 * by printReport. Sample builds the shared report, and run collects a tool's output. The error
 * cases check that a bad destination throws Error, and that a run that fails part-way leaves the
 * earlier file and its folder as they were.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "helpers.h"
#include "print/impressora.h"

using namespace print;

namespace {

// Waits up to 60 seconds and returns only standard output, decoded as UTF-8. If the tool can't be
// started, the string is empty and the contains checks that follow fail.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A report with a 15 mm header, an 8 mm footer that holds the page count, and 4.5 mm detail rows.
// Each detail row draws a grey bar behind its name and amount.
struct Sample {
    TableSource rows{{"NOME", "VALOR"}};
    Report report;
    Sample(int count) {
        // Even rows get +1234.56 and odd rows get -1234.56 (i = 1 gives -1234.56), so both signs
        // of the formatted amount appear. The accented "Saúde" puts a non-ASCII character in every
        // row.
        for (int i = 0; i < count; ++i) rows.append({QString("Linha %1 Saúde").arg(i), 1234.56 * (i % 2 ? -1 : 1)});
        report.data = &rows;
        report.pageHeader.height = 15;
        report.pageHeader.add(label("Despesas com Saúde", 0, 2, 284.3, {"Roman 20cpi", 11, true}, Align::Center));
        report.pageHeader.add(label("Anexo III", 200, 8, 84.3, {"Courier New", 8}, Align::Right));
        report.pageHeader.add(label("PREFEITURA MUNICIPAL", 0, 8, 100, {"Draft 10cpi", 12, true}));
        report.pageFooter.height = 8;
        report.pageFooter.add(hline(0, 1, 284.3));
        report.pageFooter.add(label("Rodapé", 0, 2, 100));
        report.pageFooter.add(pageCount(184.3, 2, 100));
        report.detail.height = 4.5;
        report.detail.add(shape(0, 0.265, 284.3, 3.969, QColor(233, 233, 233)));
        report.detail.add(field("NOME", 0, 0.5, 100));
        report.detail.add(amount("VALOR", 200, 0.5, 30));
    }
};

}  // namespace

// Fifty rows fill two pages, so the footer must print both page counts. The amounts are expected
// in Brazilian grouping, with 1234.56 shown as 1.234,56.
TEST(Render, PdfHasTheTextsPagesTitleAndEmbeddedFonts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Report.pdf");
    Sample s(50);
    // writePdf returns the number of pages it wrote.
    EXPECT_EQ(writePdf(s.report, path), 2);
    const QString text = run("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(text.contains("Despesas com Saúde"));
    EXPECT_TRUE(text.contains("Linha 49 Saúde"));
    EXPECT_TRUE(text.contains("1.234,56"));
    EXPECT_TRUE(text.contains("-1.234,56"));
    EXPECT_TRUE(text.contains("Página 1 de 2"));
    EXPECT_TRUE(text.contains("Página 2 de 2"));
    const QString info = run("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Report"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2")));
    // A4 landscape is about 841.89 by 595.28 points, so the pattern accepts either 841 or 842 for
    // the width.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d*)? x 595(\\.\\d*)? pts"))) << info.toStdString();
    const QString fonts = run("pdffonts", {path});
    EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts.toStdString();
    // pdffonts prints two header lines before its table, hence mid(2). Every other non-blank line
    // must show its encoding followed by "yes" in the embedded column.
    for (const QString& line : fonts.split('\n').mid(2)) {
        if (line.trimmed().isEmpty()) continue;
        EXPECT_TRUE(line.contains(QRegularExpression("(Identity-H|WinAnsi|Custom|Builtin)\\s+yes\\b")))
            << "font not embedded: " << line.toStdString();
    }
    // Nothing but the report is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Report.pdf"});
}

// Three rows fit one page. The buffer must hold a complete PDF, from the %PDF- header to the %%EOF
// marker.
TEST(Render, PdfToAnOpenDevice) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Sample s(3);
    EXPECT_EQ(writePdf(s.report, buffer), 1);
    EXPECT_TRUE(buffer.data().startsWith("%PDF-"));
    EXPECT_TRUE(buffer.data().trimmed().endsWith("%%EOF"));
}

// Three bad destinations must throw Error: a missing folder, a path under a plain file, and a
// missing folder for writePngs. Only the first case also checks the Portuguese message text.
TEST(Render, MissingOrUnusableFolderIsAPortugueseError) {
    QTemporaryDir dir;
    Sample s(3);
    try {
        writePdf(s.report, dir.filePath("nao/existe/Report.pdf"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("A pasta de destino não existe"), std::string::npos) << e.what();
    }
    QFile plain(dir.filePath("arquivo"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_THROW(writePdf(s.report, dir.filePath("arquivo/Report.pdf")), Error);
    EXPECT_THROW(writePngs(s.report, dir.filePath("nao"), "pagina"), Error);
}

// The second report throws from beforePrint at row 150, in the middle of the run. The exception
// must reach the caller as std::runtime_error, the earlier file must stay byte for byte the same,
// and no other file may be left in the folder.
TEST(Render, AFailedRunLeavesThePreviousFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Report.pdf");
    Sample good(3);
    writePdf(good.report, path);
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    Sample bad(200);
    bad.report.detail.beforePrint = [](Band&, const Row& row) {
        if (row.index() == 150) throw std::runtime_error("falha no meio");
    };
    EXPECT_THROW(writePdf(bad.report, path), std::runtime_error);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Report.pdf"});
}

// At 60 dpi the page is 297 / 25.4 × 60 ≈ 701.6, rounded to 702 pixels wide, and 210 / 25.4 × 60 ≈
// 496.1, rounded to 496 pixels high. Page files are numbered from 1, as prefix-N.png.
TEST(Render, OnePngPerPageAtTheAskedResolution) {
    QTemporaryDir dir;
    Sample s(50);
    const QStringList files = writePngs(s.report, dir.path(), "pagina", 60);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[1].endsWith("pagina-2.png"));
    QImage img(files[0]);
    EXPECT_EQ(img.width(), qRound(297 / 25.4 * 60));
    EXPECT_EQ(img.height(), qRound(210 / 25.4 * 60));
    // Something dark was painted where the title is, nothing in the margin.
    auto darkIn = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 128) return true;
        return false;
    };
    // At 60 dpi, 250 px is about 105.8 mm from the left edge and 18 px is about 7.6 mm from the
    // top, which is inside the centered title. The band checked next is the top 10 px, about 4.2
    // mm, which must stay blank.
    EXPECT_TRUE(darkIn(QRect(250, 18, 200, 12)));
    EXPECT_FALSE(darkIn(QRect(0, 0, img.width(), 10)));
}

// printReport paints onto a caller's printer and names the document "Report". Because the printer
// writes a PDF here, pdftotext can read back what was painted.
TEST(Render, PrinterPathPaintsTheSamePages) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impresso.pdf"));
    Sample s(50);
    EXPECT_EQ(printReport(s.report, printer), 2);
    EXPECT_EQ(printer.docName(), "Report");
    const QString text = run("pdftotext", {"-layout", dir.filePath("impresso.pdf"), "-"});
    EXPECT_TRUE(text.contains("Página 2 de 2"));
    EXPECT_TRUE(text.contains("Linha 0 Saúde"));
}

TEST(Render, LayoutFontsKeepThePrinterWidths) {
    // 20 characters per inch at 8 pt, 10 per inch at 12 pt, Courier metrics for Courier New.
    EXPECT_NEAR(textWidthMm({"Roman 20cpi", 8}, QString(20, 'M')), 25.4, 0.3);
    // "1.234.567,89" has 12 characters, so 12 × 25.4 / 20 = 15.24 mm. Digits and punctuation share
    // one advance.
    EXPECT_NEAR(textWidthMm({"Roman 20cpi", 8}, "1.234.567,89"), 12 * 25.4 / 20, 0.3);
    EXPECT_NEAR(textWidthMm({"Draft 10cpi", 12, true}, QString(10, 'a')), 25.4, 0.3);
    // Ten characters × 0.6 em × 8 pt = 48 pt, which is about 16.93 mm.
    EXPECT_NEAR(textWidthMm({"Courier New", 8}, QString(10, 'x')), 10 * 0.6 * 8 * 25.4 / 72, 0.05);
    // Known families map to metric substitutes, and an unknown family falls back to DejaVu Sans.
    EXPECT_EQ(qfont({"Arial", 10}).family(), "Liberation Sans");
    EXPECT_EQ(qfont({"Fonte Desconhecida", 10}).family(), "DejaVu Sans");
}

// Positions in the PDF are the layout's millimetres: leading blanks of an indented row are kept
// at 20 characters per inch, and a right-aligned amount ends at its box's right edge.
TEST(Render, PdfWordsSitWhereTheLayoutPutThem) {
    QTemporaryDir dir;
    TableSource rows({"TITULO"});
    rows.append({QString("           recuo")});
    Report r;
    r.data = &rows;
    r.detail.height = 5;
    r.detail.add(field("TITULO", 10, 0, 100));
    r.detail.add(label("1.234,56", 100, 0, 30, {}, Align::Right));
    const QString path = dir.filePath("pos.pdf");
    writePdf(r, path);
    const QString xml = run("pdftotext", {"-bbox", path, "-"});
    auto xMinMax = [&](const QString& word) {
        // Takes the first word element whose text is exactly `word`, and reads its xMin and xMax
        // attributes.
        const auto m = QRegularExpression("xMin=\"([\\d.]+)\"[^>]*xMax=\"([\\d.]+)\"[^>]*>" + QRegularExpression::escape(word) + "<")
                           .match(xml);
        EXPECT_TRUE(m.hasMatch()) << word.toStdString();
        // pdftotext reports points, and × 25.4 / 72 turns them into millimetres.
        return std::pair{m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
    };
    // Eleven leading blanks at 20 per inch add 13.97 mm, so "recuo" starts at 6.35 + 10 + 13.97 =
    // 30.32 mm on the page.
    EXPECT_NEAR(xMinMax("recuo").first, 6.35 + 10 + 11 * 25.4 / 20, 0.2);
    // The label box spans 100 to 130 mm, so with right alignment its text ends at 6.35 + 130 =
    // 136.35 mm.
    EXPECT_NEAR(xMinMax("1.234,56").second, 6.35 + 130, 0.2);
}
