/*
 * Formats numbers with Brazilian separators whatever the locale. roundedDecimal prints the value
 * with %.17e to get 18 significant digits, rounds that digit string half away from zero to a fixed
 * number of places, and rebuilds plain text with '.' as the decimal point. brazilian then swaps in
 * ',' for the decimal point and can group thousands with '.'. formatValue picks the output by the
 * Value's type and the requested Format.
 */
#include "print/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace print {

std::string roundedDecimal(double value, int decimals) {
    // NaN and infinities have no digit expansion, so they print as "0".
    if (!std::isfinite(value)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", value);  // d.ddddddddddddddddde±XX: 18 digits
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    for (; *p && *p != 'e'; ++p)  // the decimal point may be a comma under a comma-decimal C locale
        if (*p >= '0' && *p <= '9') digits += *p;
    // `p` stops at 'e', so atoi reads the exponent and its sign; "e-03" gives -3.
    const int exponent = std::atoi(p + 1);
    // digits[i] stands for 10^(exponent - i); keep those down to 10^-decimals.
    const int keep = exponent + 1 + decimals;
    std::string kept;
    // More places are asked for than digits exist, as for 1e20 with 2 decimals, so zeros are
    // appended.
    if (keep >= int(digits.size())) {
        kept = digits + std::string(size_t(keep - int(digits.size())), '0');
    } else if (keep >= 0) {
        // Keeps `keep` digits and rounds on the first dropped one. 1.005 expands to
        // 1.00499999999999989e+00, so keep = 3 gives "100" with next digit '4' and the result is
        // "1.00". 0.005 has exponent -3, so keep = 0, the dropped digit is '5', and rounding gives
        // "1", which is 0.01.
        kept = digits.substr(0, size_t(keep));
        if (digits[size_t(keep)] >= '5') {
            int i = int(kept.size()) - 1;
            // The carry turns trailing 9s into 0s, and if every digit was a 9 a leading 1 is
            // added: "999" becomes "1000".
            for (; i >= 0 && kept[size_t(i)] == '9'; --i) kept[size_t(i)] = '0';
            if (i >= 0) ++kept[size_t(i)];
            else kept.insert(kept.begin(), '1');
        }
    }
    // kept holds the value in units of 10^-decimals; pad so there is an integer digit.
    if (int(kept.size()) < decimals + 1) kept.insert(0, size_t(decimals + 1 - int(kept.size())), '0');
    // Strips leading zeros but always keeps decimals + 1 digits, so "000" with 2 decimals stays
    // "000" and prints as 0.00.
    size_t lead = 0;
    while (lead + decimals + 1 < kept.size() && kept[lead] == '0') ++lead;
    kept.erase(0, lead);
    // An all-zero result drops the sign, so -0.001 prints as "0.00" and not "-0.00".
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero) ? "-" : "";
    out += kept.substr(0, kept.size() - size_t(decimals));
    if (decimals > 0) out += "." + kept.substr(kept.size() - size_t(decimals));
    return out;
}

namespace {

// "-1234.56" -> "-1.234,56" (grouped) or "-1234,56".
QString brazilian(const std::string& plain, bool group) {
    QString sign, integer, fraction;
    std::string s = plain;
    // The sign is taken off first so the grouping below counts only digits.
    if (!s.empty() && s[0] == '-') { sign = "-"; s.erase(0, 1); }
    const auto dot = s.find('.');
    integer = QString::fromStdString(s.substr(0, dot));
    if (dot != std::string::npos) fraction = QString::fromStdString(s.substr(dot + 1));
    if (group)
        for (int i = int(integer.size()) - 3; i > 0; i -= 3) integer.insert(i, '.');
    return sign + integer + (fraction.isEmpty() ? QString() : "," + fraction);
}

}  // namespace

QString formatAmount(double value) { return brazilian(roundedDecimal(value, 2), true); }
// Percent is never grouped, and the stored value is printed as it is: 12.345 gives "12,35 %".
QString formatPercent(double value) { return brazilian(roundedDecimal(value, 2), false) + " %"; }

QString formatValue(const Value& value, Format format) {
    // The null check comes before any other, so a null prints nothing in every format.
    if (isNull(value)) return {};
    if (auto s = std::get_if<QString>(&value)) return *s;
    // Any value that is neither null nor text is read as a double.
    const double d = std::get<double>(value);
    switch (format) {
    case Format::Amount: return formatAmount(d);
    case Format::Percent: return formatPercent(d);
    case Format::Text: break;
    }
    // In Text format a whole number below 1e15 in magnitude prints with no decimals (42.0 gives
    // "42"). Anything else is rounded to two places without grouping (3.14159 gives "3,14").
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return brazilian(roundedDecimal(d, 2), false);
}

}  // namespace print
