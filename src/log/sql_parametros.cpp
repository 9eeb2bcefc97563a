/*
 * Rewrites ":NAME" parameters as "?" and builds quoted SQL literals, in one pass that tracks
 * whether it is inside a quote.
 */
#include "log/sql_parametros.h"

#include <cctype>

namespace auditoria {

SqlPosicional posicional(const std::string& s) {
    SqlPosicional r;
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
    char aspas = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (aspas) {
            if (c == aspas) aspas = 0;  // a doubled quote reopens at once
            r.sql += c;
        } else if (c == '\'' || c == '"') {
            aspas = c;
            r.sql += c;
        } else if (c == ':' && i + 1 < s.size() && ident(s[i + 1]) && (i == 0 || !ident(s[i - 1]))) {
            size_t f = i + 1;
            while (f < s.size() && ident(s[f])) ++f;
            std::string nome = s.substr(i + 1, f - i - 1);
            for (char& x : nome) x = char(std::toupper(static_cast<unsigned char>(x)));
            r.nomes.push_back(nome);
            r.sql += '?';
            // Moves to the name's last character, so the loop's ++i resumes right after the name.
            i = f - 1;
        } else {
            r.sql += c;
        }
    }
    return r;
}

std::string literalSql(const std::string& texto) {
    std::string r = "'";
    for (char c : texto) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

}  // namespace auditoria
