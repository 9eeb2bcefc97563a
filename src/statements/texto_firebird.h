#pragma once
// Text rules of the accounting database, mirrored in C++ for the one-pass source: strings are the
// stored WIN1252 bytes, compared with blank padding ('=' , ordering, grouping) or exactly (LIKE).
#include <cstdint>
#include <optional>
#include <string_view>

namespace statements::firebird {

// <0, 0, >0 as bytes (unsigned), the shorter side padded with blanks.
int comparaComBrancos(std::string_view a, std::string_view b);

// Without trailing blanks: equal under comparaComBrancos exactly when these are equal.
std::string_view semBrancosFinais(std::string_view s);

// LIKE without ESCAPE: '%' any run, '_' any one byte, every other byte itself; trailing blanks count.
bool like(std::string_view valor, std::string_view padrao);

// The number a text stands for in a comparison with a number, when the text is plainly one: digits
// with blanks around. Anything else (sign, point, empty, letters) is left to the database.
std::optional<int64_t> inteiroSimples(std::string_view s);

}  // namespace statements::firebird
