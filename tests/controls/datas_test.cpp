// Text rules of the date field, case by case.
#include <gtest/gtest.h>

#include "controls/datas.h"

using namespace controls;

namespace {
// This separator is passed to every text function below.
const QChar kSep = QLatin1Char('/');

// Each case holds the input text, the overCentury pivot, the year taken as current and the
// expected text.
struct CasoNormaliza {
    const char* entrada;
    int overCentury;
    int anoAtual;
    const char* esperado;
};
}  // namespace

TEST(DatasTexto, NormalizaCompletaDiaMesEAno) {
    // Parts are zero-padded, '_' fillers are dropped and missing parts become zeros, so "75"
    // becomes day 75 with no month or year. Short years take the current century unless the pivot
    // moves them back: with overCentury 50, year 75 gives 1975 while 30 gives 2030. In "123/4" the
    // day keeps its last two digits, 23.
    const CasoNormaliza casos[] = {
        {"5/3/19", 0, 2019, "05/03/2019"},
        {"5_/3_/19__", 0, 2019, "05/03/2019"},
        {"75", 0, 2019, "75/00/0000"},
        {"1/1/75", 50, 2019, "01/01/1975"},
        {"1/1/30", 50, 2019, "01/01/2030"},
        {"1/1/75", 0, 2019, "01/01/2075"},
        {"1/1/5", 50, 2019, "01/01/2015"},
        {"1/1/019", 0, 2019, "01/01/2019"},
        {"", 0, 2019, "00/00/0000"},
        {"__/__/____", 0, 2019, "00/00/0000"},
        {"31/12/2020", 0, 2019, "31/12/2020"},
        {"123/4", 0, 2019, "23/04/0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(normalizaTexto(QString::fromUtf8(c.entrada), kSep, c.overCentury, c.anoAtual),
                  QString::fromLatin1(c.esperado))
            << c.entrada << " overCentury " << c.overCentury;
}

// textoVazio is true only for all zeros; textoValido checks the calendar, so 31/02 and 29/02/1900
// fail, 29/02/2000 passes, and any zero month or year fails.
TEST(DatasTexto, ValidadeEVazio) {
    struct {
        const char* texto;
        bool vazio;
        bool valido;
    } casos[] = {
        {"00/00/0000", true, false}, {"05/03/2019", false, true}, {"31/02/2019", false, false},
        {"29/02/2020", false, true}, {"29/02/1900", false, false}, {"29/02/2000", false, true},
        {"07/00/0000", false, false}, {"01/13/2019", false, false}, {"10/10/0000", false, false},
        {"05/03/19", false, true},  // eight characters: two-digit year of the current century
    };
    for (const auto& c : casos) {
        EXPECT_EQ(textoVazio(QString::fromLatin1(c.texto)), c.vazio) << c.texto;
        EXPECT_EQ(textoValido(QString::fromLatin1(c.texto), 2019), c.valido) << c.texto;
    }
    // textoParaData gives a day number, and an impossible date gives kDataVazia.
    EXPECT_EQ(numeroParaData(textoParaData(QStringLiteral("05/03/19"), 2019)), QDate(2019, 3, 5));
    EXPECT_EQ(textoParaData(QStringLiteral("31/02/2019"), 2019), kDataVazia);
}

// With defaults on, completaTexto fills zero parts from hoje and pulls a day or month down to the
// last valid one: day 31 of April becomes 30, and month 15 becomes 12.
TEST(DatasTexto, CompletaComPadroes) {
    const QDate hoje(2019, 6, 17);
    struct {
        const char* texto;
        QDate hoje;
        const char* esperado;
    } casos[] = {
        {"31/02/2019", hoje, "28/02/2019"},
        {"07/00/0000", hoje, "07/06/2019"},
        {"00/00/0000", hoje, "17/06/2019"},
        {"10/15/2018", hoje, "10/12/2018"},
        {"31/04/2019", hoje, "30/04/2019"},
        {"00/02/2019", QDate(2019, 5, 31), "28/02/2019"},  // today's day does not exist in February
    };
    for (const auto& c : casos)
        EXPECT_EQ(completaTexto(QString::fromLatin1(c.texto), kSep, true, c.hoje), QString::fromLatin1(c.esperado))
            << c.texto;
    // With false the year is written with only two digits.
    EXPECT_EQ(completaTexto(QStringLiteral("05/03/2019"), kSep, false, hoje), QStringLiteral("05/03/19"));
}

// Day numbers count from 30/12/1899 as zero, so 01/01/2019 is 43466; kDataVazia converts to an
// invalid QDate and prints as zeros.
TEST(DatasTexto, NumeroDaDataETextoDaDataVazia) {
    EXPECT_EQ(dataParaNumero(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(dataParaNumero(QDate(2019, 1, 1)), 43466.0);
    EXPECT_EQ(numeroParaData(43466.0), QDate(2019, 1, 1));
    EXPECT_FALSE(numeroParaData(kDataVazia).isValid());
    EXPECT_EQ(dataParaTexto(kDataVazia, kSep, true), QStringLiteral("00/00/0000"));
    EXPECT_EQ(dataParaTexto(kDataVazia, kSep, false), QStringLiteral("00/00/00"));
    EXPECT_EQ(dataParaTexto(43466.0, kSep, true), QStringLiteral("01/01/2019"));
    EXPECT_EQ(diasDoMes(2, 2016), 29);
    EXPECT_EQ(diasDoMes(2, 2100), 28);
    // Month 13 has no days.
    EXPECT_EQ(diasDoMes(13, 2019), 0);
}
