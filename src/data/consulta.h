#pragma once
// A SELECT read into an in-memory table: one field per result column (named as the statement names
// it; a repeated name gets a suffix, SUM then SUM_1), every row in order, no pending changes.
#include <functional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/mem_table.h"

namespace data {

void abreConsulta(db::Connection& conexao, db::MemTable& destino, const std::string& sql,
                  const std::vector<db::Value>& params = {});

// The same read without holding the rows: `campos` gets the fields (no rows) once, then `linha` the
// values of each row in order, as the statement gives them (an append to a table with those fields
// stores them as abreConsulta would).
void percorreConsulta(db::Connection& conexao, const std::string& sql, const std::vector<db::Value>& params,
                      const std::function<void(const db::MemTable& campos)>& campos,
                      const std::function<void(const std::vector<db::Value>& valores)>& linha);

}  // namespace data
