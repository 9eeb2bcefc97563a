// The consultation's statement on a real journal: filter values are bound LIKE patterns or
// refused, never change the statement, and the sums count every entry exactly once.
#include <gtest/gtest.h>

#include <map>

#include "base_consulta.h"
#include "consult/consulta_dados.h"
#include "consult/consulta_sql.h"

using consult::Filtros;

namespace {

using Somas = std::map<std::string, int64_t>;  // account -> cents

// Sums in cents per account for the base_consulta journal with no filter applied. Entry 8 has no
// account and appears nowhere. Account 1.10 is negative because it holds only a debit.
const Somas kTodas = {{"1.1", 7000}, {"1.10", -5000}, {"1'2", 1000}, {"1%3", 2000},
                      {"1_4", 4000}, {"12", 500},     {"2.1", 700}};

// at() throws on an account missing from kTodas, so a misspelt name stops the test instead of
// expecting zero.
Somas somente(std::initializer_list<const char*> contas) {
    Somas s;
    for (const char* c : contas) s[c] = kTodas.at(c);
    return s;
}

// All tests of the suite share one journal database and one connection, made once. The statements
// only read. The tests that end by counting CONDIA_TCE rows check that all nine entries are still
// there.
class ConsultaSqlTest : public ::testing::Test {
protected:
    // The base is created first because the connection opens the file it builds.
    static void SetUpTestSuite() {
        base = new teste::BaseConsulta;
        conexao = new db::Connection;
        conexao->open(base->opcoes());
    }
    // The connection closes before the base is deleted, since the base's destructor removes the
    // whole folder.
    static void TearDownTestSuite() {
        conexao->close();
        delete conexao;
        delete base;
    }
    // A refused filter set fails the expectation and yields an empty Resultado, so the sum
    // comparison that follows also reports the missing rows.
    static consult::Resultado roda(const Filtros& f) {
        const consult::Montagem m = consult::montaConsulta(f);
        EXPECT_TRUE(m.consulta.has_value()) << m.mensagem;
        if (!m.consulta) return {};
        return consult::executaConsulta(*conexao, *m.consulta);
    }
    static Somas somas(const consult::Resultado& r) {
        Somas s;
        // Column 0 is the account. Rows of one account add into one entry, so a split group would
        // still sum right, and the row-count check catches it.
        for (const auto& l : r.linhas) s[l[0].asString()] += consult::centavos(l[consult::kColEmpenhado]);
        return s;
    }
    static inline teste::BaseConsulta* base = nullptr;
    static inline db::Connection* conexao = nullptr;
};

struct Caso {
    const char* nome;
    Filtros filtros;
    Somas esperado;
};

// The adjuster is a lambda without captures, passed as a function pointer. Every case therefore
// starts from default, empty filters.
Filtros com(void (*ajusta)(Filtros&)) {
    Filtros f;
    ajusta(f);
    return f;
}

TEST_F(ConsultaSqlTest, FiltrosSaoPadroesLigadosNuncaTextoDaConsulta) {
    // The same 5000-character value as the "texto muito longo" case. Its absence from the
    // statement text shows the value was bound, not pasted into the SQL.
    const std::string longo(5000, '1');
    // Worked cases: "1%0" matches only 1.10, because % spans ".1". "1_1" matches 1.1 and 1.10. A
    // null VINGRUPO is shown as 000, yet filtering on "000" finds nothing. " +010 " reads as
    // function 10.
    const std::vector<Caso> casos = {
        {"sem filtros", {}, kTodas},
        {"prefixo de conta", com([](Filtros& f) { f.conta = "1.1"; }), somente({"1.1", "1.10"})},
        {"aspas", com([](Filtros& f) { f.conta = "1'2"; }), somente({"1'2"})},
        // "%" and "_" typed by the user are wildcards, as in a LIKE pattern.
        {"percentual é curinga", com([](Filtros& f) { f.conta = "1%3"; }), somente({"1%3"})},
        {"percentual no meio", com([](Filtros& f) { f.conta = "1%0"; }), somente({"1.10"})},
        {"sublinhado é curinga", com([](Filtros& f) { f.conta = "1_1"; }), somente({"1.1", "1.10"})},
        {"só curingas", com([](Filtros& f) { f.conta = std::string(40000, '%'); }), kTodas},
        {"condição injetada", com([](Filtros& f) { f.conta = "1' OR '1'='1"; }), {}},
        {"comando injetado", com([](Filtros& f) { f.conta = "1%'); DELETE FROM CONDIA_TCE; --"; }), {}},
        {"texto muito longo", com([](Filtros& f) { f.conta = std::string(5000, '1'); }), {}},
        {"fora do WIN1252", com([](Filtros& f) { f.conta = "1日本"; }), {}},
        {"interrogação", com([](Filtros& f) { f.conta = "?"; }), {}},
        {"barra invertida", com([](Filtros& f) { f.conta = "1\\"; }), {}},
        {"categoria do empenho com aspa", com([](Filtros& f) { f.catec = "X'"; }), somente({"1_4"})},
        {"categoria acentuada", com([](Filtros& f) { f.catec = "ÇÃ"; }), somente({"2.1"})},
        {"fonte percentual", com([](Filtros& f) { f.fon = "%"; }), kTodas},
        {"fonte prefixo", com([](Filtros& f) { f.fon = "0"; }),
         somente({"1.1", "1.10", "1'2", "1%3", "1_4", "12"})},
        {"função (código não numérico não para a consulta)", com([](Filtros& f) { f.funcao = "10"; }),
         somente({"1.1", "1.10", "1%3", "1_4"})},
        {"função com brancos e sinal", com([](Filtros& f) { f.funcao = " +010 "; }),
         somente({"1.1", "1.10", "1%3", "1_4"})},
        {"faixa de subfunção", com([](Filtros& f) { f.sub1 = "301"; f.sub2 = "303"; }),
         somente({"1.1", "1.10", "1_4"})},
        {"subfunção com um só limite não filtra", com([](Filtros& f) { f.sub1 = "301"; }), kTodas},
        {"período", com([](Filtros& f) { f.dtIni = db::Date{2020, 3, 1}; f.dtFim = db::Date{2020, 3, 2}; }),
         somente({"1'2", "1%3", "1_4"})},
        {"só a data inicial não filtra", com([](Filtros& f) { f.dtIni = db::Date{2020, 3, 1}; }), kTodas},
        {"vínculo", com([](Filtros& f) { f.vinGrupo = "1"; f.vinCodigo = "2"; }), somente({"1.1"})},
        {"vínculo nulo não é 000", com([](Filtros& f) { f.vinGrupo = "000"; }), {}},
        {"combinados",
         com([](Filtros& f) {
             // Prefix "1" keeps every account but 2.1. Function 10 drops 1'2 (function 12) and 12
             // (function AB). Subfunctions 301, 302, 305 and 303 fall within 300–305, and all
             // their entries are dated January to March. The total is 7000 − 5000 + 2000 + 4000 =
             // 8000.
             f.conta = "1";
             f.funcao = "10";
             f.sub1 = "300";
             f.sub2 = "305";
             f.dtIni = db::Date{2020, 1, 1};
             f.dtFim = db::Date{2020, 3, 31};
         }),
         somente({"1.1", "1.10", "1%3", "1_4"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const consult::Resultado r = roda(c.filtros);
        EXPECT_EQ(somas(r), c.esperado);
        // Here every entry of an account shares date and classification, so each account forms
        // exactly one group.
        EXPECT_EQ(r.linhas.size(), c.esperado.size());  // one group per account in this journal
        // An empty result leaves the total unset rather than zero.
        if (c.esperado.empty()) {
            EXPECT_FALSE(r.totalCentavos.has_value());
        } else {
            // For example, "período" expects 1000 + 2000 + 4000 = 7000 cents.
            int64_t total = 0;
            for (const auto& [conta, v] : c.esperado) total += v;
            EXPECT_EQ(r.totalCentavos, total);
        }
        // The statement text is checked for every case, so no injected clause and no long typed
        // value ever becomes part of the SQL.
        const consult::Montagem m = consult::montaConsulta(c.filtros);
        EXPECT_EQ(m.consulta->sql.find("DELETE"), std::string::npos);
        EXPECT_EQ(m.consulta->sql.find("OR '1'"), std::string::npos);
        EXPECT_EQ(m.consulta->sql.find(longo), std::string::npos);
    }
    // Nine entries remain after the injection cases, so the DELETE never ran.
    EXPECT_EQ(conexao->queryAll("SELECT COUNT(*) FROM CONDIA_TCE")[0][0].asInt(), 9);
}

// Several account prefixes in one run: the rows of each prefix, each row once, the other filters kept.
TEST_F(ConsultaSqlTest, VariosPrefixosDeContaNumaSoPassada) {
    const struct {
        const char* nome;
        std::vector<std::string> contas;
        Filtros filtros;
        Somas esperado;
    } casos[] = {
        {"dois prefixos", {"1.1", "2"}, {}, somente({"1.1", "1.10", "2.1"})},
        {"um prefixo dentro do outro conta cada linha uma vez", {"1.1", "1.10"}, {}, somente({"1.1", "1.10"})},
        {"curingas", {"1_4", "1%3"}, {}, somente({"1_4", "1%3"})},
        {"um prefixo impossível não apaga os outros", {"1日", "1'2", std::string(40000, '1')}, {}, somente({"1'2"})},
        {"injeção", {"1' OR '1'='1", "x'); DELETE FROM CONDIA_TCE; --"}, {}, {}},
        {"vazios não filtram", {"", ""}, {}, kTodas},
        {"com a função", {"1.1", "1_4", "2"}, com([](Filtros& f) { f.funcao = "10"; }),
         somente({"1.1", "1.10", "1_4"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A list of account prefixes combined with the other filters. An impossible or empty
        // prefix drops out without emptying the others, and a prefix nested in another still
        // counts each row once.
        const consult::Montagem m = consult::montaConsultaContas(c.filtros, c.contas);
        ASSERT_TRUE(m.consulta.has_value()) << m.mensagem;
        EXPECT_EQ(m.consulta->sql.find("DELETE"), std::string::npos);
        const consult::Resultado r = consult::executaConsulta(*conexao, *m.consulta);
        EXPECT_EQ(somas(r), c.esperado);
        EXPECT_EQ(r.linhas.size(), c.esperado.size());
    }
    // One prefix gives the very statement of the window's single filter.
    Filtros f;
    f.conta = "1.1";
    // With a single prefix, the statement text must equal the one built from the single account
    // filter.
    EXPECT_EQ(consult::montaConsultaContas({}, {"1.1"}).consulta->sql, consult::montaConsulta(f).consulta->sql);
    EXPECT_EQ(conexao->queryAll("SELECT COUNT(*) FROM CONDIA_TCE")[0][0].asInt(), 9);
}

TEST_F(ConsultaSqlTest, ColunasEOrdemDaGrade) {
    const consult::Resultado r = roda({});
    ASSERT_EQ(r.linhas.size(), 7u);
    std::vector<std::string> contas;
    for (const auto& l : r.linhas) contas.push_back(l[0].asString());
    // Accounts come in byte order: '%' < ''' < '.' < '2' < '_', and 1.1 precedes 1.10 as its
    // prefix.
    EXPECT_EQ(contas, (std::vector<std::string>{"1%3", "1'2", "1.1", "1.10", "12", "1_4", "2.1"}));
    // Columns in order are account, date, function, subfunction, source group, VINGRUPO,
    // VINCODIGO, category, category name and amount. For 1.1 the amount is 10000 − 3000 = 7000
    // cents.
    const auto& l = r.linhas[2];  // 1.1
    EXPECT_EQ(l[1], db::Value(db::Date{2020, 1, 10}));
    EXPECT_EQ(l[2].asString(), "10");
    EXPECT_EQ(l[3].asString(), "301");
    EXPECT_EQ(l[4].asString(), "001");
    EXPECT_EQ(l[5].asString(), "100");
    EXPECT_EQ(l[6].asString(), "200");
    EXPECT_EQ(l[7].asString(), "3390");
    EXPECT_EQ(l[8].asString(), "Material de consumo");
    EXPECT_EQ(l[9], db::Value(db::Decimal{7000, -2}));
    // Account 12 carries no function or subfunction, so both come from the commitment's CFPRO_ANT
    // "AB.CD". Its missing earmarking codes are shown as 000.
    const auto& sem = r.linhas[4];  // 12: classification "AB.CD", no earmarking
    EXPECT_EQ(sem[2].asString(), "AB");
    EXPECT_EQ(sem[3].asString(), "CD");
    EXPECT_EQ(sem[5].asString(), "000");
    EXPECT_EQ(sem[6].asString(), "000");
    // Category 3390 is listed twice in TABCATEC, yet still gets its one name here.
    EXPECT_TRUE(sem[8].isNull() == false);
    // Row 0 is 1%3. Its FICHA_DES 1 points to DESDIS, which supplies category 4490, named
    // Equipamentos.
    EXPECT_EQ(r.linhas[0][7].asString(), "4490");  // category from the appropriation
    EXPECT_EQ(r.linhas[0][8].asString(), "Equipamentos");
    // Row 6 is 2.1. Its category ÇÃ1 comes from commitment 9 and has no entry in TABCATEC, so the
    // name is null.
    EXPECT_EQ(r.linhas[6][7].asString(), "ÇÃ1");
    EXPECT_TRUE(r.linhas[6][8].isNull());
}

// A refusal yields no statement, the message constant and the name of the field to focus. Causes
// include non-digits, a decimal, 20 digits, a sign alone and a period whose end precedes its
// start. A bad single subfunction limit is refused even though one limit alone would not filter.
TEST(MontaConsulta, RecusaNumerosInvalidosEPeriodoInvertido) {
    struct Recusa {
        Filtros f;
        const char* mensagem;
        const char* componente;
    };
    const std::vector<Recusa> casos = {
        {com([](Filtros& f) { f.funcao = "abc"; }), consult::kMsgFuncao, "edFuncao"},
        {com([](Filtros& f) { f.funcao = "10 OR 1=1"; }), consult::kMsgFuncao, "edFuncao"},
        {com([](Filtros& f) { f.funcao = "1.5"; }), consult::kMsgFuncao, "edFuncao"},
        {com([](Filtros& f) { f.funcao = "99999999999999999999"; }), consult::kMsgFuncao, "edFuncao"},
        {com([](Filtros& f) { f.funcao = "-"; }), consult::kMsgFuncao, "edFuncao"},
        {com([](Filtros& f) { f.sub1 = "3x"; }), consult::kMsgSubFuncao, "edSub1"},
        {com([](Filtros& f) { f.sub1 = "301"; f.sub2 = "'"; }), consult::kMsgSubFuncao, "edSub2"},
        {com([](Filtros& f) { f.dtIni = db::Date{2020, 3, 2}; f.dtFim = db::Date{2020, 3, 1}; }),
         consult::kMsgPeriodo, "EvDtFIM"},
    };
    for (const Recusa& c : casos) {
        const consult::Montagem m = consult::montaConsulta(c.f);
        EXPECT_FALSE(m.consulta.has_value());
        EXPECT_EQ(m.mensagem, c.mensagem);
        EXPECT_EQ(m.componente, c.componente);
    }
    // Blanks alone are an empty filter.
    EXPECT_TRUE(consult::montaConsulta(com([](Filtros& f) { f.funcao = "  "; })).consulta.has_value());
}

// The date is day/month/four-digit year, and day and month may have one digit. The day is checked
// against its month and leap years: 29/02/2020 passes, 29/02/2019 fails. Trailing text or any
// other layout is refused.
TEST(MontaConsulta, DatasDigitadas) {
    EXPECT_EQ(consult::dataDoTexto("29/02/2020"), (db::Date{2020, 2, 29}));
    EXPECT_EQ(consult::dataDoTexto("1/3/2020"), (db::Date{2020, 3, 1}));
    for (const char* ruim : {"29/02/2019", "31/04/2020", "00/01/2020", "01/13/2020", "2020-01-01", "01/01/20",
                             "01/01/2020x", "", "//2020"})
        EXPECT_FALSE(consult::dataDoTexto(ruim).has_value()) << ruim;
}

}  // namespace
