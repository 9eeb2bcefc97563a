#pragma once
// The entity of the demo database: its CADCLI row (name, address, tax number, fiscal year and the
// officials that sign its reports) and the values of that row, column by column.
#include <string>
#include <utility>
#include <vector>

#include "db/value.h"

namespace demo {

constexpr const char* kNomeEntidade = "PREFEITURA MUNICIPAL DE VALE DAS ACÁCIAS";
constexpr const char* kEnderecoEntidade = "Praça Dom Pedro II, 150 - Centro - CEP 13999-000 - Vale das Acácias/SP";
constexpr const char* kCnpjEntidade = "46.321.785/0001-03";

// Column name and value of the CADCLI row for the fiscal year; columns not listed stay NULL.
std::vector<std::pair<std::string, db::Value>> linhaCadcli(int ano);

}  // namespace demo
