#pragma once
// The consultation's result as files: JSON and CSV texts and an XLSX workbook, each through the safe
// write (temporary file in the same folder, then renamed over the target).
#include <string>

#include "consult/consulta_dados.h"

namespace consult {

enum class FormatoTexto {
    // {"linhas": [{"BALCO": ..., ..., "EMPENHADO": 12.50}, ...], "total": 12.50 | null}
    // Texts as strings, DATAE as "DD/MM/AAAA", nulls as null.
    Json,
    // UTF-8 with BOM, ';' between fields, decimal comma, header row, then a last row "TOTAL" carrying
    // the total under EMPENHADO (empty when there are no rows).
    Csv,
};

// Writes the text to path as it is made, through a temporary file and a rename, so a large result is
// not held a second time as text. std::runtime_error "Não foi possível gravar o arquivo <path>:
// <motivo>", the target left as it was.
void gravaTexto(const std::string& path, const Resultado& r, FormatoTexto formato);

// Writes the grid as a one-sheet workbook (header, rows, total) to path, through a temporary file.
void gravaXlsx(const std::string& path, const Resultado& r);

}  // namespace consult
