/*
 * Sets up a throw-away entity database for statement tests. The constructor makes a temporary
 * folder, an empty schema under ARQ2019 and a settings file naming that folder. It then opens the
 * connection module from that file and seeds one CADCLI row through insere, which builds INSERT
 * statements and runs them with executa. The destructor closes the module before deleting the
 * folder.
 */
#include "base_teste.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "demo/schema.h"

namespace teste {

BaseTeste::BaseTeste(const std::string& exercicio) {
    std::string modelo = (std::filesystem::temp_directory_path() / "saude_quadros_XXXXXX").string();
    // mkdtemp fills in the XXXXXX of modelo in place, so the string must be writable; on failure
    // nothing has been created yet.
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    pasta_ = modelo;
    // The settings name one database per year; the year of the file is not the fiscal year under test.
    const std::string ano = "2019";
    std::filesystem::create_directories(pasta_ + "/ARQ" + ano);
    demo::criaBaseVazia(pasta_ + "/ARQ" + ano + "/VELT" + ano + ".FDB");
    ini_ = pasta_ + "/Velt.ini";
    // This is written before dm_ is built, since the module is constructed from this file.
    std::ofstream(ini_) << "[VELT]\nAno=" << ano << "\nCaminho_Base_Dados=" << pasta_ << "/\n";
    dm_ = std::make_unique<data::Tdm>(ini_);
    insere("CADCLI", {"CGC", "CLNT1", "MEXER"}, {{"00.000.000/0001-00", "MUNICIPIO DE TESTE", exercicio}});
}

BaseTeste::~BaseTeste() {
    dm_.reset();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
}

void BaseTeste::executa(const std::string& sql) { dm_->Conexao.execute(sql); }

void BaseTeste::insere(const std::string& tabela, const std::vector<std::string>& colunas,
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
            // Each quote is doubled, so O'NEIL becomes 'O''NEIL'.
            for (char ch : *v) q += ch == '\'' ? std::string("''") : std::string(1, ch);
            valores += q + "'";
        }
        executa("INSERT INTO " + tabela + " (" + lista + ") VALUES (" + valores + ")");
    }
}

std::string comoTexto(const db::MemTable& t) {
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
                // Negative zero is folded to 0.0 so it prints 0.00, not -0.00.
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
