#pragma once
// Decimal text of doubles, locale-independent: fixed-point rounding on the value's 18-digit
// decimal expansion, and masks such as "#,0.00" with chosen separators.
#include <string>

namespace data {

// "-1234.57": `decimais` decimals ('.' point), rounded half away from zero at the last kept
// decimal as judged on the value's decimal expansion to 18 significant digits. A negative
// `decimais` rounds to tens, hundreds... Infinity and NaN give "INF", "-INF", "NAN".
std::string textoFixo(double valor, int decimais);

struct Separadores {
    char milhar;
    char decimal;
};
inline constexpr Separadores kSeparadoresBrasil{'.', ','};
inline constexpr Separadores kSeparadoresPonto{',', '.'};

// Formats with a mask: "0" digits always shown, "#" digits shown when significant, "." the
// decimal point, "," anywhere before the point groups thousands; an optional ";" section is used
// for negative values (without an automatic minus); other characters before or after are copied.
// "#,0.00;-#,0.00" gives "1.234,56" and "-1.234,56" with kSeparadoresBrasil.
std::string formataNumero(double valor, const std::string& mascara, Separadores sep);

}  // namespace data
