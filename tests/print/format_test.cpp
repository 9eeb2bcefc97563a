/*
 * Checks the Brazilian number formats: dot thousands separators, comma decimals, and rounding half
 * away from zero on the decimal value the double actually holds. A negative value that rounds to
 * zero never prints a minus sign. Output must not depend on the process's C numeric locale.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

#include "print/format.h"

using namespace print;

// Rounding looks at the stored binary value: 0.125 is exact and goes away from zero, 1.005 and
// 2.675 are stored just below the half and round down, and -1.235 is stored just beyond it and
// rounds to -1,24.
TEST(Format, AmountsWithBrazilianSeparatorsAndHalfAwayFromZero) {
    struct Case { double value; const char* text; } cases[] = {
        {0, "0,00"},
        {1234.56, "1.234,56"},
        {-1234.56, "-1.234,56"},
        {1234567.891, "1.234.567,89"},
        {999.995, "1.000,00"},       // carry into a new group
        {0.125, "0,13"},             // exact half goes away from zero
        {-0.125, "-0,13"},
        {1.005, "1,00"},             // stored as 1.00499999...
        {2.675, "2,67"},
        {-1.235, "-1,24"},           // stored as -1.23500000000000009...
        {1000.005, "1.000,01"},      // the half shows at 18 significant digits
        {-0.004, "0,00"},            // never "-0,00"
        {-0.0, "0,00"},
        {100, "100,00"},
        {0.5, "0,50"},
        {123456789012.34, "123.456.789.012,34"},
        {1e-20, "0,00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatAmount(c.value).toStdString(), c.text) << c.value;
}

TEST(Format, PercentKeepsTheStoredValueAndHasNoGrouping) {
    // Percentages get two decimals and a " %" suffix but no thousands grouping, so 1234.5 prints
    // as 1234,50 %.
    EXPECT_EQ(formatPercent(15.456).toStdString(), "15,46 %");
    EXPECT_EQ(formatPercent(-3.2).toStdString(), "-3,20 %");
    EXPECT_EQ(formatPercent(1234.5).toStdString(), "1234,50 %");
    EXPECT_EQ(formatPercent(-0.001).toStdString(), "0,00 %");
}

TEST(Format, NullPrintsNothingAndTextAsItIs) {
    EXPECT_EQ(formatValue(Value{}, Format::Amount), "");
    EXPECT_EQ(formatValue(Value{}, Format::Percent), "");
    // Text values pass through untouched, leading blanks included, while Format::Text prints
    // 2018.0 as a plain 2018.
    EXPECT_EQ(formatValue(Value{QString("  TOTAL")}, Format::Amount), "  TOTAL");
    EXPECT_EQ(formatValue(Value{2018.0}, Format::Text), "2018");
    EXPECT_EQ(formatValue(Value{-7.5}, Format::Amount), "-7,50");
}

// Qt sets the C locale from the environment, so a Brazilian machine prints "1,5" with printf.
TEST(Format, IgnoresTheMachineLocale) {
    // The current numeric locale is saved so it can be restored at the end.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // If pt_BR is not installed, one is built with localedef in a temporary folder and found
    // through the glibc LOCPATH variable, which is set only around the setlocale call.
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8")) {
        QTemporaryDir dir;
        const QString target = dir.filePath("pt_BR.UTF-8");
        if (QProcess::execute("localedef", {"-i", "pt_BR", "-f", "UTF-8", target}) != 0)
            GTEST_SKIP() << "no pt_BR locale and no localedef";
        qputenv("LOCPATH", dir.path().toLocal8Bit());
        const bool ok = std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") != nullptr;
        qunsetenv("LOCPATH");
        if (!ok) GTEST_SKIP() << "pt_BR locale not usable";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");  // the locale is really in force
    EXPECT_EQ(formatAmount(-1234.565).toStdString(), "-1.234,57");
    EXPECT_EQ(formatAmount(0.125).toStdString(), "0,13");
    // roundedDecimal keeps a dot separator even under a comma locale.
    EXPECT_EQ(roundedDecimal(1.005, 2), "1.00");
    std::setlocale(LC_NUMERIC, saved.c_str());
}
