// The consultation's statement against the plain outer-join statement it stands for, on a journal
// full of nulls, missing and repeated record keys: same rows, same order, same sums.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "consult/consulta_dados.h"
#include "consult/consulta_sql.h"
#include "db/connection.h"
#include "demo/schema.h"

namespace {

// The statement written the direct way: outer joins per entry, credits minus debits with null
// sides as zero, the category name from one row per category.
std::string referencia(const std::string& condicao) {
    const std::string funcao = "COALESCE(P.CDFUNCAO, D.FUNCAO, SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2))";
    const std::string sub = "COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))";
    const std::string catec = "COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)";
    return "SELECT P.BALCO, P.DATAE, " + funcao + ", " + sub +
           ", P.FONGRUPO, COALESCE(P.VINGRUPO,'000'), COALESCE(P.VINCODIGO,'000'), " + catec +
           ", T.NOME, CAST(COALESCE(SUM(P.CREDI),0)-COALESCE(SUM(P.DEBIT),0) AS NUMERIC(14,2)) "
           "FROM CONDIA_TCE P LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP "
           "LEFT JOIN (SELECT CATEC, MIN(NOME) AS NOME FROM TABCATEC GROUP BY CATEC) T ON T.CATEC = " + catec +
           " WHERE (NOT P.BALCO IS NULL) " + condicao +
           " GROUP BY 1,2,3,4,5,6,7,8,9 ORDER BY 1,2,3,5,6,8,4,7,9";
}

std::string numero(const std::string& expr) {
    return "(CASE WHEN TRIM(" + expr + ") SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(" + expr + ") AS BIGINT) END)";
}

std::vector<std::string> texto(const std::vector<std::vector<db::Value>>& linhas) {
    std::vector<std::string> t;
    for (const auto& l : linhas) {
        std::string s;
        for (size_t c = 0; c < l.size(); ++c) {
            const db::Value& v = l[c];
            s += v.isNull() ? std::string("<null>")
                 : c == size_t(consult::kColEmpenhado) ? std::to_string(consult::centavos(v))
                                                       : v.asString();
            s += "|";
        }
        t.push_back(s);
    }
    return t;
}

TEST(EquivalenciaConsulta, MesmoResultadoQueAsJuncoesExternasDiretas) {
    char modelo[] = "/tmp/saude-equiv-XXXXXX";
    const std::string pasta = ::mkdtemp(modelo);
    const std::string arquivo = pasta + "/E.FDB";
    demo::criaBaseVazia(arquivo);
    db::Connection c;
    db::ConnectOptions o;
    o.database = arquivo;
    c.open(o);

    std::mt19937 rnd(20260101);
    auto escolhe = [&](std::vector<db::Value> v) { return v[rnd() % v.size()]; };
    const db::Value n;
    {
        db::Transaction t(c);
        auto ins = t.prepare(
            "INSERT INTO CONDIA_TCE (CODIGO, DATAE, BALCO, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONGRUPO, "
            "VINGRUPO, VINCODIGO, FICHA_DES, PKEMP) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < 400; ++i) {
            ins.execute({i, escolhe({db::Date{2020, 1, 5}, db::Date{2020, 2, 10}, db::Date{2020, 3, 1}, n}),
                         escolhe({"1.1", "1.2", "2.1", "2.10", n}),
                         escolhe({n, db::Decimal{1000, -2}, db::Decimal{255, -2}}),
                         escolhe({n, db::Decimal{4000, -2}, db::Decimal{1, -2}}), escolhe({n, n, "10", "12", "1X"}),
                         escolhe({n, n, "301", "302", "122", ""}), escolhe({n, n, "3390", "4490"}),
                         escolhe({n, "001", "002"}), escolhe({n, "100", "200"}), escolhe({n, "001"}),
                         escolhe({n, 1, 2, 3, 4, 9}), escolhe({n, 1, 2, 3, 4, 5, 6, 7, 99})});
        }
        for (const char* s :
             {"INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (1, '10', '301', '3390')",
              "INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (2, NULL, '302', NULL)",
              "INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (3, '12', NULL, '4490')",
              "INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (3, '10', '301', '3390')",  // repeated
              "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (1, '3390', NULL, '10.301.0001')",
              "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (2, NULL, '4490', '12.361')",
              "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (3, NULL, NULL, 'AB')",
              "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (4, '3390', NULL, NULL)",
              "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (4, '4490', NULL, '10.302')",  // repeated
              "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (5, NULL, NULL, '10.XYZ')",
              "INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (NULL, '3390', NULL, '10.301')",
              "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3390', 'Consumo')",
              "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3390', 'Consumo')",
              "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4490', 'Equipamentos')"})
            t.execute(s);
        t.commit();
    }

    struct Caso {
        const char* nome;
        consult::Filtros f;
        std::string condicao;  // the same filter written for the direct statement
    };
    std::vector<Caso> casos(6);
    casos[0] = {"sem filtros", {}, ""};
    casos[1].nome = "função";
    casos[1].f.funcao = "10";
    casos[1].condicao = " AND " + numero("COALESCE(P.CDFUNCAO, D.FUNCAO, SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2))") + " = 10";
    casos[2].nome = "subfunções";
    casos[2].f.sub1 = "300";
    casos[2].f.sub2 = "302";
    casos[2].condicao = " AND " + numero("COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))") +
                        " BETWEEN 300 AND 302";
    casos[3].nome = "categoria do empenho";
    casos[3].f.catec = "33";
    casos[3].condicao = " AND E.CATEC STARTING WITH '33'";
    casos[4].nome = "período e conta";
    casos[4].f.dtIni = db::Date{2020, 2, 1};
    casos[4].f.dtFim = db::Date{2020, 3, 1};
    casos[4].f.conta = "2.1";
    casos[4].condicao = " AND P.DATAE BETWEEN '01.02.2020' AND '01.03.2020' AND P.BALCO STARTING WITH '2.1'";
    casos[5].nome = "fonte e vínculo";
    casos[5].f.fon = "00";
    casos[5].f.vinGrupo = "1";
    casos[5].condicao = " AND P.FONGRUPO STARTING WITH '00' AND P.VINGRUPO STARTING WITH '1'";

    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const consult::Montagem m = consult::montaConsulta(k.f);
        ASSERT_TRUE(m.consulta);
        const consult::Resultado r = consult::executaConsulta(c, *m.consulta);
        const auto esperado = texto(c.queryAll(referencia(k.condicao)));
        EXPECT_GT(esperado.size(), 0u);
        EXPECT_EQ(texto(r.linhas), esperado);
    }
    c.close();
    std::filesystem::remove_all(pasta);
}

}  // namespace
