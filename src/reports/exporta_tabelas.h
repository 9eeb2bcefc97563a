#pragma once
// Row tables of a statement as files: CSV (one block per table) and XLSX (one sheet per table).
// Amounts stay numbers; files are written to a temporary name and renamed into place.
#include <QString>
#include <vector>

namespace db {
class MemTable;
}

namespace reports {

struct TabelaExportavel {
    QString nome;                // sheet / block name ("Q1", "Q5A", ...)
    const db::MemTable* tabela;  // not owned
};

// UTF-8 with BOM, ';' between fields, decimal comma; a line with the table's name before each
// table when there are several. std::runtime_error with a Portuguese message on failure.
void gravaCsv(const QString& caminho, const std::vector<TabelaExportavel>& tabelas);
void gravaXlsx(const QString& caminho, const std::vector<TabelaExportavel>& tabelas);

}  // namespace reports
