#pragma once
// The consultation's result as files: JSON and CSV texts, an XLSX workbook, and the safe write
// (temporary file in the same folder, then renamed over the target).
#include <string>

#include "consult/consulta_dados.h"

namespace consult {

// {"linhas": [{"BALCO": ..., ..., "EMPENHADO": 12.50}, ...], "total": 12.50 | null}
// Texts as strings, DATAE as "DD/MM/AAAA", nulls as null.
std::string comoJson(const Resultado& r);

// UTF-8 with BOM, ';' between fields, decimal comma, header row, then a last row "TOTAL" carrying
// the total under EMPENHADO (empty when there are no rows).
std::string comoCsv(const Resultado& r);

// Writes bytes to path through a temporary file and a rename; std::runtime_error
// "Não foi possível gravar o arquivo <path>: <motivo>" (the target is left as it was).
void gravaArquivo(const std::string& path, const std::string& bytes);

// Writes the grid as a one-sheet workbook (header, rows, total) to path, through a temporary file.
void gravaXlsx(const std::string& path, const Resultado& r);

}  // namespace consult
