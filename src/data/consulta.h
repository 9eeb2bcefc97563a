#pragma once
// A SELECT read into an in-memory table: one field per result column (named as the statement names
// it; a repeated name gets a suffix, SUM then SUM_1), every row in order, no pending changes.
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/mem_table.h"

namespace data {

void abreConsulta(db::Connection& conexao, db::MemTable& destino, const std::string& sql,
                  const std::vector<db::Value>& params = {});

}  // namespace data
