#pragma once
// A report: page set-up, page header and footer, nested groups, detail and summary bands on one
// DataSource. A report used as a sub-report uses only its groups, detail and summary.
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

#include "print/band.h"
#include "print/value.h"

namespace print {

struct PageSetup {
    QSizeF paperMm{297, 210};  // A4 landscape
    double marginMm = 6.35;    // each of the four sides
};

struct Group {
    QString field;               // breaks when this field (or an outer group's) changes
    bool newPage = false;        // each value starts on a new page
    bool keepTogether = false;   // moved whole to the next page when it does not fit but would there
    bool reprintHeader = false;  // header printed again at the top of a page the group continues on
    Band header;
    Band footer;
};

struct Report {
    PageSetup page;
    const DataSource* data = nullptr;  // not owned; no source reads as no rows
    Band pageHeader;
    Band pageFooter;
    std::vector<Group> groups;  // outermost first
    Band detail;
    Band summary;               // after the last group footer
    QString noDataText = "Não há dados para este relatório.";
    QString title = "Report";   // PDF document title and print job name
    // Runs when the report starts printing (before each of the two passes): run-time captions.
    std::function<void(Report&)> beforePrint;
    // A document made of whole reports printed one after the other, each with its own page header,
    // footer and "Página X de Y" (page numbers run on through the document). When not empty, only
    // these are laid out; they must outlive this report.
    std::vector<Report*> parts;
};

// The current row as a band sees it while it prints.
class Row {
public:
    Row(const DataSource* data, int row) : data_(data), row_(row) {}
    int index() const { return row_; }  // -1 when the report has no rows
    Value value(const QString& field) const;
    QString text(const QString& field) const { return toText(value(field)); }

private:
    const DataSource* data_;
    int row_;
};

}  // namespace print
