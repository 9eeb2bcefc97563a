#pragma once
// Reading grouped query rows into row tables: amounts, texts and the rounding applied at each store.
#include <string>

#include "db/value.h"

namespace statements {

// A query amount as a double (NUMERIC read exactly, the nearest double); null reads as 0.
double valorDe(const db::Value& v);

// A query value as text; null gives empty text.
std::string textoDe(const db::Value& v);

// Rounding to cents applied to every amount stored (Arredonda with 2 decimals).
double r2(double x);

// Quoted date literal used in the criteria: 'dd.mm.yyyy' with the quotes.
std::string dataSql(const db::Date& d);

}  // namespace statements
