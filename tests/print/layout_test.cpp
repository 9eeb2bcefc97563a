/*
 * Tests layoutPages, which turns a Report of bands, groups and elements bound to a data source
 * into pages of positioned text, rectangle and image items, measured in millimetres from the page
 * edge. Most tests start from framed(), add groups, hooks or sub-reports, lay out, then locate
 * items with the helpers to check page breaks, band stacking, precomputed sums, fit rules and
 * hooks. The constants assume a 210 mm tall page with 6.35 mm margins; 284.3 mm of width plus two
 * margins makes 297.
 */
#include <gtest/gtest.h>

#include "helpers.h"

using namespace print;
using testprint::findAll;
using testprint::texts;

namespace {

// Rows: GRP (text), SUB (text), NAME (text), VAL (number or null).
struct Rows {
    // The column names are fixed here; add passes its values in the same order.
    TableSource source{{"GRP", "SUB", "NAME", "VAL"}};
    void add(const QString& grp, const QString& sub, const QString& name, Value val) {
        source.append({grp, sub, name, val});
    }
};

// A page frame: 20 mm header with a title, 10 mm footer with the page count.
Report framed(const DataSource& data) {
    Report r;
    r.data = &data;
    r.pageHeader.height = 20;
    // Element positions are relative to their band; the layout adds the 6.35 mm margin, as the box
    // checks below show.
    r.pageHeader.add(label("TITULO DO RELATÓRIO", 0, 5, 284.3, {"Roman 20cpi", 11, true}, Align::Center));
    r.pageFooter.height = 10;
    r.pageFooter.add(hline(0, 1, 284.3));
    r.pageFooter.add(pageCount(200, 2, 84.3));
    r.detail.height = 5;
    r.detail.add(field("NAME", 10, 0, 100));
    // The amount box spans 200 to 230 mm, so its right edge lands at 236.35 on the page.
    r.detail.add(amount("VAL", 200, 0, 30));
    return r;
}

constexpr double kTop = 6.35 + 20;                 // first body line
constexpr double kBottom = 210 - 6.35 - 10;        // footer top
// (193.65 - 26.35) / 5 = 33.46, truncated to 33 detail lines.
const int kLinesPerPage = int((kBottom - kTop) / 5);  // 33

}  // namespace

TEST(Layout, EveryPageHasItsFrameAndTheTotalPageCount) {
    Rows rows;
    for (int i = 0; i < 70; ++i) rows.add("A", "x", QString("linha %1").arg(i), double(i));
    Report r = framed(rows.source);
    const auto pages = layoutPages(r);
    ASSERT_EQ(kLinesPerPage, 33);
    ASSERT_EQ(pages.size(), 3u);  // 33 + 33 + 4
    for (const auto& p : pages) {
        EXPECT_TRUE(texts(p).contains("TITULO DO RELATÓRIO"));
        // Page 1 must already show "de 3", a total known only once every page has been placed.
        EXPECT_TRUE(texts(p).contains(QString("Página %1 de 3").arg(p.number))) << texts(p).join("|").toStdString();
    }
    const auto first = findAll(pages, "linha 0");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].page, 1);
    EXPECT_NEAR(first[0].item.box.top(), kTop, 1e-9);
    EXPECT_NEAR(first[0].item.box.left(), 6.35 + 10, 1e-9);
    // Row 33 is the 34th line, so it opens page 2 at the body top.
    const auto moved = findAll(pages, "linha 33");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].page, 2);
    EXPECT_NEAR(moved[0].item.box.top(), kTop, 1e-9);
    // Amounts right-aligned in their box with the display format.
    const auto amount = findAll(pages, "69,00");
    ASSERT_EQ(amount.size(), 1u);
    EXPECT_EQ(amount[0].item.align, Align::Right);
    EXPECT_NEAR(amount[0].item.box.right(), 6.35 + 230, 1e-9);
}

TEST(Layout, NullAmountPrintsNothingAndZeroPrintsZero) {
    Rows rows;
    rows.add("A", "x", "titulo", Value{});
    rows.add("A", "x", "zero", 0.0);
    Report r = framed(rows.source);
    const auto pages = layoutPages(r);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(findAll(pages, "0,00").size(), 1u);
    // A null amount emits no item at all, not even an empty text item.
    EXPECT_FALSE(texts(pages[0]).contains(""));
}

TEST(Layout, ReportHookSetsRunTimeCaptionsBeforeTheFirstPage) {
    Rows rows;
    rows.add("1", "-", "x", 1.0);
    Report r = framed(rows.source);
    r.pageHeader.add(label("", 250, 12, 34.3, {}, Align::Right)).name = "ppUnidade";
    int unitIndex = 1;
    // The hook runs on every layoutPages call before the first page, so changing unitIndex between
    // calls changes the caption.
    r.beforePrint = [&unitIndex](Report& rep) { rep.pageHeader.find("ppUnidade")->text = unitIndex ? "R$ 1000" : "R$ 1"; };
    EXPECT_EQ(findAll(layoutPages(r), "R$ 1000").size(), 1u);
    unitIndex = 0;  // a reprint keeps following the module's unit
    EXPECT_EQ(findAll(layoutPages(r), "R$ 1").size(), 1u);
}

TEST(Layout, NoRowsGivesOnePageWithTheNoDataText) {
    Rows rows;
    Report r = framed(rows.source);
    r.groups.push_back({"GRP", true, false, false, {}, {}});
    const auto pages = layoutPages(r);
    ASSERT_EQ(pages.size(), 1u);
    // With no rows, the page holds only the no-data text: no page header, footer or group bands.
    EXPECT_EQ(texts(pages[0]), QStringList{r.noDataText});
    Report none;  // no source at all
    // A report whose data pointer is null still yields one page.
    EXPECT_EQ(layoutPages(none).size(), 1u);
}

TEST(Layout, GroupSumsAreComputedAheadAndEachGroupStartsAPage) {
    Rows rows;
    rows.add("1", "a", "r1", 10.0);
    rows.add("1", "a", "r2", 20.5);
    // The null VAL adds nothing, so subgroup b sums to 1.000,00 and the report total is 10 + 20.5
    // + 1000 - 3 = 1027.5.
    rows.add("1", "b", "r3", Value{});  // null counts as nothing
    rows.add("1", "b", "r4", 1000.0);
    rows.add("2", "a", "r5", -3.0);
    Report r = framed(rows.source);
    Group& outer = r.groups.emplace_back();
    outer.field = "GRP";
    outer.newPage = true;
    outer.header.height = 6;
    outer.header.add(field("GRP", 0, 0, 20, {"Roman 20cpi", 8, true}));
    outer.header.add(sum("VAL", SumScope::Group, 0, 200, 0, 30));
    Group& inner = r.groups.emplace_back();
    inner.field = "SUB";
    inner.header.height = 5;
    inner.header.add(sum("VAL", SumScope::Group, 1, 200, 0, 30));
    inner.footer.height = 5;
    inner.footer.add(label("fim sub", 0, 0, 30));
    r.summary.height = 8;
    r.summary.add(label("TOTAL:", 0, 1, 30));
    r.summary.add(sum("VAL", SumScope::Report, 0, 200, 1, 30));

    const auto pages = layoutPages(r);
    // outer.newPage puts group 2 on a page of its own.
    ASSERT_EQ(pages.size(), 2u);
    // Page 1: group 1 (1.030,50) with subgroups a (30,50) and b (1.000,00), all sums above their rows.
    EXPECT_EQ(texts(pages[0]), (QStringList{"TITULO DO RELATÓRIO", "1", "1.030,50", "30,50", "r1", "10,00", "r2",
                                            "20,50", "fim sub", "1.000,00", "r3", "r4", "1.000,00", "fim sub",
                                            "Página 1 de 2"}));
    EXPECT_EQ(texts(pages[1]), (QStringList{"TITULO DO RELATÓRIO", "2", "-3,00", "-3,00", "r5", "-3,00", "fim sub",
                                            "TOTAL:", "1.027,50", "Página 2 de 2"}));
    // The inner header sits under the outer one, the first row under both.
    EXPECT_NEAR(findAll(pages, "r5")[0].item.box.top(), kTop + 6 + 5, 1e-9);
}

TEST(Layout, ZeroHeightBandsTakeNoSpace) {
    Rows rows;
    rows.add("1", "a", "r1", 1.0);
    rows.add("1", "b", "r2", 2.0);
    Report r = framed(rows.source);
    // These groups have no bands, so breaking on them adds no height and r2 sits right under r1.
    r.groups.emplace_back().field = "GRP";
    r.groups.emplace_back().field = "SUB";
    const auto pages = layoutPages(r);
    EXPECT_NEAR(findAll(pages, "r1")[0].item.box.top(), kTop, 1e-9);
    EXPECT_NEAR(findAll(pages, "r2")[0].item.box.top(), kTop + 5, 1e-9);
}

TEST(Layout, ContinuationPagesRepeatOnlyTheHeadersThatAskForIt) {
    Rows rows;
    for (int i = 0; i < 60; ++i) rows.add("G", "S", QString("r%1").arg(i), 1.0);
    for (bool reprint : {true, false}) {
        Report r = framed(rows.source);
        Group& g = r.groups.emplace_back();
        g.field = "GRP";
        g.reprintHeader = reprint;
        g.header.height = 10;
        g.header.add(label("CABECALHO", 0, 0, 50));
        g.header.add(sum("VAL", SumScope::Group, 0, 200, 0, 30));
        const auto pages = layoutPages(r);
        ASSERT_EQ(pages.size(), 2u);
        const auto heads = findAll(pages, "CABECALHO");
        ASSERT_EQ(heads.size(), reprint ? 2u : 1u);
        if (reprint) {
            EXPECT_EQ(heads[1].page, 2);
            EXPECT_NEAR(heads[1].item.box.top(), kTop, 1e-9);
            // The reprinted header shows the sum of the whole group, not just the rows left for
            // page 2.
            EXPECT_EQ(findAll(pages, "60,00").size(), 2u);  // the whole group's sum again
        }
        // The first row on page 2 sits under the reprinted header, if any.
        const int lines1 = int((kBottom - kTop - 10) / 5);
        const auto next = findAll(pages, QString("r%1").arg(lines1));
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].page, 2);
        EXPECT_NEAR(next[0].item.box.top(), kTop + (reprint ? 10 : 0), 1e-9);
    }
}

TEST(Layout, KeepTogetherMovesAGroupThatFitsOnAFreshPage) {
    Rows rows;
    // Group A uses 26 of the 33 lines, leaving 7; group B needs 13 lines, so with keepTogether all
    // of it moves to page 2, while without it header B and b0 to b5 stay on page 1.
    for (int i = 0; i < 25; ++i) rows.add("A", "-", QString("a%1").arg(i), 1.0);
    for (int i = 0; i < 12; ++i) rows.add("B", "-", QString("b%1").arg(i), 1.0);  // 12 lines + header
    // Group C needs 41 lines, more than a page, so it starts in the 20 lines left after B on page
    // 2.
    for (int i = 0; i < 40; ++i) rows.add("C", "-", QString("c%1").arg(i), 1.0);  // longer than a page
    for (bool keep : {true, false}) {
        Report r = framed(rows.source);
        Group& g = r.groups.emplace_back();
        g.field = "GRP";
        g.keepTogether = keep;
        g.header.height = 5;
        g.header.add(field("GRP", 0, 0, 20));
        const auto pages = layoutPages(r);
        const auto b0 = findAll(pages, "b0"), b11 = findAll(pages, "b11");
        if (keep) {
            EXPECT_EQ(b0[0].page, 2);
            EXPECT_EQ(b11[0].page, 2);
            EXPECT_EQ(findAll(pages, "B")[0].page, 2);
            // A group longer than a page is not pushed off a page with room: it starts right away.
            EXPECT_EQ(findAll(pages, "C")[0].page, 2);
        } else {
            EXPECT_EQ(b0[0].page, 1);
            EXPECT_EQ(b11[0].page, 2);
        }
    }
}

TEST(Layout, AGroupHeaderNeverEndsAPage) {
    Rows rows;
    for (int i = 0; i < 32; ++i) rows.add("A", "-", QString("a%1").arg(i), 1.0);
    rows.add("B", "-", "b0", 1.0);
    Report r = framed(rows.source);
    Group& g = r.groups.emplace_back();
    g.field = "GRP";
    g.header.height = 5;
    g.header.add(field("GRP", 0, 0, 20));
    // Page 1 holds header A + 32 rows = 33 lines: header B would be the last line alone.
    const auto pages = layoutPages(r);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(findAll(pages, "B")[0].page, 2);
    EXPECT_EQ(findAll(pages, "b0")[0].page, 2);
}

TEST(Layout, BeforePrintHooksSwitchBoldAndAlternateShading) {
    Rows rows;
    rows.add("1", "-", "TOTAL DE RECEITAS", 5.0);
    rows.add("1", "-", "           Detalhe", 2.0);
    rows.add("1", "-", "       Titulo", 3.0);
    for (int i = 0; i < 80; ++i) rows.add("1", "-", QString("           d%1").arg(i), 1.0);
    Report r = framed(rows.source);
    // The shade is inserted first, so it becomes elements[0] and is drawn beneath the texts;
    // naming it lets the hook find it.
    r.detail.elements.insert(r.detail.elements.begin(), shape(0, 0.265, 273.3, 3.969, QColor(233, 233, 233)));
    r.detail.elements.front().name = "sombra";
    r.detail.beforePrint = [](Band& band, const Row& row) {
        // "           Detalhe" has 11 leading blanks, so its first 10 characters are blank and it
        // prints plain; "       Titulo" has 7, so "Tit" falls within the 10 and it prints bold.
        band.setBold(!row.text("NAME").left(10).trimmed().isEmpty());
        // Each call flips the visibility left by the previous row, so shading alternates only
        // because the band keeps its state between rows.
        band.find("sombra")->visible = !band.find("sombra")->visible;
    };
    const auto pages = layoutPages(r);
    EXPECT_TRUE(findAll(pages, "TOTAL DE RECEITAS")[0].item.font.bold);
    EXPECT_TRUE(findAll(pages, "5,00")[0].item.font.bold);
    EXPECT_FALSE(findAll(pages, "           Detalhe")[0].item.font.bold);
    EXPECT_FALSE(findAll(pages, "2,00")[0].item.font.bold);
    EXPECT_TRUE(findAll(pages, "       Titulo")[0].item.font.bold);
    // Shading alternates line by line, across the page break.
    std::vector<bool> shaded;
    // For each page, the shade tops are collected first; then each NAME text in the body (left
    // edge under 20 mm) counts as shaded when a shade starts 0.265 mm below its top, the offset
    // given to the shape.
    for (const auto& p : pages) {
        std::vector<double> shades;
        for (const auto& i : p.items)
            if (auto rect = std::get_if<RectItem>(&i)) shades.push_back(rect->box.top());
        for (const auto& i : p.items)
            if (auto t = std::get_if<TextItem>(&i); t && t->box.left() < 20 && t->box.top() >= kTop - 1e-9 &&
                                                    t->box.top() < kBottom)
                shaded.push_back(std::any_of(shades.begin(), shades.end(),
                                             [&](double y) { return std::abs(y - t->box.top() - 0.265) < 1e-6; }));
    }
    // 3 named rows plus 80 generated ones.
    ASSERT_EQ(shaded.size(), 83u);
    for (size_t i = 1; i < shaded.size(); ++i) EXPECT_NE(shaded[i], shaded[i - 1]) << i;
}

TEST(Layout, TextThatDoesNotFitFollowsItsFitRule) {
    Rows rows;
    const QString longText = "UMA DESCRICAO MUITO LONGA QUE NAO CABE NA SUA CAIXA DE VINTE MILIMETROS";
    rows.add("1", "-", longText, 1.0);
    Report r = framed(rows.source);
    r.detail.elements.clear();
    r.detail.height = 5;
    r.detail.add(field("NAME", 0, 0, 20));  // clip
    r.detail.add(field("NAME", 30, 0, 20)).fit = Fit::Shrink;
    r.detail.add(field("NAME", 60, 0, 20)).fit = Fit::Grow;
    r.detail.add(field("NAME", 150, 0, 40)).fit = Fit::Wrap;
    r.detail.add(label("depois", 150, 4, 40)).below = "";
    const auto pages = layoutPages(r);
    std::vector<TextItem> items;
    for (const auto& i : pages[0].items)
        if (auto t = std::get_if<TextItem>(&i); t && t->box.top() >= kTop - 1e-9 && t->box.top() < kBottom) items.push_back(*t);
    // The body-range filter drops the page title and footer, so items follow the detail's element
    // order.
    ASSERT_GE(items.size(), 5u);
    // Clip: a start of the text that fits the box.
    EXPECT_TRUE(longText.startsWith(items[0].text));
    EXPECT_LT(items[0].text.size(), longText.size());
    EXPECT_LE(textWidthMm(items[0].font, items[0].text), 20.01);
    EXPECT_GT(textWidthMm(items[0].font, longText.left(items[0].text.size() + 1)), 20);
    // Shrink: smaller type, down to half, then cut.
    EXPECT_LT(items[1].font.points, 8);
    EXPECT_GE(items[1].font.points, 4);
    EXPECT_LE(textWidthMm(items[1].font, items[1].text), 20.01);
    // Grow: the whole text, the box widened to the right.
    EXPECT_EQ(items[2].text, longText);
    EXPECT_NEAR(items[2].box.left(), 6.35 + 60, 1e-9);
    EXPECT_NEAR(items[2].box.width(), textWidthMm(items[2].font, longText), 1e-6);
    // Wrap: several lines, the band grows, the next page line sits under them.
    int wrapped = 0;
    // The "depois" label shares the wrap column's left edge, so it is excluded from the count.
    for (const auto& t : items) wrapped += (std::abs(t.box.left() - (6.35 + 150)) < 1e-9 && t.text != "depois");
    EXPECT_GE(wrapped, 2);
}

TEST(Layout, WrappedTextAndGrowingBandsPushFollowingLinesDown) {
    Rows rows;
    rows.add("1", "-", "palavra palavra palavra palavra palavra palavra palavra palavra", 1.0);
    rows.add("1", "-", "curta", 2.0);
    Report r = framed(rows.source);
    r.detail.elements[0].fit = Fit::Wrap;
    // Narrowing NAME to 25 mm forces the long row onto several lines.
    r.detail.elements[0].box.setWidth(25);
    const auto pages = layoutPages(r);
    const double lh = lineHeightMm(Font{});
    const auto lines = findAll(pages, "palavra palavra");
    ASSERT_GE(lines.size(), 3u);
    const double lastBottom = lines.back().item.box.top() + lh;
    // The next row starts under the taller of the 5 mm band and the extent of the wrapped lines.
    EXPECT_NEAR(findAll(pages, "curta")[0].item.box.top(), kTop + std::max(5.0, lastBottom - kTop), 1e-6);
}

TEST(Layout, SubReportsSideBySideWithABlockMovingDownUnderTheTallerOne) {
    TableSource a({"GRUPO", "TITULO", "V"});
    // The values 0 to 5 add up to 15, the group sum checked below.
    for (int i = 0; i < 6; ++i) a.append({QString("A"), QString("a%1").arg(i), double(i)});
    TableSource b({"GRUPO", "TITULO"});
    b.append({QString("B"), QString("b0")});
    TableSource c({"QUADRO", "TITULO"});
    c.append({5.0, QString("c0")});

    auto subA = std::make_shared<Report>();
    subA->data = &a;
    Group& ga = subA->groups.emplace_back();
    ga.field = "GRUPO";
    ga.header.height = 6;
    ga.header.add(field("GRUPO", 0, 0, 50, {"Roman 20cpi", 9, true}, Align::Center));
    ga.footer.height = 5;
    ga.footer.add(label("Total", 0, 0, 20));
    ga.footer.add(sum("V", SumScope::Group, 0, 70, 0, 26.7));
    subA->detail.height = 4;
    subA->detail.add(field("TITULO", 8.5, 0, 61.1));
    auto subB = std::make_shared<Report>();
    subB->data = &b;
    subB->detail.height = 8;
    subB->detail.add(field("TITULO", 0, 0, 50));

    Report r;
    r.data = &c;
    Group& g = r.groups.emplace_back();
    g.field = "QUADRO";
    g.header.height = 12;
    g.header.add(subReport(subA, 0, 0, 139.7)).name = "subA";
    g.header.add(subReport(subB, 144.7, 0, 133.9));
    Element heading = label("DESPESAS COM RECURSOS DA SAÚDE", 0, 2, 284.3, {"Roman 20cpi", 9, true}, Align::Center);
    // The heading is placed under subA, so it moves down by the height subA grows to.
    heading.below = "subA";
    heading.box.setHeight(4);  // its extent, so the band grows to hold it
    g.header.add(heading);
    r.detail.height = 4;
    r.detail.add(field("TITULO", 5.6, 0, 87));

    const auto pages = layoutPages(r);
    ASSERT_EQ(pages.size(), 1u);
    // The outer report has no page header, so the body starts right at the margin.
    const double top = 6.35;
    EXPECT_NEAR(findAll(pages, "A")[0].item.box.top(), top, 1e-9);
    EXPECT_NEAR(findAll(pages, "a0")[0].item.box.top(), top + 6, 1e-9);
    EXPECT_NEAR(findAll(pages, "a0")[0].item.box.left(), top + 8.5, 1e-9);
    EXPECT_NEAR(findAll(pages, "b0")[0].item.box.left(), top + 144.7, 1e-9);
    EXPECT_NEAR(findAll(pages, "b0")[0].item.box.top(), top, 1e-9);
    EXPECT_EQ(findAll(pages, "15,00").size(), 1u);  // sub-report A's own group sum
    const double subAHeight = 6 + 6 * 4 + 5;       // 35: grew 35 from its design height 0
    EXPECT_NEAR(findAll(pages, "DESPESAS COM RECURSOS DA SAÚDE")[0].item.box.top(), top + 2 + subAHeight, 1e-9);
    // The band grew to hold the moved block; the detail follows it.
    EXPECT_NEAR(findAll(pages, "c0")[0].item.box.top(), top + 2 + subAHeight + 4, 1e-9);
}

TEST(Layout, PageSumsCoverTheRowsOfEachPageEvenInTheHeader) {
    Rows rows;
    for (int i = 0; i < 40; ++i) rows.add("A", "-", QString("r%1").arg(i), 1.0);
    Report r = framed(rows.source);
    r.pageHeader.add(sum("VAL", SumScope::Page, 0, 0, 12, 30)).align = Align::Left;
    r.pageFooter.add(sum("VAL", SumScope::Page, 0, 100, 2, 30));
    const auto pages = layoutPages(r);
    ASSERT_EQ(pages.size(), 2u);
    // Page 1 holds 33 rows of 1.0 and page 2 the remaining 7; the page sum in the header matches
    // the footer's.
    EXPECT_EQ(testprint::texts(pages[0]).count("33,00"), 2);
    EXPECT_EQ(testprint::texts(pages[1]).count("7,00"), 2);
}

TEST(Layout, HiddenBandsAndElementsPrintNothing) {
    Rows rows;
    rows.add("1", "", "r1", 1.0);
    rows.add("1", "  ", "r2", 1.0);
    rows.add("1", "SUB", "r3", 1.0);
    Report r = framed(rows.source);
    r.groups.emplace_back().field = "GRP";
    Group& g = r.groups.emplace_back();
    g.field = "SUB";
    g.header.height = 6;
    g.header.add(label("SUBGRUPO", 0, 0, 50));
    // The header hides itself when SUB is blank; r1's empty SUB and r2's two blanks are different
    // values, so the group breaks, but both headers stay hidden.
    g.header.beforePrint = [](Band& band, const Row& row) { band.visible = !row.text("SUB").trimmed().isEmpty(); };
    const auto pages = layoutPages(r);
    EXPECT_EQ(findAll(pages, "SUBGRUPO").size(), 1u);
    EXPECT_NEAR(findAll(pages, "r2")[0].item.box.top(), kTop + 5, 1e-9);
    // A hidden header takes no space: r2 sits 5 mm below the top, and r3 sits below two rows plus
    // its 6 mm header.
    EXPECT_NEAR(findAll(pages, "r3")[0].item.box.top(), kTop + 10 + 6, 1e-9);
}

TEST(Layout, AnAmountTooWideForItsBoxShrinksAndIsNeverCut) {
    Rows rows;
    rows.add("1", "-", "x", 123456789012.34);
    Report r = framed(rows.source);
    // A 12 mm box cannot hold the amount at its normal size; unlike clipped text, the amount keeps
    // all its digits and shrinks instead.
    r.detail.elements[1].box.setWidth(12);
    const auto pages = layoutPages(r);
    const auto found = findAll(pages, "123.456.789.012,34");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_LT(found[0].item.font.points, 8);
    EXPECT_LE(textWidthMm(found[0].item.font, found[0].item.text), 12.01);
}

TEST(Layout, ImagesKeepTheirBoxAndAMissingPictureLeavesItEmpty) {
    Rows rows;
    rows.add("1", "-", "x", 1.0);
    Report r = framed(rows.source);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The empty image emits no item, so exactly one ImageItem remains, and it keeps its designed
    // box and the picture's own pixel size.
    r.pageHeader.add(image(QImage(), 18.521, 2.910, 17.992, 17.463));
    r.pageHeader.add(image(logo, 18.521, 2.910, 17.992, 17.463));
    const auto pages = layoutPages(r);
    ASSERT_EQ(testprint::count<ImageItem>(pages[0]), 1);
    for (const auto& i : pages[0].items)
        if (auto im = std::get_if<ImageItem>(&i)) {
            EXPECT_EQ(im->box, QRectF(6.35 + 18.521, 6.35 + 2.910, 17.992, 17.463));
            EXPECT_EQ(im->image.size(), QSize(40, 20));
        }
    EXPECT_TRUE(texts(pages[0]).contains("x"));
}

TEST(Layout, AnInnerGroupBreaksWhenAnOuterOneDoes) {
    Rows rows;
    rows.add("1", "a", "r1", 1.0);
    rows.add("1", "a", "r2", 2.0);
    // Only GRP changes, yet the inner group closes with its footer and reopens with a new sum of
    // 4,00.
    rows.add("2", "a", "r3", 4.0);  // same SUB, new GRP
    Report r = framed(rows.source);
    r.groups.emplace_back().field = "GRP";
    Group& inner = r.groups.emplace_back();
    inner.field = "SUB";
    inner.header.height = 5;
    inner.header.add(sum("VAL", SumScope::Group, 1, 200, 0, 30));
    inner.footer.height = 5;
    inner.footer.add(label("fim", 0, 0, 20));
    const auto pages = layoutPages(r);
    ASSERT_EQ(pages.size(), 1u);
    // mid(1, 9) skips the page title; 3,00 is the first inner group's 1 + 2.
    EXPECT_EQ(texts(pages[0]).mid(1, 9), (QStringList{"3,00", "r1", "1,00", "r2", "2,00", "fim", "4,00", "r3", "4,00"}));
    EXPECT_EQ(texts(pages[0]).count("fim"), 2);
}

TEST(Layout, ABandTallerThanThePageGetsAPageOfItsOwnAndTheLayoutEnds) {
    Rows rows;
    for (int i = 0; i < 3; ++i) rows.add("1", "-", QString("alto %1").arg(i), 1.0);
    Report r = framed(rows.source);
    // A 250 mm detail exceeds the 167.3 mm body, so each row gets its own page and the layout
    // still stops after the last row.
    r.detail.height = 250;
    const auto pages = layoutPages(r);
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(findAll(pages, QString("alto %1").arg(i))[0].page, i + 1);
}
