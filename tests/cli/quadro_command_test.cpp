// saude-quadros quadro: the JSON and CSV contract, refusals, errors and usage, on a real database.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../statements/base_teste.h"
#include "cli/commands.h"
#include "roda_verbo.h"
#include "statements/calculo_quadros.h"

namespace {

using teste::le;
using teste::Saida;

// Runs the verb writing to a file in the database's folder and reads it back.
Saida roda(const teste::BaseTeste& base, std::vector<std::string> args, const std::string& nome = "saida.txt") {
    return teste::rodaVerbo(cli::quadroCommand, base.ini(), base.pasta(), std::move(args), nome);
}

// One tax revenue: 1000.00 forecast, 250.50 collected in February; its name needs escaping.
void preencheReceita(teste::BaseTeste& base) {
    // The quote and semicolon in the name exercise both JSON escaping and CSV quoting.
    base.insere("RECTAB", {"CODRE", "NOMRE"}, {{"1112.01.11.00", "IPTU \"URBANO\"; PRINCIPAL"}});
    // Unlike the origem suite, these rows leave CODIGO unset.
    base.insere("CONDIA_TCE", {"BALCO", "CODRE", "DATAE", "DEBIT", "CREDI"},
                {{"521110000", "11120111", "2019-01-02", "1000.00", std::nullopt},
                 {"621200000", "11120111", "2019-02-01", std::nullopt, "250.50"}});
}

class QuadroComandoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Built once and shared by every test of the suite; the tests only read it, except for
        // files written into its folder.
        base = new teste::BaseTeste("2019");
        preencheReceita(*base);
        base->fecha();
    }
    static void TearDownTestSuite() { delete base; }
    static inline teste::BaseTeste* base = nullptr;
};

TEST_F(QuadroComandoTest, JsonDoQuadro1ComDuasCasasEColunasEmOrdem) {
    // --unidade 1000 divides every value: 1000.00 shows as 1.00 and 250.50 as 0.25.
    const Saida s = roda(*base, {"1", "--ate", "28/02/2019", "--unidade", "1000"});
    ASSERT_EQ(s.status, 0) << s.erros;
    // Lines with no revenue under them show zeros, while the top title line shows nulls.
    const char* zeros = "\"PREV_INICIAL\": 0.00, \"PREV_ATUAL\": 0.00, \"ACUMULADO\": 0.00}";
    // The whole text is compared byte for byte: key order, two decimals, one row per line and the
    // SEQ numbering with its gaps.
    const std::string esperado =
        std::string("{\"quadro\": 1, \"periodo\": {\"de\": \"01/01/2019\", \"ate\": \"28/02/2019\"}, \"unidade\": 1000, "
                    "\"tabelas\": {\n\"Q1\": [\n") +
        "  {\"QUADRO\": 1, \"SEQ\": 1, \"RECEITA\": null, \"TITULO\": \"A) RECEITAS TOTAIS DE IMPOSTOS E "
        "TRANSFERÊNCIAS\", \"PREV_INICIAL\": null, \"PREV_ATUAL\": null, \"ACUMULADO\": null},\n"
        "  {\"QUADRO\": 1, \"SEQ\": 2, \"RECEITA\": null, \"TITULO\": \"    PROPRIOS\", \"PREV_INICIAL\": 1.00, "
        "\"PREV_ATUAL\": 1.00, \"ACUMULADO\": 0.25},\n"
        "  {\"QUADRO\": 1, \"SEQ\": 3, \"RECEITA\": null, \"TITULO\": \"       IMPOSTOS\", \"PREV_INICIAL\": 1.00, "
        "\"PREV_ATUAL\": 1.00, \"ACUMULADO\": 0.25},\n"
        "  {\"QUADRO\": 1, \"SEQ\": 4, \"RECEITA\": \"11120111\", \"TITULO\": \"           11120111 - IPTU "
        "\\\"URBANO\\\"; PRINCIPAL\", \"PREV_INICIAL\": 1.00, \"PREV_ATUAL\": 1.00, \"ACUMULADO\": 0.25},\n"
        "  {\"QUADRO\": 1, \"SEQ\": 10, \"RECEITA\": null, \"TITULO\": \"       DÍVIDA ATIVA DE IMPOSTOS\", " + zeros + ",\n"
        "  {\"QUADRO\": 1, \"SEQ\": 20, \"RECEITA\": null, \"TITULO\": \"       JUROS E MULTAS DE IMPOSTOS E DE DÍVIDA "
        "ATIVA DE IMPOSTOS\", " + zeros + ",\n"
        "  {\"QUADRO\": 1, \"SEQ\": 30, \"RECEITA\": null, \"TITULO\": \"    TRANSFERÊNCIAS\", " + zeros + ",\n"
        "  {\"QUADRO\": 1, \"SEQ\": 31, \"RECEITA\": null, \"TITULO\": \"       FEDERAIS\", " + zeros + ",\n"
        "  {\"QUADRO\": 1, \"SEQ\": 40, \"RECEITA\": null, \"TITULO\": \"       ESTADUAIS\", " + zeros + ",\n"
        "  {\"QUADRO\": 1, \"SEQ\": 50, \"RECEITA\": null, \"TITULO\": \"TOTAL DE RECEITAS\", \"PREV_INICIAL\": 1.00, "
        "\"PREV_ATUAL\": 1.00, \"ACUMULADO\": 0.25}\n"
        "]}}\n";
    EXPECT_EQ(s.texto, esperado);
    QJsonParseError erro;
    // Beyond the exact text, the output must also parse as JSON.
    QJsonDocument::fromJson(QByteArray::fromStdString(s.texto), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError);
}

TEST_F(QuadroComandoTest, PeriodoInformadoEDataInicialPadrao) {
    // Quadro 2 has nothing in this base, so its table comes out as an empty array with the period
    // as given.
    Saida s = roda(*base, {"2", "--de", "01/02/2019", "--ate", "28/02/2019"});
    ASSERT_EQ(s.status, 0) << s.erros;
    EXPECT_TRUE(s.texto.starts_with("{\"quadro\": 2, \"periodo\": {\"de\": \"01/02/2019\", \"ate\": \"28/02/2019\"}, "
                                    "\"unidade\": 1, \"tabelas\": {\n\"Q2\": []}}"))
        << s.texto;
    // The figure number may follow the options, and with no --de the period starts on 01/01 of the
    // fiscal year.
    s = roda(*base, {"--ate", "28/02/2019", "3"});
    ASSERT_EQ(s.status, 0) << s.erros;
    EXPECT_TRUE(s.texto.starts_with("{\"quadro\": 3, \"periodo\": {\"de\": \"01/01/2019\"")) << s.texto;
}

TEST_F(QuadroComandoTest, CsvParaPlanilhaBrasileira) {
    // The CSV begins with a UTF-8 byte order mark, gives each table its own header and puts a
    // blank line between tables; 150,00 is 15% of the 1000,00 forecast.
    Saida s = roda(*base, {"5", "--ate", "28/02/2019", "--formato", "csv"});
    ASSERT_EQ(s.status, 0) << s.erros;
    // 250.50 x 15 / 100 = 37.575, stored just above: 37.58.
    const std::string esperado =
        "\xEF\xBB\xBF"
        "ORDEM;GRUPO;SUBGRUPO;TITULO;VALOR1;VALOR2\r\n"
        "1;RECEITAS DE IMPOSTOS;RECEITAS;Próprias;1000,00;250,50\r\n"
        "2;RECEITAS DE IMPOSTOS;RECEITAS;Transferências da União;0,00;0,00\r\n"
        "2;RECEITAS DE IMPOSTOS;RECEITAS;Transferências do Estado;0,00;0,00\r\n"
        "\r\n"
        "ORDEM;GRUPO;COLUNA1;COLUNA2;VALOR1;VALOR2\r\n"
        "1;APLICAÇÃO MÍNIMA CONSTITUCIONAL;Para o Exercício (Prev. Atualizada);Até o Período (Arrecadação);150,00;37,58\r\n"
        "\r\n"
        "QUADRO;ORDEM;GRUPO;SUBGRUPO;TITULO;DOTACAO;DOTACAO_PER;EMPENHADO;EMPENHADO_PER;LIQUIDADO;LIQUIDADO_PER;PAGO;"
        "PAGO_PER\r\n"
        "5;1;APURAÇÃO DA APLICAÇÃO;DESPESAS;DESP. TOTAL C/ REC. PRÓPRIOS;0,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00\r\n"
        "5;2;APURAÇÃO DA APLICAÇÃO;DEDUÇÕES;(-) Despesas com Aposentadoras - (3190.01);;;0,00;0,00;0,00;0,00;0,00;0,00\r\n"
        "5;2;APURAÇÃO DA APLICAÇÃO;DEDUÇÕES;(-) Despesas com Pensões - (3190.03);;;0,00;0,00;0,00;0,00;0,00;0,00\r\n"
        "5;2;APURAÇÃO DA APLICAÇÃO;DESPESA LÍQUIDA;DESPESA LÍQUIDA DA SAÚDE;;;0,00;0,00;0,00;0,00;0,00;0,00\r\n";
    EXPECT_EQ(s.texto, esperado);

    s = roda(*base, {"1", "--ate", "28/02/2019", "--formato", "csv"});
    ASSERT_EQ(s.status, 0) << s.erros;
    // The title holds a semicolon and quotes, so the field is wrapped in quotes and its inner
    // quotes are doubled.
    EXPECT_NE(s.texto.find("\r\n1;4;11120111;\"           11120111 - IPTU \"\"URBANO\"\"; PRINCIPAL\";1000,00;1000,00;250,50\r\n"),
              std::string::npos)
        << s.texto;
}

TEST_F(QuadroComandoTest, PeriodoAlemDoDiarioRecusadoSemArquivo) {
    // The journal's entries stop in February, so a period ending 31/03 is refused with status 3.
    const Saida s = roda(*base, {"1", "--ate", "31/03/2019"});
    EXPECT_EQ(s.status, 3);
    // The refusal's text, with line feeds where it has carriage returns: a terminal shows it whole.
    std::string esperado = statements::kMsgPeriodoRecusado;
    // The stored message has carriage returns, and standard error is expected to show line feeds
    // in their place.
    std::replace(esperado.begin(), esperado.end(), '\r', '\n');
    EXPECT_EQ(s.erros, esperado + "\n");
    EXPECT_FALSE(s.arquivo);
}

TEST_F(QuadroComandoTest, UsoErrado) {
    // Missing number, unknown figure 4, no --ate, unit 10, format txt, unknown option and two
    // numbers are each a usage error.
    const std::vector<std::vector<std::string>> casos = {
        {"quadro", "--ate", "28/02/2019"},
        {"quadro", "4", "--ate", "28/02/2019"},
        {"quadro", "1"},
        {"quadro", "1", "--ate", "28/02/2019", "--unidade", "10"},
        {"quadro", "1", "--ate", "28/02/2019", "--formato", "txt"},
        {"quadro", "1", "--ate", "28/02/2019", "--mes", "2"},
        {"quadro", "1", "2", "--ate", "28/02/2019"},
    };
    for (const auto& args : casos) {
        // Each case is written as a full command line, and the verb's own name is dropped before
        // the call.
        std::vector<std::string> a(args.begin() + 1, args.end());
        testing::internal::CaptureStderr();
        // The argument count in the failure message tells the cases apart.
        EXPECT_EQ(cli::quadroCommand(base->ini(), a), 2) << a.size();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Uso:"), std::string::npos);
    }
}

TEST_F(QuadroComandoTest, DataInvalidaEConfiguracaoAusente) {
    // A day that does not exist, ISO order and a one-digit month are all rejected with status 1.
    for (const char* data : {"31/02/2019", "2019-02-28", "28/2/2019"}) {
        const Saida s = roda(*base, {"1", "--ate", data});
        EXPECT_EQ(s.status, 1) << data;
        EXPECT_NE(s.erros.find("Data ou Número Inválido"), std::string::npos) << s.erros;
        EXPECT_FALSE(s.arquivo);
    }
    testing::internal::CaptureStderr();
    // A missing settings file is an error with status 1, and the message names the file.
    EXPECT_EQ(cli::quadroCommand(base->pasta() + "/nenhum.ini", {"1", "--ate", "28/02/2019"}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nenhum.ini"), std::string::npos);
}

TEST_F(QuadroComandoTest, ArquivoSubstituidoOuPastaInexistente) {
    const std::string arquivo = base->pasta() + "/q.json";
    // An existing file at --saida is replaced with the new output, and no name containing ".tmp"
    // may remain in the folder afterwards.
    std::ofstream(arquivo) << "antigo";
    testing::internal::CaptureStderr();
    EXPECT_EQ(cli::quadroCommand(base->ini(), {"1", "--ate", "28/02/2019", "--saida", arquivo}), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(le(arquivo).starts_with("{\"quadro\": 1"));
    for (const auto& e : std::filesystem::directory_iterator(base->pasta()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    const std::string semPasta = base->pasta() + "/nao/existe.json";
    testing::internal::CaptureStderr();
    // A --saida inside a missing folder fails with status 1 and must not create the file.
    EXPECT_EQ(cli::quadroCommand(base->ini(), {"1", "--ate", "28/02/2019", "--saida", semPasta}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(semPasta), std::string::npos);  // says which file
    EXPECT_FALSE(std::filesystem::exists(semPasta));
}

TEST_F(QuadroComandoTest, PdfPeloMotorDeRelatorios) {
    const Saida s = roda(*base, {"1", "--ate", "28/02/2019", "--formato", "pdf"}, "q1.pdf");
    ASSERT_EQ(s.status, 0) << s.erros;
    EXPECT_TRUE(s.texto.starts_with("%PDF"));
}

// Bases that do not hold what the statements need: the Portuguese message, status 1 (3 when the
// period or fiscal year is refused), no file.
TEST(QuadroComandoBaseRuim, DiarioVazioExercicioInvalidoTabelaAusente) {
    // A fiscal year that is not a number, with an empty journal at first.
    teste::BaseTeste base("20X9");
    Saida s = roda(base, {"3", "--de", "01/01/2019", "--ate", "31/01/2019"});
    EXPECT_EQ(s.status, 3);  // empty journal: every period refused
    EXPECT_FALSE(s.arquivo);

    // With entries present, Quadros 1 and 2 still refuse because of the year itself.
    preencheReceita(base);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"1", "--ate", "28/02/2019"},
                                                 std::vector<std::string>{"2", "--de", "01/01/2019", "--ate", "28/02/2019"}}) {
        s = roda(base, args);  // a fiscal year that is no number: refused, nothing computed
        EXPECT_EQ(s.status, 3);
        EXPECT_EQ(s.erros, statements::msgExercicioInvalido("20X9") + "\n");
        EXPECT_FALSE(s.arquivo);
    }

    // Setting CADCLI.MEXER to 2019 gives the base a valid year for the remaining cases.
    base.executa("UPDATE CADCLI SET MEXER = '2019'");
    // Periods that make no sense: refused (status 3) with the date to fix named, no file.
    for (const auto& [args, msg] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"1", "--ate", "31/12/2030"}, statements::msgDataForaDoExercicio(false, 2019)},
             {{"5", "--ate", "31/01/2020"}, statements::msgDataForaDoExercicio(false, 2019)},
             {{"3", "--de", "31/12/2019", "--ate", "01/01/2019"}, statements::kMsgInicioAposFim}}) {
        s = roda(base, args);
        EXPECT_EQ(s.status, 3);
        EXPECT_EQ(s.erros, msg + "\n");
        EXPECT_FALSE(s.arquivo);
    }
    // Dropping a table Quadro 3 needs turns the run into an error (status 1) whose message names
    // the table.
    base.executa("DROP TABLE TABSUBFUNCAO");
    base.fecha();
    s = roda(base, {"3", "--ate", "28/02/2019"});
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.erros.find("A Tabela \"TABSUBFUNCAO\" não foi encontrada"), std::string::npos) << s.erros;
    EXPECT_FALSE(s.arquivo);
}

}  // namespace
