// The demo installation: the accounting schema others build fixtures on, and a fiscal year whose
// journal fills every line of every statement under both criteria sets, whatever its size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "cli/commands.h"
#include "data/base_dados.h"
#include "data/ini.h"
#include "db/connection.h"
#include "demo/base_demo.h"
#include "demo/catalogo.h"
#include "demo/diario.h"
#include "demo/entidade.h"
#include "demo/schema.h"
#include "statements/calculo_quadros.h"

namespace fs = std::filesystem;

namespace {

// Makes a unique folder under the system temporary directory and removes it with all its contents
// on destruction. The error_code overload keeps a failed removal from throwing out of the
// destructor.
class PastaTemp {
public:
    PastaTemp() {
        // mkdtemp fills in the XXXXXX in place, so it is given the string's own buffer, and the
        // result is then copied into caminho.
        std::string modelo = (fs::temp_directory_path() / "saude_demo_XXXXXX").string();
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        caminho = modelo;
    }
    ~PastaTemp() {
        std::error_code ec;
        fs::remove_all(caminho, ec);
    }
    std::string caminho;
};

// Only the database file is set; the other options keep their defaults.
db::ConnectOptions opcoes(const std::string& arquivo) {
    db::ConnectOptions o;
    o.database = arquivo;
    return o;
}

// Each call opens its own connection to the file and returns every row of the query.
std::vector<std::vector<db::Value>> consulta(const std::string& arquivo, const std::string& sql) {
    db::Connection c;
    c.open(opcoes(arquivo));
    return c.queryAll(sql);
}

// ------------------------------------------------------------------ schema

TEST(EsquemaDemo, CadcliDeclaraCadaColunaNaOrdemComSeusTipos) {
    PastaTemp pasta;
    const std::string arquivo = pasta.caminho + "/VAZIA.FDB";
    demo::criaBaseVazia(arquivo);

    // Reads CADCLI's columns from the system tables in their declared position, with the type
    // code, the character length and the NOT NULL flag, taken as 0 when unset.
    const auto linhas = consulta(arquivo,
                                 "SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, "
                                 "COALESCE(R.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS R "
                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                 "WHERE R.RDB$RELATION_NAME = 'CADCLI' ORDER BY R.RDB$FIELD_POSITION");
    const auto& declaradas = demo::colunasCadcli();
    // There must be 191 columns, in the same order as colunasCadcli declares them.
    ASSERT_EQ(linhas.size(), 191u);
    ASSERT_EQ(linhas.size(), declaradas.size());
    std::map<std::string, std::vector<db::Value>> porNome;
    for (size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i][0].asString(), declaradas[i].nome) << "posição " << i;
        porNome[linhas[i][0].asString()] = linhas[i];
    }
    // Field types of the system tables: 37 VARCHAR, 14 CHAR, 7 SMALLINT, 8 INTEGER, 27 DOUBLE, 12 DATE, 35 TIMESTAMP.
    struct Caso {
        const char* coluna;
        int tipo, tamanho, obrigatoria;
    };
    // CGC, for example, must be type 37 with length 18 and flag 1, a required VARCHAR(18). Numeric
    // and date types carry tamanho 0, which skips the length check.
    for (const Caso& c : {Caso{"CGC", 37, 18, 1}, Caso{"CLNT1", 37, 80, 0}, Caso{"MEXER", 37, 4, 0}, Caso{"SEN0", 14, 1, 0},
                          Caso{"ALMODESDOBROLIC", 14, 1, 0}, Caso{"VIEM", 7, 0, 0}, Caso{"ULTEMPGERLICIT", 8, 0, 0},
                          Caso{"MVM", 27, 0, 0}, Caso{"BLOQUEIO", 12, 0, 0}, Caso{"DTMOE", 35, 0, 0}, Caso{"BLOQMSG", 37, 256, 0},
                          Caso{"ADP_CONV", 37, 1, 0}}) {
        const auto& l = porNome.at(c.coluna);
        EXPECT_EQ(l[1].asInt(), c.tipo) << c.coluna;
        if (c.tamanho) {
            EXPECT_EQ(l[2].asInt(), c.tamanho) << c.coluna;
        }
        EXPECT_EQ(l[3].asInt(), c.obrigatoria) << c.coluna;
    }

    // Never over an existing file.
    const auto antes = fs::file_size(arquivo);
    // A second creation on the same path must throw and leave the file's size unchanged.
    EXPECT_THROW(demo::criaBaseVazia(arquivo), std::runtime_error);
    EXPECT_EQ(fs::file_size(arquivo), antes);
}

// The accounting tables may hold no unique index, so the repeated FONGRUPO '01' is accepted.
// CONDIA_TCE has no index at all, while DESDIS and DESPES have two between them.
TEST(EsquemaDemo, TabelasContabeisSemChavesUnicasNemIndiceNoDiario) {
    PastaTemp pasta;
    const std::string arquivo = pasta.caminho + "/VAZIA.FDB";
    demo::criaBaseVazia(arquivo);
    const std::string contabeis =
        "('CONDIA_TCE','RECTAB','DESDIS','DESPES','FONGRUPO','VINCODIGO','TABCATEC','TABSUBFUNCAO','CADCLI','LOGO')";
    const auto unicos = consulta(arquivo, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$INDICES WHERE RDB$UNIQUE_FLAG = 1 "
                                          "AND RDB$RELATION_NAME IN " + contabeis);
    // gtest builds the message only when the check fails, and then it names the first table that
    // has a unique index.
    EXPECT_TRUE(unicos.empty()) << unicos.front()[0].asString();
    EXPECT_TRUE(consulta(arquivo, "SELECT 1 FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'CONDIA_TCE'").empty());
    EXPECT_EQ(consulta(arquivo, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN ('DESDIS', 'DESPES')")[0][0].asInt(), 2);

    db::Connection c;
    c.open(opcoes(arquivo));
    c.execute("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('01', 'Tesouro')");
    c.execute("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('01', 'Tesouro (repetido)')");
    EXPECT_EQ(c.queryAll("SELECT COUNT(*) FROM FONGRUPO")[0][0].asInt(), 2);
    // The audit log fills its own key and moment.
    c.execute("INSERT INTO LOG_DB (USUARIO, ACAO) VALUES ('TESTE', 'MSG')");
    const auto log = c.queryAll("SELECT ID, DATAHORA FROM LOG_DB");
    EXPECT_FALSE(log[0][0].isNull());
    EXPECT_FALSE(log[0][1].isNull());
    // CGC is declared NOT NULL, so a CADCLI row without it must be refused with a database error.
    EXPECT_THROW(c.execute("INSERT INTO CADCLI (CLNT1) VALUES ('SEM CNPJ')"), db::DatabaseError);
}

// ------------------------------------------------------------------ the demo year

TEST(CatalogoDemo, CadaCodigoDoDiarioTemNomeNoPlanoDoAno) {
    // For both plans, every journal revenue code, once dotted, must be among that plan's synthetic
    // codes, each 13 characters long.
    for (bool novo : {true, false}) {
        std::set<std::string> plano;
        for (const auto& r : demo::receitasSinteticas(novo)) {
            EXPECT_EQ(std::string(r.codigo).size(), 13u) << r.codigo;
            plano.insert(r.codigo);
        }
        for (const auto& r : demo::receitas())
            EXPECT_TRUE(plano.count(demo::codigoPontuado(r.codigo(novo)))) << r.codigo(novo);
    }
}

// Sums of the journal by account, code, budget line and month: the figures a statement can see.
std::map<std::string, std::string> somasPorMes(const std::string& arquivo) {
    // Each key is account|code|budget line|PKEMP divided by 1000|month, and each value is the sums
    // of debits and credits. Account 821110000 is left out.
    std::map<std::string, std::string> s;
    for (const auto& l : consulta(arquivo,
                                  "SELECT BALCO, COALESCE(CODRE, ''), COALESCE(FICHA_DES, 0), COALESCE(PKEMP, 0) / 1000, "
                                  "EXTRACT(MONTH FROM DATAE), SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE "
                                  "WHERE BALCO <> '821110000' GROUP BY 1, 2, 3, 4, 5"))
        s[l[0].asString() + "|" + l[1].asString() + "|" + l[2].asString() + "|" + l[3].asString() + "|" + l[4].asString()] =
            l[5].asString() + "|" + l[6].asString();
    return s;
}

// The suite builds one 2019 base through the API and one 2017 base through the command, once for
// all its tests. The command's status and output are kept so each test can check them.
class DemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pasta19 = new PastaTemp;
        pasta17 = new PastaTemp;
        minimo = demo::lancamentosMinimos(2019);
        demo::OpcoesDemo o;
        o.pasta = pasta19->caminho + "/instalacao";
        o.ano = 2019;
        o.lancamentos = minimo + 7;  // not a whole number of entries of any kind
        resultado19 = new demo::ResultadoDemo(demo::criaBaseDemo(o));
        // The 2017 year through the command.
        testing::internal::CaptureStdout();
        // The 2017 journal asks for 5000 entries above that year's minimum.
        status17 = cli::demoCommand({"--criar", pasta17->caminho, "--ano", "2017", "--lancamentos",
                                     std::to_string(demo::lancamentosMinimos(2017) + 5000)});
        saida17 = testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() {
        delete resultado19;
        delete pasta19;
        delete pasta17;
    }

    static PastaTemp* pasta19;
    static PastaTemp* pasta17;
    static demo::ResultadoDemo* resultado19;
    static long minimo;
    static int status17;
    static std::string saida17;
};

// status17 starts at -1, so a setup that never ran the command fails the status checks.
PastaTemp* DemoTest::pasta19 = nullptr;
PastaTemp* DemoTest::pasta17 = nullptr;
demo::ResultadoDemo* DemoTest::resultado19 = nullptr;
long DemoTest::minimo = 0;
int DemoTest::status17 = -1;
std::string DemoTest::saida17;

TEST_F(DemoTest, GravaExatamenteOTamanhoPedidoComEntidadeLogoEConfiguracao) {
    const std::string& arquivo = resultado19->arquivoBase;
    // The base goes under ARQ2019/VELT2019.FDB inside the installation folder, given as an
    // absolute path.
    EXPECT_EQ(arquivo, fs::absolute(pasta19->caminho).string() + "/instalacao/ARQ2019/VELT2019.FDB");
    EXPECT_EQ(resultado19->lancamentos, minimo + 7);
    // The journal holds exactly the number of entries asked for, minimo + 7.
    EXPECT_EQ(consulta(arquivo, "SELECT COUNT(*) FROM CONDIA_TCE")[0][0].asInt(), minimo + 7);
    EXPECT_EQ(consulta(arquivo, "SELECT COUNT(*) FROM DESPES")[0][0].asInt(), resultado19->empenhos);
    // From the first working day to the closing of December, so every period of the year is covered.
    EXPECT_EQ(consulta(arquivo, "SELECT MIN(DATAE), MAX(DATAE) FROM CONDIA_TCE")[0],
              (std::vector<db::Value>{db::Date{2019, 1, 2}, db::Date{2019, 12, 31}}));

    const auto cli = consulta(arquivo, "SELECT COUNT(*), MIN(CLNT1), MIN(ENDERE), MIN(CGC), MIN(MEXER) FROM CADCLI")[0];
    EXPECT_EQ(cli[0].asInt(), 1);
    EXPECT_EQ(cli[1].asString(), "PREFEITURA MUNICIPAL DE VALE DAS ACÁCIAS");
    EXPECT_EQ(cli[2].asString(), demo::kEnderecoEntidade);
    EXPECT_EQ(cli[3].asString(), "46.321.785/0001-03");
    EXPECT_EQ(cli[4].asString(), "2019");

    const auto logo = consulta(arquivo, "SELECT LOGO, MOSTRA FROM LOGO");
    ASSERT_EQ(logo.size(), 1u);
    const std::string bmp = logo[0][0].asBlob().bytes;
    // 54 bytes is the BMP file header plus the info header. The file size is read at offset 2, the
    // width (96) at offset 18 and the height (112) at offset 22.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Reads a little-endian 32-bit value starting at byte p.
    const auto le32 = [&](size_t p) { return uint32_t(uint8_t(bmp[p])) | uint32_t(uint8_t(bmp[p + 1])) << 8 |
                                             uint32_t(uint8_t(bmp[p + 2])) << 16 | uint32_t(uint8_t(bmp[p + 3])) << 24; };
    EXPECT_EQ(le32(2), bmp.size());
    EXPECT_EQ(le32(18), 96u);
    EXPECT_EQ(le32(22), 112u);
    EXPECT_NE(bmp.find(std::string("\x32\x7d\x2e", 3)), std::string::npos);  // the green field (BGR)

    data::IniFile ini(pasta19->caminho + "/instalacao/VELT.INI");
    EXPECT_EQ(ini.readString("VELT", "Ano"), "2019");
    EXPECT_EQ(ini.readString("VELT", "Caminho_Base_Dados"), fs::absolute(pasta19->caminho).string() + "/instalacao/");
    // The default "x" tells an absent key apart from one written empty; both keys must be present
    // and empty.
    EXPECT_EQ(ini.readString("VELT", "Servidor", "x"), "");
    EXPECT_EQ(ini.readString("VELT", "DLL", "x"), "");
}

// A journal 5000 entries larger holds more commitments, yet its monthly sums per account, code,
// budget line and group are equal. Extra entries only split the same amounts.
TEST_F(DemoTest, UmDiarioMaiorRepeteOsMesmosValoresPorMes) {
    ASSERT_EQ(status17, 0) << saida17;
    EXPECT_NE(saida17.find("lançamentos: " + std::to_string(demo::lancamentosMinimos(2017) + 5000)), std::string::npos) << saida17;
    PastaTemp outra;
    demo::OpcoesDemo o;
    o.pasta = outra.caminho;
    o.ano = 2019;
    o.lancamentos = minimo + 5000;
    const auto maior = demo::criaBaseDemo(o);
    EXPECT_GT(maior.empenhos, resultado19->empenhos);
    EXPECT_EQ(somasPorMes(maior.arquivoBase), somasPorMes(resultado19->arquivoBase));
}

// Sums of the named columns over the rows of a row table that pass `filtro`.
double soma(const db::MemTable& t, const std::string& coluna, const std::function<bool(size_t)>& filtro) {
    double s = 0;
    for (size_t r = 0; r < t.size(); ++r)
        if (filtro(r)) s += t.at(r, coluna).asDouble();
    return s;
}

// Every line of Quadros 1, 2, 3 and 5, computed by the statements themselves, gets real figures;
// the entries built to stay outside the criteria stay outside.
void confereQuadros(const std::string& ini, const std::string& exercicio, const std::set<std::string>& codigosQ1) {
    // The INI points the data module at the base whose statements are computed below.
    data::Tdm dm(ini);
    statements::Mensagens canal;
    const int ano = std::stoi(exercicio);
    const statements::Periodo periodo{{ano, 1, 1}, {ano, 12, 31}, 0};
    const auto semAcento = [](const db::MemTable& t, size_t r, const char* c) { return t.at(r, c).asString(); };

    statements::TabelasQuadro q1(1);
    ASSERT_TRUE(q1.calcula(canal, periodo)) << canal.MsgErro;
    const auto& t1 = q1.tabela("Q1");
    std::set<std::string> codigos;
    for (int seq : {4, 11, 21, 32, 41}) {
        const auto daLinha = [&](size_t r) { return t1.at(r, "SEQ").asInt() == seq; };
        for (const char* c : {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"}) EXPECT_GT(soma(t1, c, daLinha), 0) << seq << c;
    }
    for (size_t r = 0; r < t1.size(); ++r)
        if (!t1.at(r, "RECEITA").isNull()) codigos.insert(semAcento(t1, r, "RECEITA"));
    EXPECT_EQ(codigos, codigosQ1);

    statements::TabelasQuadro q2(2);
    ASSERT_TRUE(q2.calcula(canal, periodo, "O"));
    const auto& t2 = q2.tabela("Q2");
    for (int seq : {1, 2}) {
        const auto daLinha = [&](size_t r) { return t2.at(r, "SEQ").asInt() == seq; };
        for (const char* c : {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"}) EXPECT_GT(soma(t2, c, daLinha), 0) << seq << c;
    }
    for (size_t r = 0; r < t2.size(); ++r) EXPECT_NE(semAcento(t2, r, "FONGRUPO"), "06");

    statements::TabelasQuadro q3(3);
    ASSERT_TRUE(q3.calcula(canal, periodo));
    const auto& t3 = q3.tabela("Q3");
    for (int quadro : {1, 2}) {
        const auto daLinha = [&](size_t r) { return t3.at(r, "QUADRO").asInt() == quadro; };
        for (const char* c : {"INICIAL", "ATUALIZADO", "EMPENHADO", "LIQUIDADO", "PAGO"})
            EXPECT_GT(soma(t3, c, daLinha), 0) << quadro << c;
    }
    // Every Q3 row must belong to function 10.
    for (size_t r = 0; r < t3.size(); ++r) EXPECT_EQ(semAcento(t3, r, "FUNCAO"), "10");

    statements::TabelasQuadro q5(5);
    ASSERT_TRUE(q5.calcula(canal, periodo));
    const auto todas = [](size_t) { return true; };
    const auto& a = q5.tabela("Q5A");
    // Q5A has exactly three rows, and each is positive in both values.
    ASSERT_EQ(a.size(), 3u);
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_GT(a.at(r, "VALOR1").asDouble(), 0);
        EXPECT_GT(a.at(r, "VALOR2").asDouble(), 0);
    }
    EXPECT_GT(soma(q5.tabela("Q5B"), "VALOR2", todas), 0);
    const auto& c = q5.tabela("Q5C");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_GT(c.at(0, "DOTACAO").asDouble(), 0);
    // Every cell of the four Q5C rows is non-zero. Rows 1 and 2 are negative, and rows 0 and 3 are
    // positive.
    for (size_t r = 0; r < 4; ++r)
        for (const char* col : {"EMPENHADO", "LIQUIDADO", "PAGO", "EMPENHADO_PER"}) {
            EXPECT_NE(c.at(r, col).asDouble(), 0) << r << col;
            EXPECT_EQ(c.at(r, col).asDouble() > 0, r != 1 && r != 2) << r << col;
        }
    // Own resources applied: above the 15 % minimum, as a municipality's accounts would show.
    EXPECT_GT(c.at(3, "EMPENHADO_PER").asDouble(), 15.0);
}

// Each plan is checked against its own 14 codes: the 2019 base against one set and the 2017 base
// against the other.
TEST_F(DemoTest, CadaLinhaDosQuadrosTemValoresNosDoisPlanos) {
    confereQuadros(pasta19->caminho + "/instalacao/VELT.INI", "2019",
                   {"11120111", "11130311", "11180141", "11180231", "11120113", "11180233", "11120114", "11180234", "17180121",
                    "17180151", "17180611", "17280111", "17280121", "17280131"});
    // The 2017 checks need the command to have succeeded.
    ASSERT_EQ(status17, 0) << saida17;
    confereQuadros(pasta17->caminho + "/VELT.INI", "2017",
                   {"11120200", "11120431", "11120800", "11130500", "19311100", "19311300", "19113800", "19131100", "17210102",
                    "17210105", "17213600", "17220101", "17220102", "17220104"});
}

// The API must throw BaseExistente and the command must exit with 1. The size and modification
// time staying equal show the file was not written.
TEST_F(DemoTest, RecusaBaseExistenteSemTocarNela) {
    const std::string& arquivo = resultado19->arquivoBase;
    const auto tamanho = fs::file_size(arquivo);
    const auto data = fs::last_write_time(arquivo);
    demo::OpcoesDemo o;
    o.pasta = pasta19->caminho + "/instalacao";
    o.lancamentos = minimo;
    EXPECT_THROW(demo::criaBaseDemo(o), demo::BaseExistente);

    testing::internal::CaptureStderr();
    EXPECT_EQ(cli::demoCommand({"--criar", pasta19->caminho + "/instalacao", "--ano", "2019"}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("já existe e não será sobrescrita"), std::string::npos);
    EXPECT_EQ(fs::file_size(arquivo), tamanho);
    EXPECT_EQ(fs::last_write_time(arquivo), data);
}

// A missing or empty --criar, a year that is short, not a number or 1999, an entry count that is
// negative, not a number, 10 or 999999999, and an unknown option must each exit with 2 and print
// the usage. None of them may create ARQ2019 in the new folder.
TEST(DemoComando, ArgumentosErradosSaoUsoIndevido) {
    PastaTemp pasta;
    const std::string p = pasta.caminho + "/nova";
    const std::vector<std::vector<std::string>> casos = {
        {},
        {"--ano", "2019"},
        {"--criar"},
        {"--criar", p, "--ano", "19"},
        {"--criar", p, "--ano", "20l9"},
        {"--criar", p, "--ano", "1999"},
        {"--criar", p, "--lancamentos", "-5"},
        {"--criar", p, "--lancamentos", "mil"},
        {"--criar", p, "--lancamentos", "10"},
        {"--criar", p, "--lancamentos", "999999999"},
        {"--criar", p, "--formato", "json"},
    };
    for (const auto& args : casos) {
        testing::internal::CaptureStderr();
        const int status = cli::demoCommand(args);
        const std::string erro = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << erro;
        EXPECT_NE(erro.find("Uso: saude-quadros demo"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(p + "/ARQ2019"));
}

}  // namespace
