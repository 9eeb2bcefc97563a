// saude-quadros origem: a figure's entries or components as JSON, CSV and XLSX; refusals, errors
// and usage on a real database.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../statements/base_teste.h"
#include "cli/commands.h"
#include "roda_verbo.h"

namespace {

using teste::le;
using teste::Saida;

// Runs cli::origemCommand through teste::rodaVerbo with this suite's settings file and folder, and
// passes on the output file name, which only the XLSX case changes.
Saida roda(const teste::BaseTeste& base, std::vector<std::string> args, const std::string& nome = "origem.txt") {
    return teste::rodaVerbo(cli::origemCommand, base.ini(), base.pasta(), std::move(args), nome);
}

// An unparseable text gives Qt's empty object, so the lookups that follow return defaults and the
// checks fail instead of crashing.
QJsonObject json(const Saida& s) { return QJsonDocument::fromJson(QByteArray::fromStdString(s.texto)).object(); }

// Every cell request ends on 28/02/2019, which is inside the journal's last month of entries; the
// refusal cases below pass their own --ate.
std::vector<std::string> celula(const char* quadro, const char* tabela, const char* linha, const char* coluna) {
    return {"--quadro", quadro, "--tabela", tabela, "--linha", linha, "--coluna", coluna, "--ate", "28/02/2019"};
}

class OrigemComandoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One database for the whole suite, built once with fiscal year 2019; every test only
        // reads it.
        base = new teste::BaseTeste("2019");
        // One tax revenue: 1000.00 forecast; 250.50 and 100.00 collected, 0.50 of it returned; 30.25
        // deducted.
        base->insere("RECTAB", {"CODRE", "NOMRE"}, {{"1112.01.11.00", "IPTU"}});
        // CODRE here is the RECTAB code without its dots, 1112.01.11.00 becoming 11120111; row 3
        // carries both a 0.50 debit and a 100.00 credit, so it nets to 99.50.
        base->insere("CONDIA_TCE", {"CODIGO", "BALCO", "CODRE", "DATAE", "DEBIT", "CREDI"},
                     {{"1", "521110000", "11120111", "2019-01-02", "1000.00", std::nullopt},
                      {"2", "621200000", "11120111", "2019-02-01", std::nullopt, "250.50"},
                      {"3", "621200000", "11120111", "2019-02-02", "0.50", "100.00"},
                      {"4", "621320000", "11120111", "2019-02-03", std::nullopt, "30.25"}});
        // The rows are all in before any test runs the verb against this database.
        base->fecha();
    }
    static void TearDownTestSuite() { delete base; }
    static inline teste::BaseTeste* base = nullptr;
};

// Quadro 1 rows: titles of lines 1, 2 and 3, then the revenue's detail row (4th).
TEST_F(OrigemComandoTest, LancamentosDeUmaCelulaComPassoESinal) {
    // Row 4 ACUMULADO is 250.50 + 99.50 - 30.25 = 319.75.
    const Saida s = roda(*base, celula("1", "Q1", "4", "ACUMULADO"));
    ASSERT_EQ(s.status, 0) << s.erros;
    const QJsonObject o = json(s);
    EXPECT_EQ(o["quadro"].toInt(), 1);
    EXPECT_EQ(o["tabela"].toString(), "Q1");
    EXPECT_EQ(o["linha"].toInt(), 4);
    EXPECT_DOUBLE_EQ(o["valor"].toDouble(), 319.75);
    // The cell's value and the sum of its listed entries agree, so the entries fully account for
    // the figure.
    EXPECT_DOUBLE_EQ(o["soma"].toDouble(), 319.75);
    const QJsonArray l = o["lancamentos"].toArray();
    ASSERT_EQ(l.size(), 3);
    // By date: the two collections (pass 3), then the deduction (pass 4) counted negative.
    EXPECT_EQ(l[0].toObject()["PASSO"].toInt(), 3);
    // The date was inserted as 2019-02-01 and comes back in dd/mm/yyyy form.
    EXPECT_EQ(l[0].toObject()["DATAE"].toString(), "01/02/2019");
    // The second collection is the 100.00 credit less its 0.50 debit.
    EXPECT_DOUBLE_EQ(l[1].toObject()["VALOR"].toDouble(), 99.5);
    EXPECT_EQ(l[2].toObject()["PASSO"].toInt(), 4);
    EXPECT_EQ(l[2].toObject()["CODIGO"].toInt(), 4);
    EXPECT_DOUBLE_EQ(l[2].toObject()["VALOR"].toDouble(), -30.25);
    // The deduction row had no debit, and the missing value stays JSON null instead of becoming
    // zero.
    EXPECT_TRUE(l[2].toObject()["DEBIT"].isNull());
}

TEST_F(OrigemComandoTest, ComponentesDeTituloEDoQuadro5) {
    Saida s = roda(*base, celula("1", "Q1", "3", "PREV_INICIAL"));
    ASSERT_EQ(s.status, 0) << s.erros;
    QJsonObject o = json(s);
    EXPECT_EQ(o["operacao"].toString(), "soma");
    QJsonArray c = o["componentes"].toArray();
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].toObject()["LINHA"].toInt(), 4);
    EXPECT_DOUBLE_EQ(c[0].toObject()["VALOR"].toDouble(), 1000.0);

    // 15% of the 319.75 above is 47.9625, shown as 47.96, and its single component points back
    // into Quadro 1, table Q1.
    s = roda(*base, celula("5", "Q5B", "1", "VALOR2"));
    ASSERT_EQ(s.status, 0) << s.erros;
    o = json(s);
    EXPECT_EQ(o["operacao"].toString(), "15%");
    EXPECT_DOUBLE_EQ(o["valor"].toDouble(), 47.96);
    c = o["componentes"].toArray();
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].toObject()["QUADRO"].toInt(), 1);
    EXPECT_EQ(c[0].toObject()["TABELA"].toString(), "Q1");
}

TEST_F(OrigemComandoTest, CsvEXlsx) {
    // Same cell as the JSON test, with --formato csv appended to its arguments.
    Saida s = roda(*base, [] {
        auto a = celula("1", "Q1", "4", "ACUMULADO");
        a.insert(a.end(), {"--formato", "csv"});
        return a;
    }());
    ASSERT_EQ(s.status, 0) << s.erros;
    // A CSV header and the cell row come first: semicolons, decimal commas and CRLF line ends.
    EXPECT_NE(s.texto.find("QUADRO;TABELA;LINHA;COLUNA;VALOR;SOMA\r\n1;Q1;4;ACUMULADO;319,75;319,75\r\n"), std::string::npos)
        << s.texto;
    // Then comes a second section, the entries, with its own header.
    EXPECT_NE(s.texto.find("LINHA;PASSO;DATAE;BALCO"), std::string::npos);
    // The deduction's negative value closes one of the entry lines.
    EXPECT_NE(s.texto.find(";-30,25\r\n"), std::string::npos);

    s = roda(*base, [] {
        auto a = celula("1", "Q1", "4", "ACUMULADO");
        a.insert(a.end(), {"--formato", "xlsx"});
        return a;
    }(), "origem.xlsx");
    ASSERT_EQ(s.status, 0) << s.erros;
    // XLSX is a ZIP container, and ZIP files begin with "PK".
    EXPECT_EQ(s.texto.substr(0, 2), "PK");
}

TEST_F(OrigemComandoTest, UsoRecusaEErroSemArquivo) {
    // Each case gives the arguments, the exit status expected (2 for usage, 3 for a refused
    // period, 1 for an error) and text that must appear on standard error.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* mensagem;
    } casos[] = {
        {celula("1", "Q5A", "1", "VALOR1"), 2, "Tabela inválida: Q5A (o quadro 1 tem Q1)"},
        {celula("5", "Q1", "1", "VALOR1"), 2, "(o quadro 5 tem Q5A, Q5B, Q5C)"},
        {celula("1", "Q1", "99", "ACUMULADO"), 2, "Linha inválida: 99 (a tabela Q1 tem as linhas 1 a "},
        {celula("1", "Q1", "x", "ACUMULADO"), 2, "Linha inválida: x"},
        {celula("1", "Q1", "4", "RECEITA"), 2, "(a tabela Q1 tem os valores PREV_INICIAL, PREV_ATUAL, ACUMULADO)"},
        {celula("4", "Q1", "4", "ACUMULADO"), 2, "Quadro inválido: 4"},
        {{"--quadro", "1", "--tabela", "Q1", "--linha", "4", "--coluna", "ACUMULADO"}, 2, "Informe --ate."},
        {{"--quadro", "1", "--tabela", "Q1", "--linha", "4", "--coluna", "ACUMULADO", "--ate", "31/03/2019"}, 3, ""},
        {{"--quadro", "1", "--tabela", "Q1", "--linha", "4", "--coluna", "ACUMULADO", "--ate", "31/02/2019"}, 1, ""},
    };
    // The two cases with an empty message check only the status and the absence of a file, since
    // find("") always succeeds.
    for (const auto& k : casos) {
        const Saida s = roda(*base, k.args);
        EXPECT_EQ(s.status, k.status) << k.mensagem << s.erros;
        EXPECT_NE(s.erros.find(k.mensagem), std::string::npos) << s.erros;
        // No failing case may leave an output file behind.
        EXPECT_FALSE(s.arquivo) << k.mensagem;
    }
}

}  // namespace
