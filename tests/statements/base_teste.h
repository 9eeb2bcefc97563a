#pragma once
// A throw-away entity database with its settings file, opened as the current connection module,
// and small helpers to fill it and to show a row table as text. Header only: the command tests use it too.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/base_dados.h"
#include "db/mem_table.h"
#include "demo/schema.h"

#include <unistd.h>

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

inline BaseTeste::BaseTeste(const std::string& exercicio) {
    std::string modelo = (std::filesystem::temp_directory_path() / "saude_quadros_XXXXXX").string();
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    pasta_ = modelo;
    // The settings name one database per year; the year of the file is not the fiscal year under test.
    const std::string ano = "2019";
    std::filesystem::create_directories(pasta_ + "/ARQ" + ano);
    demo::criaBaseVazia(pasta_ + "/ARQ" + ano + "/VELT" + ano + ".FDB");
    ini_ = pasta_ + "/Velt.ini";
    std::ofstream(ini_) << "[VELT]\nAno=" << ano << "\nCaminho_Base_Dados=" << pasta_ << "/\n";
    dm_ = std::make_unique<data::Tdm>(ini_);
    insere("CADCLI", {"CGC", "CLNT1", "MEXER"}, {{"00.000.000/0001-00", "MUNICIPIO DE TESTE", exercicio}});
}

inline BaseTeste::~BaseTeste() {
    dm_.reset();
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
}

inline void BaseTeste::executa(const std::string& sql) { dm_->Conexao.execute(sql); }

inline void BaseTeste::insere(const std::string& tabela, const std::vector<std::string>& colunas,
                       const std::vector<std::vector<std::optional<std::string>>>& linhas) {
    std::string lista;
    for (const auto& c : colunas) lista += (lista.empty() ? "" : ", ") + c;
    for (const auto& linha : linhas) {
        std::string valores;
        for (const auto& v : linha) {
            if (!valores.empty()) valores += ", ";
            if (!v) {
                valores += "NULL";
                continue;
            }
            std::string q = "'";
            for (char ch : *v) q += ch == '\'' ? std::string("''") : std::string(1, ch);
            valores += q + "'";
        }
        executa("INSERT INTO " + tabela + " (" + lista + ") VALUES (" + valores + ")");
    }
}

inline std::string comoTexto(const db::MemTable& t) {
    std::string s;
    for (size_t i = 0; i < t.fields().size(); ++i) s += (i ? "|" : "") + t.fields()[i].name;
    s += "\n";
    for (size_t r = 0; r < t.size(); ++r) {
        for (size_t i = 0; i < t.fields().size(); ++i) {
            if (i) s += "|";
            const db::Value& v = t.at(r, int(i));
            if (v.isNull()) {
                s += "NULL";
            } else if (t.fields()[i].type == db::FieldType::Float) {
                char buf[64];
                double x = v.asDouble();
                std::snprintf(buf, sizeof buf, "%.2f", x == 0 ? 0.0 : x);
                s += buf;
            } else {
                s += v.asString();
            }
        }
        s += "\n";
    }
    return s;
}

}  // namespace teste
