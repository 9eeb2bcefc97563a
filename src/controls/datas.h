#pragma once
// Text rules of the date field, kept free of widgets so they can be checked case by case.
// Dates are day numbers since 30/12/1899 (the time as the fraction); kDataVazia is the empty date.
#include <QChar>
#include <QDate>
#include <QString>

namespace controls {

inline constexpr double kDataVazia = -693594.0;

double dataParaNumero(const QDate& data);
QDate numeroParaData(double valor);  // invalid QDate for the empty date

int diasDoMes(int mes, int ano);  // 0 for a month outside 1..12

// Keeps digits and separators, pads day and month to two digits and completes the year from
// anoAtual (one century back when overCentury is not 0 and a 1-2 digit year exceeds it).
QString normalizaTexto(const QString& texto, QChar sep, int overCentury, int anoAtual);

// True when the text holds none of the digits 1 to 9.
bool textoVazio(const QString& texto);

// Day, month and year read from a normalised text (positions 1-2, 4-5, 7-10; blanks ignored,
// an 8-character text carries a two-digit year of anoAtual's century). Zero where missing.
struct PartesData {
    int dia = 0, mes = 0, ano = 0;
};
PartesData partesDoTexto(const QString& texto, int anoAtual);

bool textoValido(const QString& texto, int anoAtual);
// The date of a valid text, or kDataVazia.
double textoParaData(const QString& texto, int anoAtual);

// Fills what is missing from hoje (year, month, day) and cuts what overflows (month to 12,
// day to the month's length). A day 0 in a month shorter than today's day takes the last day.
QString completaTexto(const QString& texto, QChar sep, bool century, const QDate& hoje);

// "dd/mm/yyyy" (or "dd/mm/yy"); the empty date gives "00/00/0000" (or "00/00/00").
QString dataParaTexto(double valor, QChar sep, bool century);

}  // namespace controls
