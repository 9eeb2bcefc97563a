#pragma once
// A statement's sheets added to a workbook that the caller opened, so one file can carry several
// statements (the annex). Sheet names are the table names ("Q1", ..., "Q5C").
#include <functional>
#include <string>

#include <xlsxwriter.h>

#include "reports/relatorio_quadro.h"

namespace reports {

// std::invalid_argument for a missing table (the workbook stays open; the caller closes it).
void adicionaFolhasQuadro(lxw_workbook* wb, int quadro, const Tabelas& tabelas, const TextosRelatorio& textos,
                          const Entidade& entidade);

// Writes a workbook to `caminho` through a private file renamed into place: `preenche` adds the
// sheets; `titulo`, when not empty, is the document's title and subject. Errors name `caminho`, and
// a failure leaves whatever was at `caminho` as it was.
void gravaPlanilha(const std::string& caminho, const std::string& titulo,
                   const std::function<void(lxw_workbook* wb)>& preenche);

}  // namespace reports
