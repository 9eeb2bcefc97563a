/*
 * Converts between QDate, day-number doubles counted from kBase, and the date field's fixed
 * dd?mm?yyyy text, without any widget. Texts are normalised by normalizaTexto and read at fixed
 * positions by partesDoTexto, on which textoValido, textoParaData and completaTexto all rely. The
 * empty date travels as kDataVazia and becomes an invalid QDate or a zero-filled text.
 */
#include "controls/datas.h"

#include <cmath>

namespace controls {

namespace {
const QDate kBase(1899, 12, 30);

bool bissexto(int ano) { return (ano % 4 == 0) && (ano % 100 != 0 || ano % 400 == 0); }

int numero(const QString& parte) {
    QString digitos;
    for (QChar c : parte)
        if (c.isDigit()) digitos += c;
    return digitos.isEmpty() ? 0 : digitos.toInt();
}
}  // namespace

double dataParaNumero(const QDate& data) {
    if (!data.isValid()) return kDataVazia;
    return static_cast<double>(kBase.daysTo(data));
}

QDate numeroParaData(double valor) {
    if (valor == kDataVazia) return {};
    // floor drops the time-of-day fraction, also for negative numbers: -0.5 gives day -1, which is
    // 29/12/1899.
    return kBase.addDays(static_cast<qint64>(std::floor(valor)));
}

int diasDoMes(int mes, int ano) {
    static const char* kDias = "312831303130313130313031";
    if (mes < 1 || mes > 12) return 0;
    if (mes == 2 && bissexto(ano)) return 29;
    // Reads the two characters at offset (mes-1)*2 of kDias; e.g. March (3) reads offset 4.
    return QString::fromLatin1(kDias + (mes - 1) * 2, 2).toInt();
}

QString normalizaTexto(const QString& texto, QChar sep, int overCentury, int anoAtual) {
    QString limpo;
    for (QChar c : texto)
        if (c.isDigit() || c == sep) limpo += c;
    limpo += sep;
    limpo += sep;
    const QStringList partes = limpo.split(sep);
    const QString dia = (QStringLiteral("00") + partes.value(0)).right(2);
    const QString mes = (QStringLiteral("00") + partes.value(1)).right(2);
    QString ano = partes.value(2);
    if (ano.isEmpty()) ano = QStringLiteral("0000");
    int base = anoAtual;
    // E.g. overCentury 30, anoAtual 2024 and year "45": 45 > 30, so base is 1924, giving "1945".
    // Year "12" keeps base 2024 and gives "2012".
    if (overCentury != 0 && ano.size() <= 2 && ano.toInt() > overCentury) base = anoAtual - 100;
    const int faltam = 4 - static_cast<int>(ano.size());
    if (faltam > 0) ano = QString::number(base).rightJustified(4, QLatin1Char('0')).left(faltam) + ano;
    return dia + sep + mes + sep + ano;
}

bool textoVazio(const QString& texto) {
    for (QChar c : texto)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return false;
    return true;
}

PartesData partesDoTexto(const QString& texto, int anoAtual) {
    PartesData p;
    p.dia = numero(texto.mid(0, 2));
    p.mes = numero(texto.mid(3, 2));
    p.ano = numero(texto.mid(6, 4));
    // An 8-character text such as "05/03/24" gets anoAtual's century added: with anoAtual 2024,
    // the year 24 becomes 2024.
    if (texto.size() == 8) p.ano += (anoAtual / 100) * 100;
    return p;
}

bool textoValido(const QString& texto, int anoAtual) {
    const PartesData p = partesDoTexto(texto, anoAtual);
    if (p.dia == 0 || p.mes == 0 || p.ano == 0 || p.mes > 12) return false;
    return p.dia <= diasDoMes(p.mes, p.ano);
}

double textoParaData(const QString& texto, int anoAtual) {
    if (textoVazio(texto) || !textoValido(texto, anoAtual)) return kDataVazia;
    const PartesData p = partesDoTexto(texto, anoAtual);
    return dataParaNumero(QDate(p.ano, p.mes, p.dia));
}

QString completaTexto(const QString& texto, QChar sep, bool century, const QDate& hoje) {
    PartesData p = partesDoTexto(texto, hoje.year());
    if (p.ano == 0) p.ano = hoje.year();
    if (p.mes == 0) p.mes = hoje.month();
    if (p.mes > 12) p.mes = 12;
    const int ultimo = diasDoMes(p.mes, p.ano);
    if (p.dia > ultimo) p.dia = ultimo;
    // Day 0 takes today's day, capped by the month's length: if today is the 31st and the month is
    // 02/2023, the day becomes 28.
    if (p.dia == 0) p.dia = std::min(hoje.day(), ultimo);
    const QString ano = century ? QString::number(p.ano).rightJustified(4, QLatin1Char('0'))
                                : QString::number(p.ano % 100).rightJustified(2, QLatin1Char('0'));
    return QString::number(p.dia).rightJustified(2, QLatin1Char('0')) + sep +
           QString::number(p.mes).rightJustified(2, QLatin1Char('0')) + sep + ano;
}

QString dataParaTexto(double valor, QChar sep, bool century) {
    const QDate d = numeroParaData(valor);
    if (!d.isValid()) return QStringLiteral("00") + sep + QStringLiteral("00") + sep + (century ? QStringLiteral("0000") : QStringLiteral("00"));
    return d.toString(century ? QStringLiteral("dd'%1'MM'%1'yyyy").arg(sep) : QStringLiteral("dd'%1'MM'%1'yy").arg(sep));
}

}  // namespace controls
