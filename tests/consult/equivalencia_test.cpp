// The consultation's statement against the previous one (consulta_referencia.h), on randomized
// untidy journals: nulls everywhere, missing and repeated record keys, a category listed twice
// in the name table under different names, codes that are blank, not digits, or differ only by
// trailing blanks, and filters holding wildcards. Same rows, same order, same sums.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "consulta_referencia.h"
#include "consult/consulta_dados.h"
#include "consult/consulta_sql.h"
#include "db/connection.h"
#include "demo/schema.h"

namespace {

// Firebird compares codes blank-padded, so "3390" and "3390 " are one group and either spelling
// may stand for it; the cells are compared without trailing blanks.
std::string semBrancosFinais(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Each row becomes one string, so a mismatch shows the whole row. Nulls are marked, trailing
// blanks are dropped, and the amount is compared by its cent count instead of its text.
std::vector<std::string> texto(const std::vector<std::vector<db::Value>>& linhas) {
    std::vector<std::string> t;
    for (const auto& l : linhas) {
        std::string s;
        for (size_t c = 0; c < l.size(); ++c) {
            const db::Value& v = l[c];
            if (v.isNull())
                s += "<null>";
            else if (c == size_t(consult::kColEmpenhado))
                s += std::to_string(consult::centavos(v));
            else
                s += semBrancosFinais(v.asString());
            // The separator keeps cells apart, so "1" then "12" cannot match "11" then "2".
            s += "|";
        }
        t.push_back(s);
    }
    return t;
}

// A fixed seed gives the same journal on every run. All entries and records go in one transaction,
// committed at the end.
void preencheDiario(db::Connection& c, unsigned semente, int entradas) {
    std::mt19937 rnd(semente);
    // The modulo choice draws from the listed values. Repeating n in a list makes nulls more
    // frequent in that column.
    auto escolhe = [&](std::vector<db::Value> v) { return v[rnd() % v.size()]; };
    const db::Value n;
    db::Transaction t(c);
    auto ins = t.prepare(
        "INSERT INTO CONDIA_TCE (CODIGO, DATAE, BALCO, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONGRUPO, "
        "VINGRUPO, VINCODIGO, FICHA_DES, PKEMP) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < entradas; ++i) {
        // The column values include untidy cases: "1.1 " differs from "1.1" only by a trailing
        // blank, "1X" and "30X" are not digits, and "" is blank. VINCODIGO "0_1" holds a wildcard.
        // FICHA_DES 9 and PKEMP 99 match no record.
        ins.execute({i, escolhe({db::Date{2020, 1, 5}, db::Date{2020, 2, 10}, db::Date{2020, 3, 1}, n}),
                     escolhe({"1.1", "1.1 ", "1.2", "2.1", "2.10", "1%3", "1_4", n}),
                     escolhe({n, db::Decimal{1000, -2}, db::Decimal{255, -2}, db::Decimal{-7, -2}}),
                     escolhe({n, db::Decimal{4000, -2}, db::Decimal{1, -2}}),
                     escolhe({n, n, "10", "12", "1X", "", "1 "}),
                     escolhe({n, n, "301", "302", "122", "", "30X", "30 "}),
                     escolhe({n, n, "3390", "4490", "3390 "}), escolhe({n, "001", "002", "01 "}),
                     escolhe({n, "100", "200"}), escolhe({n, "001", "0_1"}), escolhe({n, 1, 2, 3, 4, 9}),
                     escolhe({n, 1, 2, 3, 4, 5, 6, 7, 99})});
    }
    // FICHA 3 and PKEMP 4 appear twice, and null keys match no entry. Category 3390 is listed
    // under three names, once blank-padded, and TABCATEC also has a row without a code.
    for (const char* s :
         {"INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (1, '10', '301', '3390')",
          "INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (2, NULL, '302', NULL)",
          "INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (3, '12', NULL, '4490')",
          "INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (3, '10', '301', '3390')",  // repeated
          "INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (4, '1X', '', NULL)",
          "INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (NULL, '10', '301', '3390')",
          "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (1, '3390', NULL, '10.301.0001')",
          "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (2, NULL, '4490', '12.361')",
          "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (3, NULL, NULL, 'AB')",
          "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (4, '3390', NULL, NULL)",
          "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (4, '4490', NULL, '10.302')",  // repeated
          "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (5, NULL, NULL, '10.XYZ')",
          "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (6, '3390 ', NULL, '')",
          "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (NULL, '3390', NULL, '10.301')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3390', 'Material de consumo')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3390', 'Consumo')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3390 ', 'Bens de consumo')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4490', 'Equipamentos')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4490', 'Equipamentos')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES (NULL, 'Sem código')",
          "INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('001', 'Tesouro')",
          "INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('001', 'Tesouro')",
          "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'Atenção Básica')",
          "INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'Atenção Básica')"})
        t.execute(s);
    t.commit();
}

struct Caso {
    const char* nome;
    consult::Filtros f;
};

// Builds fresh filter sets on each call. Wildcards and a trailing blank appear in the prefixes, so
// both statements must read them the same way.
std::vector<Caso> casos() {
    std::vector<Caso> v;
    auto caso = [&](const char* nome, void (*ajusta)(consult::Filtros&)) {
        consult::Filtros f;
        ajusta(f);
        v.push_back({nome, f});
    };
    caso("sem filtros", [](consult::Filtros&) {});
    caso("conta com percentual", [](consult::Filtros& f) { f.conta = "1%"; });
    caso("conta com sublinhado", [](consult::Filtros& f) { f.conta = "_._"; });
    caso("conta com brancos finais", [](consult::Filtros& f) { f.conta = "1.1 "; });
    caso("função", [](consult::Filtros& f) { f.funcao = "10"; });
    caso("subfunções", [](consult::Filtros& f) { f.sub1 = "300"; f.sub2 = "302"; });
    caso("categoria do empenho", [](consult::Filtros& f) { f.catec = "3_9"; });
    caso("período e conta", [](consult::Filtros& f) {
        f.dtIni = db::Date{2020, 2, 1};
        f.dtFim = db::Date{2020, 3, 1};
        f.conta = "2.1";
    });
    caso("fonte e vínculo", [](consult::Filtros& f) {
        f.fon = "0";
        f.vinGrupo = "1";
        f.vinCodigo = "0_";
    });
    caso("todos", [](consult::Filtros& f) {
        f.conta = "1";
        f.catec = "3";
        f.dtIni = db::Date{2020, 1, 1};
        f.dtFim = db::Date{2020, 12, 31};
        f.funcao = "10";
        f.sub1 = "1";
        f.sub2 = "999";
        f.fon = "00";
    });
    return v;
}

TEST(EquivalenciaConsulta, MesmasLinhasOrdemESomasQueAConsultaAnterior) {
    // Three seeds give three different journals of 400 entries each, every one in its own
    // temporary database.
    for (unsigned semente : {20260101u, 7u, 424242u}) {
        SCOPED_TRACE("semente " + std::to_string(semente));
        char modelo[] = "/tmp/saude-equiv-XXXXXX";
        const std::string pasta = ::mkdtemp(modelo);
        const std::string arquivo = pasta + "/E.FDB";
        demo::criaBaseVazia(arquivo);
        db::Connection c;
        db::ConnectOptions o;
        o.database = arquivo;
        c.open(o);
        preencheDiario(c, semente, 400);

        size_t comLinhas = 0;
        for (const Caso& k : casos()) {
            SCOPED_TRACE(k.nome);
            const consult::Montagem m = consult::montaConsulta(k.f);
            ASSERT_TRUE(m.consulta);
            const consult::Resultado r = consult::executaConsulta(c, *m.consulta);
            // The reference statement runs with its own bound parameters in its own transaction,
            // which is committed before the comparison.
            const consult::Consulta ref = teste::consultaReferencia(k.f);
            db::Transaction t(c);
            db::ResultSet rs = t.query(ref.sql, ref.params);
            std::vector<std::vector<db::Value>> esperado;
            while (rs.next()) esperado.push_back(rs.row());
            t.commit();
            // Counts the cases whose reference finds rows. An empty result on both sides would
            // otherwise pass without comparing anything.
            comLinhas += !esperado.empty();
            // Rows are compared in order, so the row order must match as well as the content.
            EXPECT_EQ(texto(r.linhas), texto(esperado));
        }
        EXPECT_EQ(comLinhas, casos().size());  // every filter finds rows, so every comparison counts
        c.close();
        std::filesystem::remove_all(pasta);
    }
}

}  // namespace
