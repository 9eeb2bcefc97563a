/*
 * Converts query values for storing rows: a null amount reads as 0, null text as empty, amounts
 * are rounded to cents, and dates become the quoted literal used in the criteria.
 */
#include "statements/valores.h"

#include <cstdio>

#include "data/funcoes.h"

namespace statements {

double valorDe(const db::Value& v) {
    if (v.isNull()) return 0.0;
    return v.asDouble();
}

std::string textoDe(const db::Value& v) {
    if (v.isNull()) return {};
    return v.asString();
}

double r2(double x) { return data::Arredonda(2, x); }

std::string dataSql(const db::Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "'%02d.%02d.%04d'", d.day, d.month, d.year);
    return buf;
}

}  // namespace statements
