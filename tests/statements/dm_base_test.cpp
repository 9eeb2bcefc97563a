/*
 * Tests the base data module against a fresh test database that each fixture fills with PESSOA and
 * CIDADE. It checks that a connection set on the module reaches every query and the log, that
 * refusals and clearing reach the message fields, how values are formatted with a mask, and that
 * `_Salvar` applies several registered tables in one transaction or commits none of them. The
 * fixture reads tables back as ordered text. It also builds PESSOA copies with no pending changes,
 * so only each test's own edits form the change set that `_Salvar` applies.
 */
#include "statements/uDm_Base.h"

#include <gtest/gtest.h>

#include "base_teste.h"

using namespace statements;

namespace {

// A module that adds queries of its own, as the report modules do.
struct ModuloDerivado : TdmBase {
    // Built with the module as owner, so `setConexao` is expected to reach these two as well as
    // the base queries.
    SqlQuery sqlLinhas{*this, "sqlLinhas"};
    SqlQuery sqlTotais{*this, "sqlTotais"};
};

// An empty table with PESSOA's three columns, used both as the registered dataset and as the shape
// of the loaded copies.
db::MemTable pessoas(const std::string& nome) {
    db::MemTable t(nome);
    t.addField("ID", db::FieldType::Integer);
    t.addField("NOME", db::FieldType::Text, 40);
    t.addField("VALOR", db::FieldType::Float);
    return t;
}

struct DmBaseTest : ::testing::Test {
    teste::BaseTeste base;
    void SetUp() override {
        // The ID primary key and the NOT NULL name are what the duplicate-key and emptied-name
        // failure cases rely on.
        base.executa("CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL, "
                     "VALOR NUMERIC(15,2))");
        base.executa("CREATE TABLE CIDADE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))");
        // IDs 1 and 2 are the baseline that both save tests edit and compare against.
        base.executa("INSERT INTO PESSOA VALUES (1, 'ANA', 10.5)");
        base.executa("INSERT INTO PESSOA VALUES (2, 'BRUNO', 20)");
    }
    // The rows of a table as "ID|NOME|VALOR" lines.
    std::string linhas(const std::string& tabela) {
        db::MemTable t;
        // ORDER BY ID makes the text stable, so whole strings can be compared.
        base.dm().abre(t, "SELECT * FROM " + tabela + " ORDER BY ID");
        return teste::comoTexto(t);
    }
    // PESSOA as loaded by a window: the rows, no pending changes.
    db::MemTable carregada(const std::string& nome) {
        db::MemTable t = pessoas(nome);
        db::MemTable lida;
        base.dm().abre(lida, "SELECT ID, NOME, VALOR FROM PESSOA ORDER BY ID");
        for (size_t i = 0; i < lida.size(); ++i)
            t.append({{"ID", lida.at(i, "ID")}, {"NOME", lida.at(i, "NOME")}, {"VALOR", lida.at(i, "VALOR")}});
        // Without this the two loaded rows would count as inserts, and saving would insert ID 1
        // again and fail on the key. After it, set, remove and append show up as update, delete
        // and insert.
        t.clearChanges();
        return t;
    }
};

}  // namespace

TEST_F(DmBaseTest, ConnectionReachesEveryQueryAndTheLog) {
    ModuloDerivado m;
    db::Connection* c = &base.dm().Conexao;
    EXPECT_EQ(m.Conexao(), c);  // taken from the connection module on creation
    EXPECT_EQ(m.sqlLinhas.SQLConnection, c);
    EXPECT_EQ(m.logModulo()->ConexaoProjeto(), c);

    db::Connection outra;
    // One call must reach the four base queries, the two derived ones and the log module.
    m.setConexao(&outra);
    for (SqlQuery* q : {&m.sqlAux, &m.sqlValida, &m.sqlBusca, &m.sqlAtualiza, &m.sqlLinhas, &m.sqlTotais})
        EXPECT_EQ(q->SQLConnection, &outra) << q->name();
    EXPECT_EQ(m.logModulo()->ConexaoProjeto(), &outra);

    // The module's general queries always open on the module's own connection.
    m.setConexao(c);
    // The query is pointed at another connection on purpose, and Open is expected to put the
    // module's connection back and read ID 2 through it.
    m.sqlAux.SQLConnection = &outra;
    m.sqlAux.SQL = "SELECT NOME FROM PESSOA WHERE ID = ?";
    m.sqlAux.Params = {2};
    m.sqlAux.Open();
    EXPECT_EQ(m.sqlAux.SQLConnection, c);
    ASSERT_EQ(m.sqlAux.dados().size(), 1u);
    EXPECT_EQ(m.sqlAux.dados().at(0, "NOME").asString(), "BRUNO");

    m.sqlAtualiza.SQL = "UPDATE PESSOA SET NOME = ? WHERE ID = ?";
    // The apostrophe and accent travel as a parameter; the call is expected to report one row
    // changed.
    m.sqlAtualiza.Params = {"D'ÁVILA", 1};
    EXPECT_EQ(m.sqlAtualiza.ExecSQL(), 1);
    EXPECT_EQ(linhas("PESSOA"), "ID|NOME|VALOR\n1|D'ÁVILA|10.50\n2|BRUNO|20.00\n");

    // Once the test database is closed, a new module has no connection. Opening a query then
    // throws DatasetError, and the company text is empty.
    base.fecha();
    TdmBase depois;
    EXPECT_EQ(depois.Conexao(), nullptr);
    EXPECT_THROW(depois.sqlBusca.Open(), db::DatasetError);
    EXPECT_EQ(depois.Velt_Empresa(), "");
}

TEST_F(DmBaseTest, RefusalReachesTheChannelAndLimparMsgsEmptiesEveryMessage) {
    TdmBase m;
    // Refusing through the channel interface sets the error text and the component to focus.
    CanalMensagens& canal = m;
    canal.recusa("Período inválido", "evDataFim");
    m.setMsgSucesso("ok");
    m.setTabFocus("tab");
    EXPECT_EQ(m.MsgErro(), "Período inválido");
    EXPECT_EQ(m.ComponenteFocus(), "evDataFim");
    m.LimparMsgs();
    // All seven message fields must be empty, including those never set here.
    for (const std::string* s : {&m.MsgSucesso(), &m.MsgErro(), &m.MsgPergunta(), &m.ComponenteFocus(), &m.TabFocus(),
                                 &m.TabFocus2(), &m.ComponenteClick()})
        EXPECT_TRUE(s->empty());
}

TEST_F(DmBaseTest, FormataComMascaraBrazilian) {
    TdmBase m;
    struct Caso {
        db::Value valor;
        const char* mascara;
        const char* esperado;
    };
    // Null and an empty Value both give "0,00". '.' groups thousands and ',' marks decimals, and
    // -1234567.891 rounds to "-1.234.567,89". The text "12.5" is read as a number, and the mask
    // "0" gives no decimals.
    const Caso casos[] = {
        {nullptr, "0.00", "0,00"},
        {db::Value(), "0.00", "0,00"},
        {1234.56, "0.00", "1.234,56"},
        {-1234567.891, "0.00", "-1.234.567,89"},
        {db::Decimal{-50, -2}, "0.00", "-0,50"},
        {"12.5", "0.00", "12,50"},
        {1234567, "0", "1.234.567"},
    };
    for (const Caso& c : casos) EXPECT_EQ(m.FormataComMascara(c.mascara, c.valor), c.esperado) << c.esperado;
}

TEST_F(DmBaseTest, SalvarAppliesEveryTableInOneTransaction) {
    TdmBase m;
    db::MemTable cdsPessoa = pessoas("cdsPessoa");
    db::MemTable cdsCidade("cdsCidade");
    cdsCidade.addField("ID", db::FieldType::Integer);
    cdsCidade.addField("NOME", db::FieldType::Text, 40);
    // `_Salvar` finds a table by the name given here and writes it to the named database table.
    m.registraDataSet(cdsPessoa, "PESSOA");
    m.registraDataSet(cdsCidade, "CIDADE");

    db::MemTable p = carregada("cdsPessoa");
    // One update (ID 1), one delete (ID 2) and one insert whose missing VALOR is saved as NULL.
    p.set(0, "VALOR", 11.25);
    p.remove(1);
    p.append({{"ID", 3}, {"NOME", "CAIO"}});
    db::MemTable c = cdsCidade;
    c.append({{"ID", 1}, {"NOME", "AÇAÍ"}});

    // Names and tables are paired by position.
    ResultadoSalvar r = m._Salvar({"cdsPessoa", "cdsCidade"}, {p, c});
    ASSERT_TRUE(r.sucesso) << r.erro;
    EXPECT_EQ(linhas("PESSOA"), "ID|NOME|VALOR\n1|ANA|11.25\n3|CAIO|NULL\n");
    EXPECT_EQ(linhas("CIDADE"), "ID|NOME\n1|AÇAÍ\n");
    // After the merge the packet holds IDs 1 and 3 with no pending changes.
    EXPECT_EQ(r.pacote.size(), 2u);  // the first table's packet, changes merged
    EXPECT_TRUE(r.pacote.changes().empty());
    // The registered datasets stay empty after the save, and TD is null once the transaction has
    // ended.
    EXPECT_TRUE(cdsPessoa.isEmpty());
    EXPECT_TRUE(cdsCidade.isEmpty());
    EXPECT_EQ(m.TD, nullptr);

    // One name alone.
    p = carregada("cdsPessoa");
    p.set(1, "NOME", "CAIO ALVES");
    // The one-name form takes the table on its own.
    r = m._Salvar("cdsPessoa", p);
    ASSERT_TRUE(r.sucesso) << r.erro;
    EXPECT_EQ(linhas("PESSOA"), "ID|NOME|VALOR\n1|ANA|11.25\n3|CAIO ALVES|NULL\n");
}

TEST_F(DmBaseTest, SalvarCommitsNothingWhenOneChangeFails) {
    TdmBase m;
    db::MemTable cdsPessoa = pessoas("cdsPessoa");
    db::MemTable cdsCidade("cdsCidade");
    cdsCidade.addField("ID", db::FieldType::Integer);
    m.registraDataSet(cdsPessoa, "PESSOA");
    m.registraDataSet(cdsCidade, "CIDADE");
    // Text to compare with after each failed save, which must leave PESSOA as it was.
    const std::string antes = linhas("PESSOA");

    struct Caso {
        const char* nome;
        std::function<void(db::MemTable&)> muda;
    };
    const Caso casos[] = {
        {"duplicate key", [](db::MemTable& t) { t.append({{"ID", 2}, {"NOME", "OUTRO"}}); }},
        {"required column emptied", [](db::MemTable& t) { t.set(1, "NOME", nullptr); }},
        {"row gone from the database", [](db::MemTable& t) {
             // Clearing before and after the append makes ID 9 look loaded, so removing it becomes
             // a delete of a row the database never had.
             t.clearChanges();
             t.append({{"ID", 9}, {"NOME", "FANTASMA"}});
             t.clearChanges();
             t.remove(t.size() - 1);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db::MemTable c = cdsCidade;
        // The CIDADE insert is valid and listed first in the save. CIDADE must still be empty
        // afterwards, which shows the whole transaction was undone.
        c.append({{"ID", 5}});
        db::MemTable p = carregada("cdsPessoa");
        p.set(0, "VALOR", 99.0);  // a good change before the bad one
        caso.muda(p);
        ResultadoSalvar r = m._Salvar({"cdsCidade", "cdsPessoa"}, {c, p});
        EXPECT_FALSE(r.sucesso);
        EXPECT_FALSE(r.erro.empty());
        // A failed save returns an empty packet along with an error text.
        EXPECT_TRUE(r.pacote.isEmpty());
        EXPECT_EQ(linhas("PESSOA"), antes);
        EXPECT_EQ(linhas("CIDADE"), "ID|NOME\n");
        EXPECT_TRUE(cdsPessoa.isEmpty());
        EXPECT_TRUE(cdsCidade.isEmpty());
    }
    // A name never registered makes the save fail.
    EXPECT_FALSE(m._Salvar("cdsNaoExiste", cdsPessoa).sucesso);
    // Spelled out: a braced pair of literals would also make one std::string from two pointers.
    EXPECT_FALSE(m._Salvar(std::vector<std::string>{"cdsPessoa", "cdsCidade"}, std::vector<db::MemTable>{cdsPessoa}).sucesso);
}
