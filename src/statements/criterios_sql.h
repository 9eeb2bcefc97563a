#pragma once
// Small builders for the criteria texts of the statements (SQL LIKE conditions on journal columns).
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace statements::sql {

// "(COL LIKE 'a' OR COL LIKE 'b' ...)"
std::string algumLike(const std::string& coluna, std::initializer_list<const char*> padroes);
// "COL NOT LIKE 'a' AND COL NOT LIKE 'b' ..." (none of the patterns)
std::string nenhumLike(const std::string& coluna, std::initializer_list<const char*> padroes);
// "(a) AND (b) AND ..." skipping empty parts
std::string e(std::initializer_list<std::string> partes);

// Account prefixes that cover a condition these builders wrote on a column: every row that meets it
// has the column starting with one of them (the literal start of a pattern, up to its first wildcard,
// is how any text that meets "LIKE pattern" starts). None when the condition is not made only of
// LIKE / NOT LIKE patterns on that column joined by AND / OR, or when some way of meeting it has no
// positive pattern (a bare NOT LIKE).
std::optional<std::vector<std::string>> prefixosQueCobrem(const std::string& condicao, const std::string& coluna);

}  // namespace statements::sql
