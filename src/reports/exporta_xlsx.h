#pragma once
// A statement's sheets added to a workbook that the caller opened, so one file can carry several
// statements (the annex). Sheet names are the table names ("Q1", ..., "Q5C").
#include <xlsxwriter.h>

#include "reports/relatorio_quadro.h"

namespace reports {

// std::invalid_argument for a missing table (the workbook stays open; the caller closes it).
void adicionaFolhasQuadro(lxw_workbook* wb, int quadro, const Tabelas& tabelas, const TextosRelatorio& textos,
                          const Entidade& entidade);

}  // namespace reports
