/*
 * Tests the audit logger against a database created fresh in a temporary folder for each test,
 * plus its pure text helpers, which need no database. The fixture builds an empty log base, adds a
 * keyed table PESSOA and a keyless table SEMCHAVE, and binds the logger to that connection. Each
 * test then calls one logging entry point and reads the newest LOG_DB row back through ultima().
 * Record changes come from an in-memory table whose pending changes are handed to the logger one
 * at a time.
 */
#include "log/uDm_Log.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "data/plataforma.h"
#include "demo/schema.h"
#include "log/sql_parametros.h"

using namespace auditoria;

namespace {

// Each test gets its own folder and database, so LOG_DB starts empty and row counts are exact.
class LogTest : public ::testing::Test {
protected:
    std::string pasta;
    db::Connection c;
    // The logger writes through c, so SetUp opens c before passing it to setConexaoProjeto.
    TdmNewLog log;

    void SetUp() override {
        // mkdtemp rewrites the trailing six X characters in place, so the template must be a
        // writable array, not a string literal.
        char modelo[] = "/tmp/saude-log-XXXXXX";
        pasta = mkdtemp(modelo);
        demo::criaBaseVazia(pasta + "/LOG.FDB");
        db::ConnectOptions o;
        o.database = pasta + "/LOG.FDB";
        c.open(o);
        // The key is declared as (SUB, ID), the reverse of the column order; chavePrimaria and the
        // "PK:" text are expected to follow this constraint order.
        c.execute("CREATE TABLE PESSOA (ID INTEGER NOT NULL, SUB INTEGER NOT NULL, NOME VARCHAR(40), "
                  "VALOR DOUBLE PRECISION, NASC DATE, MOMENTO TIMESTAMP, CONSTRAINT PK_PESSOA PRIMARY KEY (SUB, ID))");
        c.execute("CREATE TABLE SEMCHAVE (A INTEGER)");
        log.setConexaoProjeto(&c);
    }
    void TearDown() override {
        // The connection is closed before the folder is removed, so the database file is not held
        // open while it is deleted.
        c.close();
        std::filesystem::remove_all(pasta);
    }
    // The last row written: USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ.
    std::vector<db::Value> ultima() {
        // The highest ID is taken as the newest row; this column order fixes the indexes r[0] to
        // r[7] used below.
        auto r = c.queryAll("SELECT FIRST 1 USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ "
                            "FROM LOG_DB ORDER BY ID DESC");
        // An empty result means nothing was logged, so callers assert non-empty before indexing.
        return r.empty() ? std::vector<db::Value>{} : r[0];
    }
    // One row with every field type is committed as the baseline, so each later set, append or
    // remove leaves exactly one pending change.
    static db::MemTable pessoas() {
        db::MemTable t("cdsPessoa");
        t.addField("ID", db::FieldType::Integer);
        t.addField("SUB", db::FieldType::Integer);
        t.addField("NOME", db::FieldType::Text, 40);
        t.addField("VALOR", db::FieldType::Float);
        t.addField("NASC", db::FieldType::Date);
        t.addField("MOMENTO", db::FieldType::Timestamp);
        // A leap day checks that date formatting accepts a date that exists only in leap years.
        t.append({{"ID", 1}, {"SUB", 7}, {"NOME", "ANA"}, {"VALOR", 123.5}, {"NASC", db::Date{1980, 2, 29}},
                  {"MOMENTO", db::Timestamp{{2019, 12, 31}, 23, 5, 9, 0}}});
        t.clearChanges();
        return t;
    }
};

}  // namespace

TEST(LogTexto, PureRules) {
    // Blanks are trimmed on both sides and at most 30 characters are kept; the accented case has
    // 29 characters plus a space within 30, so the cut works on characters, not UTF-8 bytes.
    EXPECT_EQ(usuarioLog("  ABCDEFGHIJKLMNOPQRSTUVWXYZ1234  5678  "), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    EXPECT_EQ(usuarioLog("ÁÉÍÓÚ678901234567890123456789 X"), "ÁÉÍÓÚ678901234567890123456789");
    EXPECT_EQ(formataValorLog(db::FieldType::Float, 123.5), "123.50");
    // Small fractions keep more decimals (0.123456 gives 0.12346) while larger values get two;
    // empty text and null both print "Em branco".
    EXPECT_EQ(formataValorLog(db::FieldType::Float, 0.123456), "0.12346");
    EXPECT_EQ(formataValorLog(db::FieldType::Float, 1234567.0), "1234567.00");
    EXPECT_EQ(formataValorLog(db::FieldType::Integer, int64_t(-42)), "-42");
    EXPECT_EQ(formataValorLog(db::FieldType::Date, db::Date{2019, 3, 5}), "05/03/2019");
    EXPECT_EQ(formataValorLog(db::FieldType::Timestamp, db::Timestamp{{2019, 3, 5}, 7, 8, 9, 0}), "05/03/2019 07:08:09");
    EXPECT_EQ(formataValorLog(db::FieldType::Text, ""), "Em branco");
    EXPECT_EQ(formataValorLog(db::FieldType::Integer, nullptr), "Em branco");

    // Placeholders inside single or double quotes stay as they are; each :name outside quotes
    // becomes ? and its name is collected upper-cased, in order.
    const SqlPosicional p = posicional("SELECT ':X', \"A:B\" FROM T WHERE A = :a AND B=:B_2");
    EXPECT_EQ(p.sql, "SELECT ':X', \"A:B\" FROM T WHERE A = ? AND B=?");
    EXPECT_EQ(p.nomes, (std::vector<std::string>{"A", "B_2"}));
    EXPECT_EQ(literalSql("D'Ávila"), "'D''Ávila'");
}

TEST_F(LogTest, InsertTextCarriesTheProgram) {
    const std::string caminho = data::plataforma::caminhoPrograma();
    // The insert text embeds the program path as a quoted literal right after the :SQL parameter.
    EXPECT_NE(log.textoSqlLog().find(":SQL," + literalSql(caminho) + ", "), std::string::npos);
    log.Log_Msg(" maria ", "texto livre\r\ncom duas linhas");
    auto r = ultima();
    ASSERT_FALSE(r.empty());
    // The padded user name is stored trimmed, while the message keeps its CRLF line breaks
    // verbatim.
    EXPECT_EQ(r[0].asString(), "maria");
    EXPECT_EQ(r[1].asString(), "MSG");
    EXPECT_TRUE(r[2].isNull());
    EXPECT_EQ(r[3].asString(), "texto livre\r\ncom duas linhas");
    EXPECT_TRUE(r[4].isNull());
    EXPECT_EQ(r[5].asString(), caminho);
    EXPECT_EQ(r[6].asString(), "test_log");
    EXPECT_EQ(r[7].asString(), data::plataforma::versaoPrograma());
}

TEST_F(LogTest, LoginsLogoutAndSql) {
    // The full login takes computer, IPv4 and system user as arguments; each text line ends in
    // CRLF, followed by a blank line.
    log.Log_Login_Completo("JOSE", "ESTACAO01", "jose.silva", "10.0.0.5");
    auto r = ultima();
    EXPECT_EQ(r[1].asString(), "ENTROU");
    EXPECT_EQ(r[3].asString(), "Computador utilizado: ESTACAO01 (10.0.0.5)\r\nUsuário do Windows: jose.silva\r\n\r\n");

    // The short login fills the same text from the platform queries.
    log.Log_Login("JOSE");
    r = ultima();
    const std::string esperado = "Computador utilizado: " + data::plataforma::nomeComputador() + " (" +
                                 data::plataforma::ipv4Computador() + ")\r\nUsuário do Windows: " +
                                 data::plataforma::usuarioSistema() + "\r\n\r\n";
    EXPECT_EQ(r[3].asString(), esperado);

    log.Log_Login_Erro("D'ARTAGNAN");
    r = ultima();
    EXPECT_EQ(r[1].asString(), "ACESSO");
    // The error text is the login text minus the last CRLF, followed by the message; the
    // apostrophe is stored unchanged.
    EXPECT_EQ(r[3].asString(), esperado.substr(0, esperado.size() - 2) +
                                   "Tentativa de acesso com usuário 'D'ARTAGNAN' não cadastrado ou senha inválida.\r\n\r\n");

    log.Log_Logout("JOSE");
    r = ultima();
    EXPECT_EQ(r[1].asString(), "SAIU");
    EXPECT_TRUE(r[2].isNull());
    // Logout leaves TABELA null and LOG an empty string rather than null.
    EXPECT_EQ(r[3].asString(), "");

    log.Log_SQL("JOSE", "UPDATE X SET A = 1", TAcao::acExecutou);
    EXPECT_EQ(ultima()[1].asString(), "EXECUTOU");
    // The five calls above give exactly five rows.
    EXPECT_EQ(c.queryAll("SELECT COUNT(*) FROM LOG_DB")[0][0].asInt(), 5);

    // A logout never fails, even without a connection; the others do.
    TdmNewLog solto;
    // A logger with no connection.
    EXPECT_NO_THROW(solto.Log_Logout("JOSE"));
    EXPECT_THROW(solto.Log_Msg("JOSE", "x"), std::logic_error);
}

TEST_F(LogTest, PrimaryKeyFromTheSystemTables) {
    // The lower-case name still finds PESSOA, and the columns come in constraint order; a table
    // without a key and an unknown table both give an empty list rather than an error.
    EXPECT_EQ(log.chavePrimaria("pessoa"), (std::vector<std::string>{"SUB", "ID"}));
    EXPECT_TRUE(log.chavePrimaria("SEMCHAVE").empty());
    EXPECT_TRUE(log.chavePrimaria("NAO_EXISTE").empty());
}

TEST_F(LogTest, ChangedRecords) {
    db::MemTable t = pessoas();
    // Blanking a field is logged as "New=Apagou"; the old value goes through formataValorLog, so
    // 123.5 prints as 123.50.
    t.set(0, "NOME", "");
    t.set(0, "VALOR", 0.123456);
    log.Log("ana", "pessoa", t, t.changes().at(0));
    auto r = ultima();
    EXPECT_EQ(r[1].asString(), "ALTEROU");
    EXPECT_EQ(r[2].asString(), "PESSOA");
    // Only the changed fields are listed, under the key taken from the old values.
    EXPECT_EQ(r[3].asString(),
              "Old PK: SUB=7 ID=1\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
              "NOME -> Old=ANA -> New=Apagou\r\nVALOR -> Old=123.50 -> New=0.12346\r\n");

    t.clearChanges();
    // Changing a key column adds "-> New PK" with the new values.
    t.set(0, "SUB", 8);
    EXPECT_EQ(log.textoAlteracao({"SUB", "ID"}, t, t.changes().at(0)),
              "Old PK: SUB=7 ID=1 -> New PK: SUB=8 ID=1\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
              "SUB -> Old=7 -> New=8\r\n");

    t.clearChanges();
    // An insert has no old key, so the text starts with " -> New PK"; the empty NOME and the
    // missing VALOR and MOMENTO are left out of the field list.
    t.append({{"ID", 2}, {"SUB", 7}, {"NOME", ""}, {"NASC", db::Date{2001, 1, 2}}});
    log.Log("ana", "PESSOA", t, t.changes().at(0));
    r = ultima();
    EXPECT_EQ(r[1].asString(), "INCLUIU");
    EXPECT_EQ(r[3].asString(), " -> New PK: SUB=7 ID=2\r\n\r\n---[ Registro Incluído ]---\r\n\r\n"
                               "ID=2\r\nSUB=7\r\nNASC=02/01/2001\r\n");

    t.clearChanges();
    // The earlier edits were accepted by clearChanges, so the deleted row has SUB=8 and VALOR
    // 0.12346, and its blank NOME is left out.
    t.remove(0);
    log.Log("ana", "PESSOA", t, t.changes().at(0));
    r = ultima();
    EXPECT_EQ(r[1].asString(), "EXCLUIU");
    EXPECT_EQ(r[3].asString(), "Old PK: SUB=8 ID=1\r\n\r\n---[ Registro Excluído ]---\r\n\r\n"
                               "ID=1\r\nSUB=8\r\nVALOR=0.12346\r\nNASC=29/02/1980\r\n"
                               "MOMENTO=31/12/2019 23:05:09\r\n");
}

TEST_F(LogTest, TableWithoutKeyAndMissingKeyField) {
    db::MemTable t("cdsSem");
    t.addField("A", db::FieldType::Integer);
    t.append({{"A", 5}});
    log.Log("ana", "semchave", t, t.changes().at(0));
    // With no key found, the logger writes its error line in place of the key and still logs the
    // record.
    EXPECT_EQ(ultima()[3].asString(),
              "Tabela não existe... Erro no processo de LOG\r\n\r\n---[ Registro Incluído ]---\r\n\r\nA=5\r\n");
    // The dataset lacks the key columns of PESSOA.
    EXPECT_THROW(log.Log("ana", "PESSOA", t, t.changes().at(0)), db::DatasetError);
}
