#pragma once
// Laying a report out into pages, in two passes: the first counts the pages and keeps the page
// sums; the second hands each page to a sink as soon as it is complete, so memory stays flat
// however long the report.
#include <functional>
#include <vector>

#include "print/items.h"
#include "print/report.h"

namespace print {

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void page(Page&& page) = 0;
};

// Runs both passes; returns the number of pages. A report without rows gives one page with
// its no-data text.
int layoutReport(Report& report, PageSink& sink);

// Both passes, every page kept (tests, preview).
std::vector<Page> layoutPages(Report& report);

// Lays a report's groups, detail and summary out without page breaks at (left, top) mm; returns
// the height taken. This is how a sub-report prints inside its band.
double layoutInline(Report& report, double left, double top, std::vector<Item>& out);

}  // namespace print
