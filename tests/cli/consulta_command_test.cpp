// saude-quadros consulta: JSON and CSV of a real journal, refusals and exit statuses.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../consult/base_consulta.h"
#include "cli/commands.h"
#include "consult/consulta_sql.h"
#include "roda_verbo.h"

namespace {

using teste::le;

// One consultation base is built once for the whole suite and shared by every test, together with
// the INI that points to it.
class ConsultaComandoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The INI names the year 2020 and the folder that holds the base, with CRLF line ends.
        base = new teste::BaseConsulta("ARQ2020/VELT2020.FDB");
        ini = base->pasta() + "/VELT.INI";
        std::ofstream(ini) << "[VELT]\r\nAno=2020\r\nCaminho_Base_Dados=" << base->pasta() << "/\r\n";
    }
    static void TearDownTestSuite() { delete base; }

    // The exit status, the contents of the output file, and what was written to standard error.
    struct Saida {
        int status;
        std::string texto, erros;
    };
    // Runs the verb with --saida to a file (unless the arguments name one) and reads it back.
    static Saida roda(std::vector<std::string> args, const std::string& iniUsado = ini) {
        // The output file is deleted first, so a file left by an earlier test cannot pass for this
        // run's output.
        const std::string arquivo = base->pasta() + "/saida.txt";
        std::filesystem::remove(arquivo);
        args.push_back("--saida");
        args.push_back(arquivo);
        // Standard error is captured only around the command, so `erros` holds just its messages.
        testing::internal::CaptureStderr();
        const int status = cli::consultaCommand(iniUsado, args);
        Saida s{status, le(arquivo), testing::internal::GetCapturedStderr()};
        return s;
    }
    static QJsonObject json(const std::string& texto) {
        QJsonParseError erro;
        // A parse error is reported together with the text, but an object is still returned, so
        // the caller's checks fail without crashing.
        const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(texto), &erro);
        EXPECT_EQ(erro.error, QJsonParseError::NoError) << texto;
        return d.object();
    }
    static inline teste::BaseConsulta* base = nullptr;
    static inline std::string ini;
};

// With no filter, all seven journal rows come out, with a total of 102.0. Each row has ten keys,
// and row 2 shows them as text except EMPENHADO. A null NOME stays JSON null, and non-ASCII text
// such as CATEC keeps its characters.
TEST_F(ConsultaComandoTest, JsonComLinhasNaOrdemDaGradeETotal) {
    const Saida s = roda({});
    ASSERT_EQ(s.status, 0) << s.erros;
    const QJsonObject o = json(s.texto);
    const QJsonArray linhas = o["linhas"].toArray();
    ASSERT_EQ(linhas.size(), 7);
    EXPECT_DOUBLE_EQ(o["total"].toDouble(), 102.0);
    const QJsonObject l = linhas[2].toObject();
    EXPECT_EQ(l.keys().size(), 10);
    EXPECT_EQ(l["BALCO"].toString(), "1.1");
    EXPECT_EQ(l["DATAE"].toString(), "10/01/2020");
    EXPECT_EQ(l["FUNCAO"].toString(), "10");
    EXPECT_EQ(l["SUBFUNCAO"].toString(), "301");
    EXPECT_EQ(l["VINGRUPO"].toString(), "100");
    EXPECT_EQ(l["CATEC"].toString(), "3390");
    EXPECT_EQ(l["NOME"].toString(), "Material de consumo");
    EXPECT_DOUBLE_EQ(l["EMPENHADO"].toDouble(), 70.0);
    EXPECT_DOUBLE_EQ(linhas[3].toObject()["EMPENHADO"].toDouble(), -50.0);  // debits only
    EXPECT_TRUE(linhas[6].toObject()["NOME"].isNull());
    EXPECT_EQ(linhas[6].toObject()["CATEC"].toString(), QString::fromUtf8("ÇÃ1"));
    // The texts keep the column order of the grid.
    EXPECT_LT(s.texto.find("\"BALCO\""), s.texto.find("\"DATAE\""));
    // Order is checked on the raw text because QJsonObject keeps its keys sorted, which would hide
    // the grid order.
    EXPECT_LT(s.texto.find("\"NOME\""), s.texto.find("\"EMPENHADO\""));
}

// Filter values are taken as data. "1'" matches only the account "1'2". An OR clause or a
// 40000-character value match nothing. A typed "%" acts as a wildcard, so "1%0" matches "1.10" by
// standing for ".1". Each case lists the accounts returned, in order.
TEST_F(ConsultaComandoTest, FiltrosHostisSaoLiterais) {
    struct Caso {
        std::vector<std::string> args;
        std::vector<std::string> contas;
    };
    const std::vector<Caso> casos = {
        {{"--conta", "1'"}, {"1'2"}},
        {{"--conta", "1%0"}, {"1.10"}},  // "%" typed by the user is a wildcard
        {{"--conta", "x' OR 'a'='a"}, {}},
        {{"--conta", std::string(40000, 'z')}, {}},
        {{"--sub1", "301"}, {"1.1"}},  // a lone first bound is the whole range, as in the window
        {{"--sub1", "301", "--sub2", "303", "--funcao", "10"}, {"1.1", "1.10", "1_4"}},
        {{"--de", "01/03/2020", "--ate", "02/03/2020"}, {"1%3", "1'2", "1_4"}},
        {{"--de", "01/03/2020"}, {"1%3", "1'2", "1.1", "1.10", "12", "1_4", "2.1"}},
        {{"--fon", "%", "--catec", "Ç"}, {"2.1"}},
        {{"--vingrupo", "1", "--vincodigo", "200"}, {"1.1"}},
    };
    for (const Caso& c : casos) {
        // The trace cuts the second argument to 20 characters so the 40000-character case stays
        // readable.
        SCOPED_TRACE(c.args[0] + " " + c.args[1].substr(0, 20));
        const Saida s = roda(c.args);
        ASSERT_EQ(s.status, 0) << s.erros;
        std::vector<std::string> contas;
        for (const auto& l : json(s.texto)["linhas"].toArray())
            contas.push_back(l.toObject()["BALCO"].toString().toStdString());
        EXPECT_EQ(contas, c.contas);
        // The total is null exactly when no row passes the filter.
        EXPECT_EQ(json(s.texto)["total"].isNull(), c.contas.empty());
    }
}

// The CSV starts with a three-byte prefix, uses ';' and CRLF, and writes amounts with a decimal
// comma and two places. Account "1.1" also matches "1.10", so 70 and -50 give a TOTAL of 20,00.
// With no match, the header and an empty TOTAL row are still written.
TEST_F(ConsultaComandoTest, CsvComBomPontoEVirgulaEVirgulaDecimal) {
    const Saida s = roda({"--formato", "csv", "--conta", "1.1"});
    ASSERT_EQ(s.status, 0) << s.erros;
    EXPECT_EQ(s.texto,
              "\xEF\xBB\xBF"
              "BALCO;DATAE;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;NOME;EMPENHADO\r\n"
              "1.1;10/01/2020;10;301;001;100;200;3390;Material de consumo;70,00\r\n"
              "1.10;15/02/2020;10;302;002;000;000;3390;Material de consumo;-50,00\r\n"
              "TOTAL;;;;;;;;;20,00\r\n");
    const Saida vazio = roda({"--formato", "csv", "--conta", "9"});
    EXPECT_EQ(vazio.texto,
              "\xEF\xBB\xBF"
              "BALCO;DATAE;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;NOME;EMPENHADO\r\nTOTAL;;;;;;;;;\r\n");
}

// Bad values exit with 1 and bad arguments exit with 2. Each case must print its message, and the
// earlier output file must keep its old contents.
TEST_F(ConsultaComandoTest, EntradaRuimTemMensagemEStatus) {
    struct Caso {
        std::vector<std::string> args;
        int status;
        std::string mensagem;  // part of the message on standard error
    };
    const std::vector<Caso> casos = {
        {{"--funcao", "abc"}, 1, consult::kMsgFuncao},
        {{"--funcao", "10; DROP TABLE CONDIA_TCE"}, 1, consult::kMsgFuncao},
        {{"--sub1", "3o1"}, 1, consult::kMsgSubFuncao},
        {{"--sub1", "301", "--sub2", "x"}, 1, consult::kMsgSubFuncao},
        {{"--de", "10/03/2020", "--ate", "01/03/2020"}, 1, consult::kMsgPeriodo},
        {{"--de", "31/02/2020", "--ate", "01/03/2020"}, 1, "Data inválida em --de"},
        {{"--ate", "2020-03-01"}, 1, "Data inválida em --ate"},
        {{"--formato", "xml"}, 2, "Formato inválido"},
        {{"--bobagem", "1"}, 2, "Opção desconhecida"},
        {{"--conta"}, 2, "Falta o valor"},
    };
    const std::string arquivo = base->pasta() + "/anterior.json";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args[0]);
        std::ofstream(arquivo) << "anterior";
        std::vector<std::string> args = c.args;
        // For the lone "--conta", --saida is not appended, so the value is missing at the end of
        // the arguments rather than filled by "--saida".
        if (c.args != std::vector<std::string>{"--conta"}) {
            args.push_back("--saida");
            args.push_back(arquivo);
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(cli::consultaCommand(ini, args), c.status);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.mensagem), std::string::npos);
        EXPECT_EQ(le(arquivo), "anterior");  // nothing written over the old file
    }
}

// The second INI names 2019, a year with no base in the folder: status 1, the message, and an
// empty output. Then "-" sends the JSON to standard output, where account 12 totals 5.0.
TEST_F(ConsultaComandoTest, BaseAusenteESaidaPadrao) {
    const std::string outro = base->pasta() + "/OUTRO.INI";
    std::ofstream(outro) << "[VELT]\nAno=2019\nCaminho_Base_Dados=" << base->pasta() << "/\n";
    const Saida s = roda({}, outro);
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.erros.find("Base de Dados do sistema não encontrada"), std::string::npos) << s.erros;
    EXPECT_TRUE(s.texto.empty());

    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::consultaCommand(ini, {"--conta", "12", "--saida", "-"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(json(out)["total"].toDouble(), 5.0);
}

}  // namespace
