#pragma once
// The printer path, kept apart from render.h and written inline: only the code that prints (the
// preview window) includes it and links Qt PrintSupport, so the headless command never does.
#include <QPrinter>

#include "print/render.h"

namespace print {

// Lays the report out and sends it to the printer (job name = report.title). Returns the page count.
inline int printReport(Report& report, QPrinter& printer) {
    printer.setDocName(report.title);
    printer.setFullPage(true);
    return paintPages(report, printer, printer.resolution(),
                      "Não foi possível iniciar a impressão na impressora " + printer.printerName().toStdString() + ".");
}

}  // namespace print
