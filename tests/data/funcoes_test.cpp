/*
 * Tests the numeric and date helpers: Arredonda's rounding to a number of decimals, the same
 * results under a decimal-comma locale, UltimoDiaMes, and formataNumero's masks with Brazilian or
 * dot separators.
 */
#include "data/funcoes.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "data/formato_numero.h"
#include "pasta_temp.h"

using namespace data;

TEST(Arredonda, HalfAwayFromZeroOnTheEighteenDigitExpansion) {
    struct Caso {
        double valor, esperado;
    };
    // Rounding works on the double's 18-digit expansion, not on the literal. 1.005 is stored as
    // 1.00499999999999989…, which is below half and gives 1.00. 1000.005 is stored as
    // 1000.0049999999999954…, whose 18 digits round to 1000.00500000000000, which gives 1000.01.
    const Caso casos[] = {
        {1.005, 1.00},   {0.125, 0.13},     {-0.125, -0.13},       {-1.235, -1.24},
        {2.675, 2.67},   {1000.005, 1000.01}, {1000000.245, 1000000.25}, {0.0, 0.0},
        {0.004, 0.0},    {-0.004, 0.0},     {99.995, 100.0},       {123456789012.345, 123456789012.35},
        {1e20, 1e20},    {0.5e-3, 0.0},     {12.3, 12.3},
    };
    for (const Caso& c : casos) EXPECT_EQ(Arredonda(2, c.valor), c.esperado) << c.valor;
    // Zero decimals round 2.5 to 3. Negative decimals round to tens or hundreds: -2 turns 1250
    // into 1300, half away from zero.
    EXPECT_EQ(Arredonda(0, 2.5), 3.0);
    EXPECT_EQ(Arredonda(-2, 1250.0), 1300.0);
}

TEST(Arredonda, IndependentOfTheLocale) {
    // A Brazilian locale (decimal comma) built into a temporary folder.
    PastaTemp t;
    const std::string cmd = "localedef -i pt_BR -f UTF-8 " + (t / "pt_BR.UTF-8") + " >/dev/null 2>&1";
    // Skipped when the locale cannot be built or loaded.
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "localedef unavailable";
    setenv("LOCPATH", t.dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8")) GTEST_SKIP() << "locale not loaded";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1,5");  // the locale is really in force
    EXPECT_EQ(Arredonda(2, 1.005), 1.00);
    EXPECT_EQ(Arredonda(2, 1000.005), 1000.01);
    EXPECT_EQ(textoFixo(-1.235, 2), "-1.24");
    // The separators come from the argument, not from the active locale.
    EXPECT_EQ(formataNumero(1234.5, "#,0.00", kSeparadoresBrasil), "1.234,50");
    EXPECT_EQ(formataNumero(1234.5, "0.00###", kSeparadoresPonto), "1234.50");
    // The C locale and LOCPATH are restored so later tests run unaffected.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

TEST(UltimoDiaMes, MonthsAndLeapYears) {
    EXPECT_EQ(UltimoDiaMes(2, 2016), 29);
    EXPECT_EQ(UltimoDiaMes(2, 2018), 28);
    // 1900 is divisible by 100 and so not a leap year, while 2000 is divisible by 400 and is one.
    EXPECT_EQ(UltimoDiaMes(2, 1900), 28);
    EXPECT_EQ(UltimoDiaMes(2, 2000), 29);
    EXPECT_EQ(UltimoDiaMes(12, 2018), 31);
    EXPECT_EQ(UltimoDiaMes(4, 2018), 30);
    EXPECT_THROW(UltimoDiaMes(0, 2018), std::out_of_range);
    EXPECT_THROW(UltimoDiaMes(13, 2018), std::out_of_range);
    EXPECT_THROW(UltimoDiaMes(1, 0), std::out_of_range);
}

TEST(FormataNumero, Masks) {
    struct Caso {
        double valor;
        const char* mascara;
        Separadores sep;
        const char* esperado;
    };
    // The part after ';' formats negatives, and -0.001 rounds to zero and takes the positive form.
    // 999.999 carries into the thousands, "0.00###" keeps two to five decimals, and literal text
    // such as "R$ " is kept.
    const Caso casos[] = {
        {1234.56, "#,0.00;-#,0.00", kSeparadoresBrasil, "1.234,56"},
        {-1234567.891, "#,0.00;-#,0.00", kSeparadoresBrasil, "-1.234.567,89"},
        {0.0, "#,0.00;-#,0.00", kSeparadoresBrasil, "0,00"},
        {-0.001, "#,0.00;-#,0.00", kSeparadoresBrasil, "0,00"},
        {999.999, "#,0.00", kSeparadoresBrasil, "1.000,00"},
        {123.5, "0.00###", kSeparadoresPonto, "123.50"},
        {0.123456, "0.00###", kSeparadoresPonto, "0.12346"},
        {-2.5, "0.00###", kSeparadoresPonto, "-2.50"},
        {42.0, "0", kSeparadoresPonto, "42"},
        {1234.0, "R$ #,0", kSeparadoresBrasil, "R$ 1.234"},
    };
    for (const Caso& c : casos) EXPECT_EQ(formataNumero(c.valor, c.mascara, c.sep), c.esperado) << c.mascara;
}
