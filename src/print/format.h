#pragma once
// Display formats of the layouts, with Brazilian separators whatever the machine's locale.
#include <QString>
#include <string>

#include "print/value.h"

namespace print {

enum class Format {
    Text,     // the value as it is
    Amount,   // "#,0.00;-#,0.00": 1.234,56 and -1.234,56
    Percent,  // "0.00 %": 12,34 % (the stored value, not multiplied by 100)
};

// The value rounded half away from zero to `decimals` places, judged on its 18-significant-digit
// decimal expansion, as plain digits with '.' ("-1.24"); never "-0.00".
std::string roundedDecimal(double value, int decimals);

QString formatAmount(double value);
QString formatPercent(double value);
// A null prints nothing, whatever the format; text prints as it is.
QString formatValue(const Value& value, Format format);

}  // namespace print
