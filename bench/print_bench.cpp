// Report engine benchmark: a synthetic Quadro-3-like report (five nested groups with sums computed
// ahead, shaded detail lines, page frame with "Página X de Y") laid out and written to PDF.
// Prints pages per second and peak memory. Usage: print_bench [rows] [output.pdf]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "print/print.h"

using namespace print;

namespace {

// CPU seconds of this process: steadier than wall time on a shared machine.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Adds user and system time; the two microsecond fields are summed before the division, so a
    // carry past one second is still counted.
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void fill(TableSource& t, int rows) {
    const char* funcoes[] = {"301 - Atenção Básica", "302 - Assistência Hospitalar", "303 - Suporte Profilático",
                             "304 - Vigilância Sanitária", "305 - Vigilância Epidemiológica"};
    for (int i = 0; i < rows; ++i) {
        // The first half of the rows get QUADRO 1 and the rest 2: with 5000 rows, i=2499 gives
        // 4998/5000=0 and i=2500 gives 1.
        const int quadro = 1 + (i * 2) / rows;
        // SUBFUNCAO changes every 400 rows, FONGRUPO every 60 and VINCODIGO every 20, so the
        // nested groups break often and at every level.
        const int sub = (i / 400) % 5;
        const int fonte = (i / 60) % 4;
        const int vin = (i / 20) % 3;
        // Gives varied but repeatable amounts: i=1 gives 1000 + 7919/7, about 2131.29. The other
        // four amounts are fixed multiples of it.
        const double v = 1000.0 + (i * 7919 % 100000) / 7.0;
        // The values must follow the column order passed to TableSource in main, or fields and
        // sums read the wrong columns.
        t.append({double(quadro), QString("DESPESAS COM SAÚDE - LINHA %1").arg(quadro), QString::number(301 + sub),
                  QString(funcoes[sub]), QString("0%1").arg(fonte + 1), QString("Fonte de recurso %1").arg(fonte + 1),
                  QString::number(vin + 1), QString("00%1").arg(vin + 1), QString("Vínculo %1").arg(vin + 1),
                  QString("3.3.90.%1").arg(30 + i % 9, 2, 10, QChar('0')), QString("Material de consumo e serviços %1").arg(i),
                  v, v * 1.1, v * 0.9, v * 0.8, v * 0.75});
    }
}

// The report keeps a pointer to the data, so the source must outlive the report.
Report quadro3Like(const DataSource& data) {
    const Font f8, b8{"Roman 20cpi", 8, true};
    Report r;
    r.data = &data;
    Band& h = r.pageHeader;
    h.height = 43.127;
    h.add(label("PREFEITURA MUNICIPAL DE EXEMPLO", 42.069, 4.2, 150, {"Draft 10cpi", 12, true})).fit = Fit::Grow;
    h.add(label("Rua Principal, 100 - Centro", 42.069, 10.3, 150)).fit = Fit::Grow;
    h.add(label("Anexo III", 180, 10.3, 98.6, {"Courier New", 8}, Align::Right));
    h.add(label("Período: 01/01/2018  até  31/12/2018", 225, 16.4, 53.4, {"Roman 20cpi", 9}, Align::Right));
    h.add(hline(5.292, 23.0, 273.315));
    h.add(label("Despesas com Saúde", 5.292, 24.1, 273.315, {"Roman 20cpi", 11, true}, Align::Center));
    h.add(label("R$ 1", 5.292, 24.1, 273.315, f8, Align::Right));
    h.add(hline(5.292, 34.1, 273.315));
    const char* heads[] = {"Inicial", "Atualizada", "Empenhada", "Liquidada", "Paga"};
    const double rights[] = {190.8, 212.2, 233.6, 255.9, 277.5};
    for (int i = 0; i < 5; ++i) h.add(label(heads[i], rights[i] - 20.3, 38.6, 20.3, b8, Align::Right));
    h.add(hline(5.292, 42.8, 273.315));
    r.pageFooter.height = 17.727;
    r.pageFooter.add(hline(5.292, 6.879, 273.315));
    r.pageFooter.add(label("Despesas com Saúde  -  (Layout de acordo com Quadro 3 - TAVREX)", 5.292, 7.938, 180));
    r.pageFooter.add(pageCount(200, 8.202, 78.6));

    const char* amounts[] = {"INICIAL", "ATUALIZADO", "EMPENHADO", "LIQUIDADO", "PAGO"};
    const double lefts[] = {170.4, 191.8, 213.3, 235.5, 257.2};
    // One entry per grouping level: the field whose change breaks the group, plus the optional
    // code and name fields of its header with their positions.
    struct Level { const char* field; const char* code; double codeAt; const char* name; double nameAt, nameWidth; };
    const Level levels[] = {{"QUADRO", nullptr, 0, "TITULO", 5.3, 163.2},
                            {"SUBFUNCAO", "SUBFUNCAO", 12.4, "FUNCAONOME", 21.2, 147.4},
                            {"FONGRUPO", "FONGRUPO", 20.6, "FONGRUPODESC", 28.3, 140.2},
                            {"VINGRUPO", nullptr, 0, nullptr, 0, 0},
                            {"VINCODIGO", "VINCODIGO", 36.8, "VINCODIGONOME", 45.5, 139.4}};
    for (int g = 0; g < 5; ++g) {
        Group& grp = r.groups.emplace_back();
        grp.field = levels[g].field;
        // Only the outermost group, QUADRO, starts a new page.
        grp.newPage = g == 0;
        // The VINGRUPO level still breaks groups but prints no header band.
        if (!levels[g].name) continue;  // empty header and footer
        grp.header.height = 4.498;
        if (levels[g].code) grp.header.add(field(levels[g].code, levels[g].codeAt, 0, 8, b8));
        grp.header.add(field(levels[g].name, levels[g].nameAt, 0, levels[g].nameWidth, b8));
        // Each header shows group g's total of every amount above that group's detail lines.
        for (int i = 0; i < 5; ++i) grp.header.add(sum(amounts[i], SumScope::Group, g, lefts[i], 0, 20.3, b8));
    }
    r.detail.height = 4.498;
    r.detail.add(shape(5.3, 0.265, 273.3, 3.969, QColor(233, 233, 233))).name = "ppShape2";
    r.detail.add(field("SUBFUNCAO", 12.4, 0.4, 7.7));
    r.detail.add(field("FONGRUPO", 20.6, 0.4, 5.8));
    r.detail.add(field("VINCODIGO", 36.8, 0.4, 7.7));
    r.detail.add(field("CATEC", 46.0, 0.4, 18.3));
    r.detail.add(label("-", 64.3, 0.4, 1.1));
    r.detail.add(field("NOME", 65.9, 0.4, 103.5));
    for (int i = 0; i < 5; ++i) r.detail.add(amount(amounts[i], lefts[i], 0.4, 20.3));
    // Flips the shape's visibility on every detail line, so the grey shading falls on alternate
    // lines; it finds the shape by the name given when it was added.
    r.detail.beforePrint = [](Band& b, const Row&) { b.find("ppShape2")->visible = !b.find("ppShape2")->visible; };
    r.summary.height = 13.229;
    r.summary.add(hline(5.292, 1, 273.315));
    r.summary.add(label("TOTAL:", 5.3, 2, 20, b8));
    // Report-scope sums cover every row, giving the grand totals.
    for (int i = 0; i < 5; ++i) r.summary.add(sum(amounts[i], SumScope::Report, 0, lefts[i], 2, 20.3, b8));
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform so the bench runs without a display, while a platform
    // the user already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // std::atoi gives 0 for text that is not a number, so the report then has no rows; the default
    // is 5000.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 5000;
    // The temporary directory and the default PDF inside it are removed when the program ends, so
    // a PDF is kept only when its path is given.
    QTemporaryDir dir;
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("bench.pdf");

    TableSource data({"QUADRO", "TITULO", "SUBFUNCAO", "FUNCAONOME", "FONGRUPO", "FONGRUPODESC", "VINGRUPO",
                      "VINCODIGO", "VINCODIGONOME", "CATEC", "NOME", "INICIAL", "ATUALIZADO", "EMPENHADO",
                      "LIQUIDADO", "PAGO"});
    fill(data, rows);
    // Fonts are loaded before the baseline, so their memory counts in the base figure and not in
    // what the report adds.
    loadFonts();
    // ru_maxrss is a high-water mark that never falls, so the later difference is how far layout
    // and writing raise the peak.
    const long baseKb = peakKb();

    Report report = quadro3Like(data);
    // The sink drops every page, so this first run times layout alone.
    struct Discard : PageSink { void page(Page&&) override {} } discard;
    QElapsedTimer t;
    t.start();
    double cpu = cpuSeconds();
    const int laidOut = layoutReport(report, discard);
    std::printf("layout only (two passes, nothing painted): %d pages, %.2f s wall, %.2f s CPU\n", laidOut,
                t.elapsed() / 1000.0, cpuSeconds() - cpu);
    t.restart();
    cpu = cpuSeconds();
    // writePdf lays the report out again and paints it, so comparing this time with the
    // layout-only time gives roughly the cost of painting and writing.
    const int pages = writePdf(report, out);
    const double secs = t.elapsed() / 1000.0, cpuSecs = cpuSeconds() - cpu;
    std::printf("rows %d, pages %d, layout + PDF: %.2f s wall, %.2f s CPU, %.1f pages/s (CPU)\n", rows, pages, secs,
                cpuSecs, pages / cpuSecs);
    std::printf("peak memory %ld KB (before the report %ld KB, report adds %ld KB)\n", peakKb(), baseKb,
                peakKb() - baseKb);
    return 0;
}
