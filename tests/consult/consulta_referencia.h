#pragma once
// The consultation's previous statement, kept as the reference its successor must match: the
// journal rows outer-joined to their appropriation and commitment records one by one (each outer
// join spelled as a hashed inner join plus the rows whose key is missing), then grouped by the
// listed columns, the category name from one row per category. Slow on large journals, plain to
// read; the filters mean what the window's do (prefixes are LIKE patterns, bound).
#include <string>

#include "consult/consulta_sql.h"
#include "db/win1252.h"

namespace teste {

inline std::string numeroReferencia(const std::string& expr) {
    return "(CASE WHEN TRIM(" + expr + ") SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(" + expr + ") AS BIGINT) END)";
}

// Only for filters that montaConsulta accepts.
inline consult::Consulta consultaReferencia(const consult::Filtros& f) {
    const std::string funcao = "COALESCE(P.CDFUNCAO,    P.D_FUNCAO,    SUBSTRING(P.E_CFPRO_ANT FROM 1 FOR 2))";
    const std::string sub = "COALESCE(P.CDSUBFUNCAO, P.D_SUBFUNCAO, SUBSTRING(P.E_CFPRO_ANT FROM 4 FOR 3))";
    const std::string catec = "COALESCE(P.CDCATEC, P.E_CATEC, P.D_CATEC, P.E_CATEC_ANT)";
    const std::string nulos = "CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1))";
    consult::Consulta c;
    c.sql =
        "WITH "
        "PJ AS (SELECT BALCO, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, "
        "FICHA_DES, PKEMP FROM CONDIA_TCE WHERE NOT BALCO IS NULL), "
        "SEM_E AS (SELECT PKEMP FROM (SELECT PKEMP, 0 AS O FROM PJ WHERE PKEMP IS NOT NULL "
        "UNION ALL SELECT PKEMP, 1 AS O FROM DESPES WHERE PKEMP IS NOT NULL) X GROUP BY PKEMP HAVING MAX(O) = 0), "
        "PE AS (SELECT PJ.*, E.CATEC AS E_CATEC, E.CATEC_ANT AS E_CATEC_ANT, E.CFPRO_ANT AS E_CFPRO_ANT "
        "FROM PJ JOIN DESPES E ON E.PKEMP = PJ.PKEMP "
        "UNION ALL SELECT PJ.*, " + nulos + " FROM PJ JOIN SEM_E K ON K.PKEMP = PJ.PKEMP "
        "UNION ALL SELECT PJ.*, " + nulos + " FROM PJ WHERE PJ.PKEMP IS NULL), "
        "SEM_D AS (SELECT FICHA FROM (SELECT FICHA_DES AS FICHA, 0 AS O FROM PJ WHERE FICHA_DES IS NOT NULL "
        "UNION ALL SELECT FICHA, 1 AS O FROM DESDIS WHERE FICHA IS NOT NULL) X GROUP BY FICHA HAVING MAX(O) = 0), "
        "J AS (SELECT PE.*, D.FUNCAO AS D_FUNCAO, D.SUBFUNCAO AS D_SUBFUNCAO, D.CATEC AS D_CATEC "
        "FROM PE JOIN DESDIS D ON D.FICHA = PE.FICHA_DES "
        "UNION ALL SELECT PE.*, " + nulos + " FROM PE JOIN SEM_D K ON K.FICHA = PE.FICHA_DES "
        "UNION ALL SELECT PE.*, " + nulos + " FROM PE WHERE PE.FICHA_DES IS NULL) "
        "SELECT G.BALCO, G.DATAE, G.FUNCAO, G.SUBFUNCAO, G.FONGRUPO, G.VINGRUPO, G.VINCODIGO, G.CATEC, T.NOME, "
        "G.EMPENHADO FROM (SELECT P.BALCO, P.DATAE, " + funcao + " AS FUNCAO, " + sub +
        " AS SUBFUNCAO, P.FONGRUPO, COALESCE(P.VINGRUPO,'000') AS VINGRUPO, COALESCE(P.VINCODIGO,'000') AS VINCODIGO, " +
        catec + " AS CATEC, CAST(COALESCE(SUM(P.CREDI),0)-COALESCE(SUM(P.DEBIT),0) AS NUMERIC(14,2)) AS EMPENHADO "
        "FROM J P WHERE (NOT P.BALCO IS NULL) ";
    auto prefixo = [&](const char* coluna, const std::string& texto) {
        if (texto.empty()) return;
        c.sql += std::string(" AND (") + coluna + " LIKE CAST(? AS VARCHAR(" +
                 std::to_string(db::utf8ToWin1252(texto).size()) + ")) || '%') ";
        c.params.emplace_back(texto);
    };
    prefixo("P.BALCO", f.conta);
    if (f.dtIni && f.dtFim) {
        c.sql += " AND (P.DATAE >= CAST(? AS DATE) AND P.DATAE <= CAST(? AS DATE))";
        c.params.emplace_back(*f.dtIni);
        c.params.emplace_back(*f.dtFim);
    }
    if (!f.sub1.empty() && !f.sub2.empty()) {
        c.sql += " AND " + numeroReferencia(sub) + " BETWEEN CAST(? AS BIGINT) AND CAST(? AS BIGINT)";
        c.params.emplace_back(*consult::inteiroDoTexto(f.sub1));
        c.params.emplace_back(*consult::inteiroDoTexto(f.sub2));
    }
    prefixo("P.E_CATEC", f.catec);
    prefixo("P.FONGRUPO", f.fon);
    if (!f.funcao.empty()) {
        c.sql += " AND " + numeroReferencia(funcao) + " = CAST(? AS BIGINT)";
        c.params.emplace_back(*consult::inteiroDoTexto(f.funcao));
    }
    prefixo("P.VINGRUPO", f.vinGrupo);
    prefixo("P.VINCODIGO", f.vinCodigo);
    c.sql +=
        " GROUP BY 1,2,3,4,5,6,7,8) G"
        " LEFT JOIN (SELECT CATEC, MIN(NOME) AS NOME FROM TABCATEC GROUP BY CATEC) T ON T.CATEC = G.CATEC"
        " ORDER BY 1,2,3,5,6,8,4,7,9";
    return c;
}

}  // namespace teste
