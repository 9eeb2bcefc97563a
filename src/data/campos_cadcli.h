#pragma once
// The declared columns of the entity header table CADCLI, in declared order (text sizes in
// characters). Opening the entity header requires every one of them.
#include <vector>

#include "db/mem_table.h"

namespace data {

const std::vector<db::FieldDef>& camposCadcli();

}  // namespace data
