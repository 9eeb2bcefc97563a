#pragma once
// Small functions shared by the statement windows and computations.
#include <cstdint>
#include <string>

namespace data {

// True when the database's fiscal year (CADCLI.MEXER) is after 2017. A MEXER that is not a
// number raises db::ConversionError.
bool AnoMaiorQue2017();

// Rounds half away from zero at the last kept decimal, judged on the value's decimal expansion
// to 18 significant digits (1.005 -> 1.00, 0.125 -> 0.13, 1000.005 -> 1000.01).
double Arredonda(int decimais, double valor);

// Last day of a month (month 1..12); std::out_of_range otherwise.
uint16_t UltimoDiaMes(uint16_t mes, uint16_t ano);

}  // namespace data
