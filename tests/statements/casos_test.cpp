// Cases as data: each fixtures/casos/*.caso file holds a fiscal year, a period and unit, the journal
// and name-table rows, and the row tables expected out (or the refusal). Every case runs twice on
// the same tables: the second run must give the same tables, never doubled rows. The second run
// starts the period on its last day.
// Parameters: quadro, exercicio (MEXER), ate, de, unidade (1 or 1000).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base_teste.h"
#include "statements/calculo_quadros.h"

namespace {

// One input block of a case holds the table name, the column list and the rows, where std::nullopt
// stands for NULL.
struct Tabela {
    std::string nome;
    std::vector<std::string> colunas;
    std::vector<std::vector<std::optional<std::string>>> linhas;
};

struct Caso {
    std::map<std::string, std::string> parametros;
    std::vector<Tabela> entrada;
    std::vector<std::pair<std::string, std::string>> esperado;  // table name, text
    bool recusado = false;
};

// Every empty piece is kept: "a||b" gives a, empty, b, and an empty string gives one empty piece.
std::vector<std::string> divide(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string atual;
    for (char c : s) {
        if (c == sep) {
            out.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    out.push_back(atual);
    return out;
}

// A blank line ends a block. Inside a tabela block each line is a row, and inside an esperado
// block lines are kept verbatim with their newline. Outside any block a line is a parameter, a
// tabela or esperado header, or recusado.
Caso leCaso(const std::string& arquivo) {
    std::ifstream in(arquivo);
    Caso caso;
    std::string linha;
    enum { Nada, Entrada, Esperado } modo = Nada;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.starts_with("#")) continue;
        if (linha.empty()) {
            modo = Nada;
            continue;
        }
        if (modo == Entrada) {
            std::vector<std::optional<std::string>> valores;
            for (const std::string& v : divide(linha, '|'))
                valores.push_back(v.empty() ? std::nullopt : std::optional<std::string>(v == "''" ? "" : v));
            caso.entrada.back().linhas.push_back(valores);
        } else if (modo == Esperado) {
            caso.esperado.back().second += linha + "\n";
        } else if (linha.starts_with("tabela ")) {
            const auto partes = divide(linha, ' ');
            // Columns come from the third word, so column lists cannot hold spaces, and at()
            // throws if the line is short.
            caso.entrada.push_back({partes.at(1), divide(partes.at(2), '|'), {}});
            modo = Entrada;
        } else if (linha.starts_with("esperado ")) {
            caso.esperado.push_back({linha.substr(9), ""});
            modo = Esperado;
        } else if (linha == "recusado") {
            caso.recusado = true;
        } else {
            // A line with no space gives npos, and npos + 1 wraps to 0, so both key and value
            // become the whole line.
            const auto p = linha.find(' ');
            caso.parametros[linha.substr(0, p)] = linha.substr(p + 1);
        }
    }
    return caso;
}

// Positions are fixed and separators unchecked: "31/12/2019" gives day 31, month 12, year 2019.
db::Date data(const std::string& ddmmaaaa) {
    db::Date d;
    d.day = std::stoi(ddmmaaaa.substr(0, 2));
    d.month = std::stoi(ddmmaaaa.substr(3, 2));
    d.year = std::stoi(ddmmaaaa.substr(6, 4));
    return d;
}

// The file stems are sorted, so the order of test instances does not depend on the directory
// listing.
std::vector<std::string> casos() {
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TEST_FIXTURES) + "/casos"))
        if (e.path().extension() == ".caso") nomes.push_back(e.path().stem().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

class Casos : public testing::TestWithParam<std::string> {};

TEST_P(Casos, TabelasCalculadas) {
    const Caso caso = leCaso(std::string(TEST_FIXTURES) + "/casos/" + GetParam() + ".caso");
    const auto p = [&](const std::string& k, const std::string& padrao = "") {
        auto it = caso.parametros.find(k);
        return it == caso.parametros.end() ? padrao : it->second;
    };
    const std::string exercicio = p("exercicio", "2019");
    teste::BaseTeste base(exercicio);
    for (const Tabela& t : caso.entrada) base.insere(t.nome, t.colunas, t.linhas);

    statements::Periodo periodo;
    periodo.fim = data(p("ate"));
    periodo.ini = data(p("de", "01/01/" + exercicio));
    // Any unidade other than "1" selects index 1.
    periodo.grUnidIndex = p("unidade", "1") == "1" ? 0 : 1;

    // One object serves both runs, which is what lets the second run catch rows left from the
    // first.
    statements::TabelasQuadro tabelas(std::stoi(p("quadro")));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE("execução " + std::to_string(vez));
        // The start of the period changes no figure.
        if (vez == 2) periodo.ini = periodo.fim;
        statements::Mensagens canal;
        // The message is preset so that the empty-message check after a success shows calcula
        // cleared it.
        canal.MsgErro = "anterior";
        // The Quadro 2 setting changes nothing: the second run uses the other value.
        const bool ok = tabelas.calcula(canal, periodo, vez == 1 ? "O" : "C");
        if (caso.recusado) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(canal.MsgErro, statements::kMsgPeriodoRecusado);
            EXPECT_EQ(canal.ComponenteFocus, "evDataFim");
            // A refusal is checked on both runs, and no expected tables are compared.
            continue;
        }
        // ASSERT ends the test here, so no tables are compared after a failed run.
        ASSERT_TRUE(ok) << canal.MsgErro;
        EXPECT_EQ(canal.MsgErro, "");
        for (const auto& [nome, texto] : caso.esperado) EXPECT_EQ(teste::comoTexto(tabelas.tabela(nome)), texto) << nome;
    }
}

// Each instance is named by its file stem, so stems must be valid test names.
INSTANTIATE_TEST_SUITE_P(Quadros, Casos, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
