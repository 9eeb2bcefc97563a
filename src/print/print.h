#pragma once
// print: the banded report engine of the statements (QtGui and PrintSupport only).
//
//   value.h   Value, DataSource, TableSource      rows the report reads
//   format.h  Format, formatAmount/Percent         display formats, Brazilian separators
//   fonts.h   Font, qfont, textWidthMm             layout font names -> bundled Debian font files
//   items.h   Page, TextItem, LineItem, ...        what laying out yields
//   band.h    Element, Band, label/field/sum/...   what a layout is made of
//   report.h  Report, Group, PageSetup, Row        a whole layout
//   layout.h  layoutReport, layoutPages            two passes into pages
//   render.h  writePdf, writePngs, printReport     pages painted to devices
//   error.h   Error                                Portuguese failures
//
// Writing a layout
// ----------------
// A layout is a function that fills a print::Report; everything is in millimetres, left from the
// left margin (6.35 mm) and top from the top of the band.
//
//   print::Report r;                      // A4 landscape, margins 6.35 mm, title "Report"
//   r.data = &source;                     // any DataSource; a row table is adapted in the report module:
//       struct MemTableSource : print::DataSource {
//           const db::MemTable& t;
//           int rowCount() const override { return int(t.size()); }
//           print::Value value(int row, const QString& f) const override {
//               const db::Value& v = t.at(size_t(row), f.toStdString());
//               if (v.isNull()) return {};
//               if (v.isNumber()) return v.asDouble();
//               return QString::fromStdString(v.asString());
//           }
//       };
//   print::Font f8;                       // "Roman 20cpi", 8 pt; bold/italic/points as the layout says
//   r.pageHeader.height = 35.983;
//   r.pageHeader.add(print::label("Receitas de Impostos", 18.785, 23.548, 241.565,
//                                 {"Roman 20cpi", 11, true}, print::Align::Center));
//   r.pageHeader.add(print::hline(18.785, 22.490, 241.565, 0.75));
//   r.pageFooter.height = 13.229;
//   r.pageFooter.add(print::pageCount(200, 2.910, 60.35));          // "Página X de Y"
//
//   print::Group& g = r.groups.emplace_back();   // outermost first
//   g.field = "QUADRO"; g.newPage = true;        // keepTogether, reprintHeader as the layout says
//   g.header.height = 12.965;
//   g.header.add(print::sum("ACUMULADO", print::SumScope::Group, 0, 230.188, 0, 30.956));
//                                                // group sums are computed ahead: fine in a header
//   r.detail.height = 3.969;
//   r.detail.add(print::field("TITULO", 19.050, 0, 137.848));
//   r.detail.add(print::amount("ACUMULADO", 230.188, 0, 30.956));  // "#,0.00;-#,0.00", null prints nothing
//   r.detail.beforePrint = [](print::Band& b, const print::Row& row) {
//       b.setBold(!row.text("TITULO").left(10).trimmed().isEmpty());
//   };
//   r.summary.height = 13.229;                   // SumScope::Report for grand totals
//
// Hooks run before each print of their band, in both passes and while a keep-together group is
// measured (then on a copy); what they change stays on the band. Name an element (e.name) to find it
// in a hook (Band::find) or to stack another under it (e.below = name: it moves down as the named
// element grows, e.g. a block under a sub-report). A sub-report is a Report with its own DataSource,
// groups, detail and summary, placed with print::subReport(...) in a band; the band grows to fit it.
// A band is as high as its design height or its lowest element, whichever is more; a text element's
// extent is its box (label() etc. give height 0: set box height where a moved text must push the band).
// Text that does not fit is cut at its box (Fit::Clip), or shrunk (Fit::Shrink), widened
// (Fit::Grow: "widens to fit") or wrapped (Fit::Wrap: the band grows).
//
// Sums: SumScope::Group (level = index in r.groups; computed over the whole group, so a header can
// show it), SumScope::Page (the detail rows of that page, known in the header too, from the first
// pass) and SumScope::Report. Page header and footer have fixed heights; the footer sits at the foot.
// A report without rows prints one page with r.noDataText. r.beforePrint runs before each pass
// (unit caption and the like).
//
// Output: print::writePdf(r, path), print::writePngs(r, folder, name), print::printReport(r, printer),
// or print::layoutPages(r) for the laid-out pages (tests, preview with print::pageImage).
// Fonts come from files, so a QGuiApplication must exist before laying out.

#include "print/band.h"
#include "print/error.h"
#include "print/fonts.h"
#include "print/format.h"
#include "print/items.h"
#include "print/layout.h"
#include "print/render.h"
#include "print/report.h"
#include "print/value.h"
