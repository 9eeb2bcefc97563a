/*
 * Reproduces the database's text rules on raw bytes: comparison with blank padding and the trim
 * that matches it, LIKE matching with '%' and '_', and the reading of a plain unsigned integer.
 */
#include "statements/texto_firebird.h"

namespace statements::firebird {

int comparaComBrancos(std::string_view a, std::string_view b) {
    const size_t n = a.size() > b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // A missing byte reads as a blank, so "A" against "A!" compares a blank (32) with '!' (33)
        // and gives -1, while "AB" and "AB  " compare equal.
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::string_view semBrancosFinais(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

bool like(std::string_view v, std::string_view p) {
    // Greedy match with one backtrack point, enough for '%' runs.
    size_t i = 0, j = 0, estrela = std::string_view::npos, marca = 0;
    while (i < v.size()) {
        if (j < p.size() && p[j] == '%') {
            // Remembers the '%' and the value position it started at; a later mismatch returns
            // here and lets the '%' take one more byte.
            estrela = j++;
            marca = i;
        } else if (j < p.size() && (p[j] == '_' || p[j] == v[i])) {
            ++i;
            ++j;
        } else if (estrela != std::string_view::npos) {
            // For like("abxc", "a%c"): 'b' and 'x' fail against 'c', so the '%' takes them one
            // retry at a time until 'c' matches.
            j = estrela + 1;
            i = ++marca;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '%') ++j;
    // Trailing '%' runs match the empty rest, so like("ab", "ab%") is true and like("ab", "ab_")
    // is false.
    return j == p.size();
}

std::optional<int64_t> inteiroSimples(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    int64_t n = 0;
    size_t digitos = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // More than 15 digits gives no value, which keeps n far below the int64 range.
        if (++digitos > 15) return std::nullopt;
        n = n * 10 + (s[i] - '0');
        ++i;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    // "" and "  " have no digits; "12a" stops at 'a' before the end; " 42 " gives 42.
    if (digitos == 0 || i != s.size()) return std::nullopt;
    return n;
}

}  // namespace statements::firebird
