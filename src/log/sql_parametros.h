#pragma once
// Named parameters (":NAME") in an SQL text, turned into the positional "?" that the client binds.
#include <string>
#include <vector>

namespace auditoria {

struct SqlPosicional {
    std::string sql;                 // ":NAME" replaced by "?"
    std::vector<std::string> nomes;  // the names in order of appearance (upper case)
};

// Names inside quoted strings and quoted identifiers are left alone.
SqlPosicional posicional(const std::string& sqlNomeado);

// Standard SQL string literal: enclosed in single quotes, inner quotes doubled.
std::string literalSql(const std::string& texto);

}  // namespace auditoria
