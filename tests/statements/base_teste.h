#pragma once
// A throw-away entity database with its settings file, opened as the current connection module,
// and small helpers to fill it and to show a row table as text.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/base_dados.h"
#include "db/mem_table.h"

namespace teste {

class BaseTeste {
public:
    // Creates the empty schema, a CADCLI row with MEXER = exercicio and the settings file.
    explicit BaseTeste(const std::string& exercicio = "2019");
    ~BaseTeste();

    const std::string& ini() const { return ini_; }
    const std::string& pasta() const { return pasta_; }
    data::Tdm& dm() { return *dm_; }
    void executa(const std::string& sql);
    // Inserts rows; every value is a quoted literal, std::nullopt is NULL.
    void insere(const std::string& tabela, const std::vector<std::string>& colunas,
                const std::vector<std::vector<std::optional<std::string>>>& linhas);
    // Closes the connection module (for tests that open their own, e.g. the command).
    void fecha() { dm_.reset(); }

private:
    std::string pasta_, ini_;
    std::unique_ptr<data::Tdm> dm_;
};

// One line per row, fields joined by "|": NULL for null, floats with 2 decimals; a header line
// with the column names first.
std::string comoTexto(const db::MemTable& t);

}  // namespace teste
