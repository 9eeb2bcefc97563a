/*
 * Lays a report out into pages of items. Flow walks the data rows once: it opens and closes groups
 * where group field values change, places detail bands, and breaks pages when a band does not fit,
 * keeping headers with their first rows. layoutReport runs two Flows. The first sends pages to a
 * sink that drops them and records the page count and each page's field sums in PassInfo. The
 * second reads that record, so page counters and page sums are final on every page as it is handed
 * over. A report made of parts lays out each part in turn, and sub-reports use an inline Flow with
 * no pages.
 */
#include "print/layout.h"

#include <QHash>
#include <limits>

#include "print/place.h"

namespace print {

namespace {

// What the first pass leaves for the second.
struct PassInfo {
    // Number of pages the first pass produced.
    int pages = 0;
    std::vector<QHash<QString, double>> pageSums;  // per page: field -> sum of its detail rows
};

// Adds each page-scoped sum's field name once, so the running page totals are kept only for fields
// something prints.
void collectPageSumFields(const Band& band, QStringList& fields) {
    for (const auto& e : band.elements)
        if (e.kind == ElementKind::Sum && e.scope == SumScope::Page && !fields.contains(e.text))
            fields << e.text;
}

// One layout pass. Its members track the current page, the y position, the open groups and the sum
// caches; a Flow is used once and then dropped.
class Flow {
public:
    // Paged: pages go to `sink`. `known` is the first pass's result (null in the first pass),
    // `record` receives it.
    Flow(Report& report, PageSink* sink, const PassInfo* known, PassInfo* record)
        : r_(report), sink_(sink), known_(known), record_(record) {
        // init runs before the position is set; the paged layout starts at the left margin.
        init();
        x0_ = r_.page.marginMm;
    }
    // Inline (sub-report): no pages, items appended to `out`.
    Flow(Report& report, double left, double top, std::vector<Item>& out)
        : r_(report), inlineOut_(&out) {
        init();
        x0_ = left;
        y_ = top;
        // An unlimited bottom, together with paged() being false, means an inline layout never
        // breaks.
        bodyBottom_ = std::numeric_limits<double>::max();
    }

    void runPaged() {
        // The report-level hook runs once per pass, so twice for each layoutReport.
        if (r_.beforePrint) r_.beforePrint(r_);
        if (rows_ == 0) {
            noDataPage();
            return;
        }
        // The first page's header sees row 0.
        current_ = 0;
        startPage();
        body();
        endPage();
    }

    double runInline() {
        const double top = y_;
        // An inline report without rows takes no height and prints no no-data text.
        if (rows_ > 0) body();
        return y_ - top;
    }

private:
    Report& r_;
    PageSink* sink_ = nullptr;
    const PassInfo* known_ = nullptr;
    PassInfo* record_ = nullptr;
    std::vector<Item>* inlineOut_ = nullptr;

    int rows_ = 0;
    int current_ = -1;  // row the page header and reprinted headers see
    double x0_ = 0, y_ = 0, bodyTop_ = 0, bodyBottom_ = 0, footerTop_ = 0;
    int pageNo_ = 0;
    bool pageHasBody_ = false;
    // While true, sumOf returns 0, so measuring heights never fills the sum caches.
    bool measuring_ = false;
    Page page_;
    int activeGroups_ = 0;  // groups open at this point, outermost first
    // Row range [start, end) of each group currently open, and a per-level sum cache that is
    // cleared whenever that level opens.
    std::vector<int> groupStart_, groupEnd_;
    std::vector<QHash<QString, double>> groupSums_;
    QHash<QString, double> reportSums_;
    QStringList pageSumFields_;
    // Running totals of the current page's detail rows, cleared when the page ends.
    QHash<QString, double> pageRun_;

    void init() {
        // With no data source the report has zero rows and gets the no-data page.
        rows_ = r_.data ? r_.data->rowCount() : 0;
        const size_t g = r_.groups.size();
        groupStart_.assign(g, 0);
        groupEnd_.assign(g, 0);
        groupSums_.assign(g, {});
        for (const Band* b : {&r_.pageHeader, &r_.pageFooter, &r_.detail, &r_.summary})
            collectPageSumFields(*b, pageSumFields_);
        for (const auto& grp : r_.groups) {
            collectPageSumFields(grp.header, pageSumFields_);
            collectPageSumFields(grp.footer, pageSumFields_);
        }
    }

    bool paged() const { return inlineOut_ == nullptr; }
    std::vector<Item>& out() { return paged() ? page_.items : *inlineOut_; }
    Value at(int row, const QString& field) const { return r_.data->value(row, field); }

    // ---- sums ----

    double sumRows(const QString& field, int from, int to) const {
        double s = 0;
        for (int i = from; i < to; ++i) s += toNumber(at(i, field));
        return s;
    }

    double sumOf(const Element& e) {
        // Returns 0 when measuring or when there are no rows, so at() is never called on missing
        // rows.
        if (measuring_ || rows_ == 0) return 0;
        switch (e.scope) {
        case SumScope::Report:
            // Report totals are summed over all rows once per Flow and then served from the cache.
            if (!reportSums_.contains(e.text)) reportSums_.insert(e.text, sumRows(e.text, 0, rows_));
            return reportSums_.value(e.text);
        case SumScope::Page:
            // In the second pass the first pass's total for this page is used, so a header above
            // the detail can show the whole page's sum. Otherwise the value is the running total
            // of the rows placed so far.
            if (paged() && known_ && pageNo_ - 1 < int(known_->pageSums.size()))
                return known_->pageSums[size_t(pageNo_ - 1)].value(e.text);
            return pageRun_.value(e.text);
        case SumScope::Group: {
            // Without groups, a group sum covers the whole report.
            if (r_.groups.empty()) return sumRows(e.text, 0, rows_);
            // Out-of-range levels are clamped: groupLevel 5 with two groups reads level 1.
            const size_t level = size_t(std::clamp(e.groupLevel, 0, int(r_.groups.size()) - 1));
            auto& cache = groupSums_[level];
            if (!cache.contains(e.text))  // computed ahead over the whole group
                cache.insert(e.text, sumRows(e.text, groupStart_[level], groupEnd_[level]));
            return cache.value(e.text);
        }
        }
        return 0;
    }

    // ---- placing bands ----

    PlaceContext context(int row) {
        // The page is at least 1, since it is read before the first startPage. The page count is 0
        // in the first pass, where it is not yet known.
        PlaceContext c;
        c.row = Row(r_.data, row);
        c.page = std::max(1, pageNo_);
        c.pages = known_ ? known_->pages : 0;
        c.sum = [this](const Element& e) { return sumOf(e); };
        // Sub-report elements are laid out by an inline Flow of their own.
        c.subReport = [](Report& sub, double left, double top, std::vector<Item>& o) {
            return layoutInline(sub, left, top, o);
        };
        return c;
    }

    static void runHook(Band& band, int row, const DataSource* data) {
        if (band.beforePrint) band.beforePrint(band, Row(data, row));
    }

    // Height the band would take for `row`, on a copy, so hooks and sums are not disturbed.
    double measure(const Band& band, int row) {
        // The hook runs on a copy, so changes it makes during measuring never reach the real band.
        Band copy = band;
        runHook(copy, row, r_.data);
        std::vector<Item> scratch;
        const bool was = measuring_;
        measuring_ = true;
        // Only the height is wanted, so the band is placed at y = 0 into scratch items that are
        // thrown away.
        const double h = placeBand(copy, context(row), x0_, 0, scratch);
        measuring_ = was;
        return h;
    }

    // Runs the band's hook, then places it, moving to a new page first when it does not fit.
    void place(Band& band, int row) {
        // The hook runs before the visibility check, so a hook can hide the band for this row.
        runHook(band, row, r_.data);
        if (!band.visible) return;
        std::vector<Item> items;
        double h = placeBand(band, context(row), x0_, y_, items);
        // An invisible band, or one with no height and no items, leaves the position unchanged.
        if (h <= 0 && items.empty()) return;
        // Breaks only if the page already has body content. A band taller than the whole body
        // therefore prints on a fresh page and overflows instead of breaking forever. The 1e-6 mm
        // tolerance absorbs rounding.
        if (paged() && pageHasBody_ && y_ + h > bodyBottom_ + 1e-6) {
            breakPage();
            items.clear();
            // Placed again at the new page's y with a fresh context, so page numbers and page sums
            // match the new page.
            h = placeBand(band, context(row), x0_, y_, items);
        }
        auto& o = out();
        o.insert(o.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        y_ += h;
        pageHasBody_ = true;
    }

    double room() const { return bodyBottom_ - y_; }
    double bodyHeight() const { return bodyBottom_ - bodyTop_; }

    // ---- pages ----

    void startPage() {
        ++pageNo_;
        // A new page reuses the paper size and clears the item list.
        page_ = Page{pageNo_, r_.page.paperMm, {}};
        const double m = r_.page.marginMm;
        y_ = m;
        runHook(r_.pageHeader, current_, r_.data);
        // The page header goes straight onto the page, without a fit check.
        y_ += placeBand(r_.pageHeader, context(current_), x0_, y_, page_.items);
        bodyTop_ = y_;
        // The footer's design height is reserved at the bottom: paper 297 mm, margin 10, footer 15
        // gives a footer top of 282 − 15 = 272 mm.
        footerTop_ = r_.page.paperMm.height() - m - (r_.pageFooter.visible ? r_.pageFooter.height : 0);
        bodyBottom_ = footerTop_;
        pageHasBody_ = false;
    }

    void endPage() {
        runHook(r_.pageFooter, current_, r_.data);
        // The footer is placed at its reserved top whatever the body reached.
        placeBand(r_.pageFooter, context(current_), x0_, footerTop_, page_.items);
        if (record_) {
            // Only the first pass records, appending this page's running totals by page index for
            // the second pass to read.
            record_->pageSums.push_back(pageRun_);
            record_->pages = pageNo_;
        }
        pageRun_.clear();
        // The finished page is moved to the sink, so the Flow holds one page at a time.
        if (sink_) sink_->page(std::move(page_));
        page_ = Page{};
    }

    // A new page in the middle of the body: the open groups that ask for it show their header again.
    void breakPage() {
        endPage();
        startPage();
        // Only the groups already open, outermost first, may reprint. A header's hook and values
        // see that group's first row.
        for (int g = 0; g < activeGroups_; ++g) {
            Group& grp = r_.groups[size_t(g)];
            if (!grp.reprintHeader) continue;
            runHook(grp.header, groupStart_[size_t(g)], r_.data);
            std::vector<Item> items;
            y_ += placeBand(grp.header, context(groupStart_[size_t(g)]), x0_, y_, items);
            page_.items.insert(page_.items.end(), std::make_move_iterator(items.begin()),
                               std::make_move_iterator(items.end()));
        }
        pageHasBody_ = false;  // a reprinted header alone does not make a page worth leaving
    }

    // One page with the no-data text centred 20 mm below the top margin in Arial 10 pt. It records
    // one page with empty sums so that both passes agree.
    void noDataPage() {
        pageNo_ = 1;
        page_ = Page{1, r_.page.paperMm, {}};
        const double m = r_.page.marginMm;
        Font font;
        font.name = "Arial";
        font.points = 10;
        const double width = r_.page.paperMm.width() - 2 * m;
        page_.items.push_back(TextItem{QRectF(m, m + 20, width, lineHeightMm(font)), r_.noDataText, font, Align::Center});
        if (record_) {
            record_->pages = 1;
            record_->pageSums.push_back({});
        }
        if (sink_) sink_->page(std::move(page_));
    }

    // ---- groups ----

    bool sameGroup(int level, int a, int b) const {
        // Compares every outer level's field as well, so an inner group always ends where an outer
        // one does.
        for (int g = 0; g <= level; ++g)
            if (at(a, r_.groups[size_t(g)].field) != at(b, r_.groups[size_t(g)].field)) return false;
        return true;
    }

    int scanEnd(int level, int from) const {
        // One past the last row of the run: values A, A, B starting at row 0 give 2.
        int end = from + 1;
        while (end < rows_ && sameGroup(level, from, end)) ++end;
        return end;
    }

    // Height of group `level` starting at `from`, stopping once it exceeds `limit`.
    double measureGroup(int level, int from, double limit) {
        // Adds up the headers, details and footers the group would print, row by row, as body()
        // would place them. `ends` tracks where each inner group ends, so headers are counted only
        // on the rows that open them. The loop stops once the height passes `limit`.
        const int groups = int(r_.groups.size());
        std::vector<int> ends(size_t(groups), 0);
        const int end = scanEnd(level, from);
        double h = 0;
        for (int row = from; row < end && h <= limit; ++row) {
            int first = level;
            while (first < groups && row > from && row < ends[size_t(first)]) ++first;
            for (int g = first; g < groups; ++g) {
                ends[size_t(g)] = g == level ? end : scanEnd(g, row);
                h += measure(r_.groups[size_t(g)].header, row);
            }
            h += measure(r_.detail, row);
            // Footers are counted innermost first, for each group whose last row this is.
            for (int g = groups - 1; g >= level; --g)
                if (row + 1 == ends[size_t(g)]) h += measure(r_.groups[size_t(g)].footer, row);
        }
        return h;
    }

    // activeGroups_ = g during the checks below, so a break here reprints only the outer groups'
    // headers.
    void openGroup(int g, int row) {
        Group& grp = r_.groups[size_t(g)];
        groupStart_[size_t(g)] = row;
        groupEnd_[size_t(g)] = scanEnd(g, row);
        groupSums_[size_t(g)].clear();
        activeGroups_ = g;
        if (paged()) {
            if (grp.newPage && pageHasBody_) breakPage();
            // Moves the group to a new page only if it does not fit in the room left but would fit
            // on an empty body: with 40 mm left, a 250 mm body and a 60 mm group, it breaks.
            // Groups taller than a body flow normally.
            if (grp.keepTogether && pageHasBody_) {
                const double h = measureGroup(g, row, bodyHeight());
                if (h > room() && h <= bodyHeight()) breakPage();
            }
            // A header never stays alone at the foot of a page: it needs its inner headers and first line.
            if (pageHasBody_) {
                // The height needed is the detail row plus this header and every inner header that
                // opens on the same row.
                double h = measure(r_.detail, row);
                for (size_t i = size_t(g); i < r_.groups.size(); ++i) h += measure(r_.groups[i].header, row);
                if (h > room()) breakPage();
            }
        }
        place(grp.header, row);
        // Counted as open only after its header is placed.
        activeGroups_ = g + 1;
    }

    void closeGroup(int g, int lastRow) {
        // This group counts as open while its footer is placed, so a page break before the footer
        // reprints this group's header too.
        activeGroups_ = g + 1;
        place(r_.groups[size_t(g)].footer, lastRow);
        activeGroups_ = g;
    }

    void body() {
        const int groups = int(r_.groups.size());
        for (int row = 0; row < rows_; ++row) {
            current_ = row;
            // Finds the outermost group whose range ends at this row. On row 0 every group opens;
            // if none ends here, `level` stays at `groups` and nothing closes or opens.
            int level = groups;  // outermost group that breaks here
            for (int g = 0; g < groups; ++g)
                if (row == 0 || row >= groupEnd_[size_t(g)]) { level = g; break; }
            if (row > 0)
                for (int g = groups - 1; g >= level; --g) closeGroup(g, row - 1);
            for (int g = level; g < groups; ++g) openGroup(g, row);
            place(r_.detail, row);
            // Rows are added to the page totals after the detail is placed, so each row counts on
            // the page where its detail printed, even after a break.
            for (const auto& f : pageSumFields_) pageRun_[f] += toNumber(at(row, f));
        }
        // At the end every group closes, innermost first, and the summary sees the last row.
        for (int g = groups - 1; g >= 0; --g) closeGroup(g, rows_ - 1);
        activeGroups_ = 0;
        place(r_.summary, rows_ - 1);
    }
};

// Drops every page; the first pass only needs what Flow records.
class CountingSink : public PageSink {
public:
    void page(Page&&) override {}
};

class CollectingSink : public PageSink {
public:
    std::vector<Page> pages;
    void page(Page&& p) override { pages.push_back(std::move(p)); }
};

}  // namespace

int layoutReport(Report& report, PageSink& sink) {
    // Each part runs its own two passes, so its page counters and page sums stay part-local. Only
    // Page::number is shifted by the pages of the parts before it, and the total is returned.
    if (!report.parts.empty()) {
        // Each part counts its own pages; the document numbers them on.
        struct RunOn : PageSink {
            PageSink* target = nullptr;
            int before = 0;
            void page(Page&& p) override {
                p.number += before;
                target->page(std::move(p));
            }
        } runOn;
        runOn.target = &sink;
        for (Report* part : report.parts) runOn.before += layoutReport(*part, runOn);
        return runOn.before;
    }
    PassInfo info;
    {
        CountingSink counter;
        // The first pass runs with no known information and fills `info`.
        Flow(report, &counter, nullptr, &info).runPaged();
    }
    // The second pass reads `info` and records nothing.
    Flow(report, &sink, &info, nullptr).runPaged();
    return info.pages;
}

std::vector<Page> layoutPages(Report& report) {
    CollectingSink sink;
    layoutReport(report, sink);
    // Every page is kept in memory, unlike a sink that writes pages as they come.
    return std::move(sink.pages);
}

double layoutInline(Report& report, double left, double top, std::vector<Item>& out) {
    // The height taken is where the inline Flow's y ended minus `top`.
    return Flow(report, left, top, out).runInline();
}

}  // namespace print
