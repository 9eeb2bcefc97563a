#include "statements/criterios_sql.h"

namespace statements::sql {

std::string algumLike(const std::string& coluna, std::initializer_list<const char*> padroes) {
    std::string s = "(";
    bool primeiro = true;
    for (const char* p : padroes) {
        if (!primeiro) s += " OR ";
        s += coluna + " LIKE '" + p + "'";
        primeiro = false;
    }
    return s + ")";
}

std::string nenhumLike(const std::string& coluna, std::initializer_list<const char*> padroes) {
    std::string s;
    for (const char* p : padroes) {
        if (!s.empty()) s += " AND ";
        s += coluna + " NOT LIKE '" + p + "'";
    }
    return s;
}

std::string e(std::initializer_list<std::string> partes) {
    std::string s;
    for (const std::string& p : partes) {
        if (p.empty()) continue;
        if (!s.empty()) s += " AND ";
        s += "(" + p + ")";
    }
    return s;
}

}  // namespace statements::sql
