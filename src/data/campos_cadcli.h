#pragma once
// The declared columns of the entity header table CADCLI, in declared order: the one list that the
// connection module (opening the entity header requires every one of them) and the demo schema read.
#include <vector>

#include "db/mem_table.h"

namespace data {

struct ColunaCadcli {
    const char* nome;
    const char* tipoSql;  // as declared, e.g. "VARCHAR(18) NOT NULL"
};

const std::vector<ColunaCadcli>& colunasCadcli();

// The same columns as fields of the in-memory header table (text sizes in characters).
const std::vector<db::FieldDef>& camposCadcli();

}  // namespace data
