#pragma once
// Small builders for the criteria texts of the statements (SQL LIKE conditions on journal columns).
#include <initializer_list>
#include <string>

namespace statements::sql {

// "(COL LIKE 'a' OR COL LIKE 'b' ...)"
std::string algumLike(const std::string& coluna, std::initializer_list<const char*> padroes);
// "COL NOT LIKE 'a' AND COL NOT LIKE 'b' ..." (none of the patterns)
std::string nenhumLike(const std::string& coluna, std::initializer_list<const char*> padroes);
// "(a) AND (b) AND ..." skipping empty parts
std::string e(std::initializer_list<std::string> partes);

}  // namespace statements::sql
