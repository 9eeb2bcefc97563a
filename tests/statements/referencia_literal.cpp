/*
 * Builds the reference result for Quadros 1, 2 and 3 by running one SQL statement per line and
 * pass, then compares it with another result. valor gives the signed, rounded amount expression,
 * and the three name joins keep one name per key. quadro1, quadro2 and quadro3 assemble each
 * statement from a CriterioPasso's criterion, pass and column. familiaPorLinha runs the statements
 * in criterion order on the current Tdm connection. diferenca then reports the first cell,
 * column-count or row-count mismatch, optionally after ordenada sorts both sides on every column.
 */
#include "referencia_literal.h"

#include <algorithm>
#include <cstdio>

#include "data/base_dados.h"
#include "statements/criterios_q3.h"

namespace teste {

namespace {

// The sign follows the criterion: with creditoMenosDebito it is
// SUM(COALESCE(P.CREDI,0))-SUM(COALESCE(P.DEBIT,0)), otherwise the reverse. Quadro 1 passes
// coalesce=false and Quadros 2 and 3 pass true, which wraps the difference in an outer COALESCE.
// The result is always cast to NUMERIC(14,2).
std::string valor(bool creditoMenosDebito, bool coalesce) {
    const std::string d = "SUM(COALESCE(P.DEBIT,0))", c = "SUM(COALESCE(P.CREDI,0))";
    const std::string s = creditoMenosDebito ? c + "-" + d : d + "-" + c;
    return "CAST(" + (coalesce ? "COALESCE(" + s + ",0)" : s) + " AS NUMERIC(14,2))";
}

// The join appends '00' to the journal code, so 11120111 meets key 1112011100. Grouping RECTAB by
// key with MIN(NOMRE) yields one row per key, so a duplicated key cannot multiply journal rows and
// their amounts.
const char* kRectab =
    " LEFT JOIN (SELECT CODRENUMERO, MIN(NOMRE) AS NOMRE FROM RECTAB GROUP BY CODRENUMERO) R"
    " ON R.CODRENUMERO = (P.CODRE||'00') ";
// Like kRectab, each name table is reduced to one row per key before the LEFT JOIN, so a journal
// row matches at most one name.
const char* kFongrupo =
    " LEFT JOIN (SELECT FONGRUPO, MIN(FONGRUPODESC) AS FONGRUPODESC FROM FONGRUPO GROUP BY FONGRUPO) F"
    " ON F.FONGRUPO = P.FONGRUPO";
const char* kVincodigo =
    " LEFT JOIN (SELECT VINGRUPO, VINCODIGO, MIN(VINCODIGONOME) AS VINCODIGONOME FROM VINCODIGO"
    " GROUP BY VINGRUPO, VINCODIGO) V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO";

// kAlias is indexed by passo - 1, so passo must be 1 to 4; passes 3 and 4 get the same column
// name.
std::string quadro1(const statements::CriterioPasso& c) {
    static const char* kAlias[4] = {"PREVISAO", "ATUALIZAD0", "ACUMULADO", "ACUMULADO"};
    return "SELECT P.CODRE, R.NOMRE, " + valor(c.creditoMenosDebito, false) + " AS \"" + kAlias[c.passo - 1] +
           "\" FROM CONDIA_TCE P" + kRectab + " WHERE " + c.criterio + " GROUP BY P.CODRE, R.NOMRE ";
}

// kRectab ends with a space, which is why "WHERE" is appended here without a leading one.
std::string quadro2(const statements::CriterioPasso& c) {
    static const char* kAlias[4] = {"PREVISAO", "ATUALIZADO", "ACUMULADO", "ACUMULADO"};
    return "SELECT P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE, " +
           valor(c.creditoMenosDebito, true) + " AS \"" + kAlias[c.passo - 1] + "\" FROM CONDIA_TCE P" + kFongrupo +
           kVincodigo + kRectab + "WHERE " + c.criterio +
           " GROUP BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE "
           "ORDER BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE";
}

// The amount column is named by c.coluna rather than by pass. Null earmarking codes show as '000'.
// GROUP BY 1..11 covers every column except the amount, which is the 12th. ORDER BY uses only
// 1,2,3,5,6,8, so rows tied on those come in no fixed order, the case diferenca's ordemParcial
// handles.
std::string quadro3(const statements::CriterioPasso& c) {
    const std::string sub = statements::kSubfuncaoQ3, cat = statements::kCatecQ3;
    return std::string("SELECT ") + statements::kFuncaoQ3 + " AS \"FUNCAO\", " + sub +
           " AS \"SUBFUNCAO\", S.NOME AS \"FUNCAONOME\", P.FONGRUPO, F.FONGRUPODESC,"
           " COALESCE(P.VINGRUPO,'000') AS \"VINGRUPO\", COALESCE(P.VINCODIGO,'000') AS \"VINCODIGO\","
           " V.VINCODIGONOME, " + cat + " AS \"CATEC\", T.NOME, D.MODALIDADE AS \"MODALIDADE\", " +
           valor(c.creditoMenosDebito, true) + " AS \"" + c.coluna + "\" FROM CONDIA_TCE P" + kFongrupo + kVincodigo +
           " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP"
           " LEFT JOIN (SELECT CATEC, MIN(NOME) AS NOME FROM TABCATEC GROUP BY CATEC) T ON T.CATEC = " + cat +
           " LEFT JOIN (SELECT SUBFUNCAO, MIN(NOME) AS NOME FROM TABSUBFUNCAO GROUP BY SUBFUNCAO) S"
           " ON S.SUBFUNCAO = " + sub + " WHERE " + c.criterio +
           " GROUP BY 1,2,3,4,5,6,7,8,9,10,11 ORDER BY 1,2,3,5,6,8";
}

// Non-null values are quoted and null is a bare NULL, so a null cell never compares equal to the
// string "NULL" or to an empty string.
std::string celula(const db::Value& v) { return v.isNull() ? "NULL" : "'" + v.asString() + "'"; }

}  // namespace

// Any Quadro number other than 1 or 2 gets the Quadro 3 statement.
std::string consultaDeUmaLinha(int quadro, const statements::CriterioPasso& c) {
    switch (quadro) {
    case 1: return quadro1(c);
    case 2: return quadro2(c);
    default: return quadro3(c);
    }
}

// One query runs per criterion, in the given order, so porCriterio[k] belongs to criterios[k], as
// diferenca assumes.
statements::ResultadoFamilia familiaPorLinha(int quadro, const std::vector<statements::CriterioPasso>& criterios) {
    statements::ResultadoFamilia r;
    r.criterios = criterios;
    for (const statements::CriterioPasso& c : criterios) {
        db::MemTable t("cdsClasse");
        data::Tdm::current().abre(t, consultaDeUmaLinha(quadro, c));
        r.porCriterio.emplace_back(std::move(t));
    }
    return r;
}

namespace {

// Sorts a copy of the rows on the text of all their cells, through an index vector and
// stable_sort. The comparison is textual, so '10.00' sorts before '9.00'; that is enough because
// both sides are sorted the same way.
db::MemTable ordenada(const db::MemTable& t) {
    std::vector<std::vector<std::string>> linhas;
    for (size_t r = 0; r < t.size(); ++r) {
        linhas.emplace_back();
        for (size_t c = 0; c < t.fields().size(); ++c) linhas.back().push_back(celula(t.at(r, int(c))));
    }
    std::vector<size_t> ordem(t.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t x, size_t y) { return linhas[x] < linhas[y]; });
    db::MemTable s(t.name());
    // Copies every field with its type and size, so the sorted copy keeps the same columns for the
    // comparison.
    for (const db::FieldDef& f : t.fields()) s.addField(f.name, f.type, f.size);
    for (size_t i : ordem) {
        std::vector<std::pair<std::string, db::Value>> v;
        for (size_t c = 0; c < t.fields().size(); ++c) v.emplace_back(t.fields()[c].name, t.at(i, int(c)));
        s.append(v);
    }
    return s;
}

}  // namespace

// The location label comes from esperado.criterios[k], so esperado must carry its criteria as
// familiaPorLinha sets them.
std::string diferenca(const statements::ResultadoFamilia& esperado, const statements::ResultadoFamilia& obtido,
                      bool ordemParcial) {
    if (esperado.porCriterio.size() != obtido.porCriterio.size()) return "número de critérios";
    for (size_t k = 0; k < esperado.porCriterio.size(); ++k) {
        const db::MemTable a = ordemParcial ? ordenada(esperado.porCriterio[k].comoTabela()) : esperado.porCriterio[k].comoTabela();
        const db::MemTable b = ordemParcial ? ordenada(obtido.porCriterio[k].comoTabela()) : obtido.porCriterio[k].comoTabela();
        const statements::CriterioPasso& c = esperado.criterios[k];
        const std::string onde = "linha " + std::to_string(c.linha) + " passo " + std::to_string(c.passo) + ": ";
        // Only the number of columns is compared, not their names.
        if (a.fields().size() != b.fields().size()) return onde + "colunas";
        for (size_t r = 0; r < std::min(a.size(), b.size()); ++r)
            for (size_t col = 0; col < a.fields().size(); ++col)
                if (celula(a.at(r, int(col))) != celula(b.at(r, int(col))))
                    return onde + "registro " + std::to_string(r) + ", coluna " + a.fields()[col].name + ": " +
                           celula(a.at(r, int(col))) + " <> " + celula(b.at(r, int(col)));
        // Row counts are checked only after the shared rows match, so a row missing at the end is
        // reported as a count, while a shifted row is reported as the first differing cell.
        if (a.size() != b.size())
            return onde + std::to_string(a.size()) + " registros <> " + std::to_string(b.size());
    }
    return "";
}

}  // namespace teste
