/*
 * Recognises a grouped-query request by comparing its SQL text with a fixed template for its
 * Quadro and pass. Each moldeQn builds the template's head (select list, FROM and joins up to the
 * WHERE) and tail (GROUP BY and, for Quadros 2 and 3, ORDER BY), along with the amount's alias and
 * sign. reconhece picks the template, requires the SQL to start with the head and end with the
 * tail, and hands the text after "WHERE " to the condition reader. The criterion must yield a
 * top-level end date and restrict the account to the kPrefixosConta prefixes; any mismatch gives
 * an empty result.
 */
#include "statements/consulta_reconhecida.h"

#include "statements/criterios_q3.h"

namespace statements {

namespace {

// The statements as the computations write them (Quadro 1, 2 and 3 heads and tails).
const std::string kDeRectab =
    " FROM CONDIA_TCE P LEFT JOIN (SELECT CODRENUMERO, MIN(NOMRE) AS NOMRE FROM RECTAB GROUP BY CODRENUMERO) R"
    " ON R.CODRENUMERO = (P.CODRE||'00') ";
// The Quadro 1 amounts lack the outer COALESCE that the Quadro 2 and 3 amounts have. Matching is
// character for character, so each of these texts must equal what the computations write.
const std::string kDmC1 = "CAST(SUM(COALESCE(P.DEBIT,0))-SUM(COALESCE(P.CREDI,0)) AS NUMERIC(14,2))";
const std::string kCmD1 = "CAST(SUM(COALESCE(P.CREDI,0))-SUM(COALESCE(P.DEBIT,0)) AS NUMERIC(14,2))";
const std::string kDmC = "CAST(COALESCE(SUM(COALESCE(P.DEBIT,0))-SUM(COALESCE(P.CREDI,0)),0) AS NUMERIC(14,2))";
const std::string kCmD = "CAST(COALESCE(SUM(COALESCE(P.CREDI,0))-SUM(COALESCE(P.DEBIT,0)),0) AS NUMERIC(14,2))";
const std::string kFonte =
    " LEFT JOIN (SELECT FONGRUPO, MIN(FONGRUPODESC) AS FONGRUPODESC FROM FONGRUPO GROUP BY FONGRUPO) F"
    " ON F.FONGRUPO = P.FONGRUPO";
const std::string kVinculo =
    " LEFT JOIN (SELECT VINGRUPO, VINCODIGO, MIN(VINCODIGONOME) AS VINCODIGONOME FROM VINCODIGO"
    " GROUP BY VINGRUPO, VINCODIGO) V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO";

// cabeca is everything before the WHERE clause, cauda everything after the condition, coluna the
// amount's alias and creditoMenosDebito its sign.
struct Molde {
    std::string cabeca, cauda, coluna;
    bool creditoMenosDebito;
};

Molde moldeQ1(int passo) {
    static const char* kAlias[] = {"PREVISAO", "ATUALIZAD0", "ACUMULADO"};
    // Passes 1 and 2 are debits minus credits, and later passes are credits minus debits. Passes 3
    // and 4 share the third alias: passo 4 gives kAlias[2] with the credit sign.
    const bool cmd = passo >= 3;
    const std::string alias = kAlias[passo >= 3 ? 2 : passo - 1];
    return {"SELECT P.CODRE, R.NOMRE, " + (cmd ? kCmD1 : kDmC1) + " AS \"" + alias + "\"" + kDeRectab,
            "GROUP BY P.CODRE, R.NOMRE ", alias, cmd};
}

Molde moldeQ2(int passo) {
    static const char* kAlias[] = {"PREVISAO", "ATUALIZADO", "ACUMULADO"};
    const bool cmd = passo >= 3;
    const std::string alias = kAlias[passo >= 3 ? 2 : passo - 1];
    return {"SELECT P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE, " +
                (cmd ? kCmD : kDmC) + " AS \"" + alias + "\" FROM CONDIA_TCE P" + kFonte + kVinculo +
                " LEFT JOIN (SELECT CODRENUMERO, MIN(NOMRE) AS NOMRE FROM RECTAB GROUP BY CODRENUMERO) R"
                " ON R.CODRENUMERO = (P.CODRE||'00') ",
            "GROUP BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE "
            "ORDER BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE",
            alias, cmd};
}

Molde moldeQ3(int passo) {
    static const char* kAlias[] = {"INICIAL", "ATUALIZADO", "EMPENHADO", "LIQUIDADO", "PAGO"};
    const bool cmd = passo >= 3;
    // Each of the five passes has its own alias, so passo 1..5 maps directly to kAlias[passo-1].
    // kFuncaoQ3, kSubfuncaoQ3 and kCatecQ3 are the same texts the Quadro 3 criteria use.
    const std::string alias = kAlias[passo - 1];
    return {std::string("SELECT ") + kFuncaoQ3 + " AS \"FUNCAO\", " + kSubfuncaoQ3 +
                " AS \"SUBFUNCAO\", S.NOME AS \"FUNCAONOME\", P.FONGRUPO, F.FONGRUPODESC,"
                " COALESCE(P.VINGRUPO,'000') AS \"VINGRUPO\", COALESCE(P.VINCODIGO,'000') AS \"VINCODIGO\","
                " V.VINCODIGONOME, " + kCatecQ3 + " AS \"CATEC\", T.NOME, D.MODALIDADE AS \"MODALIDADE\", " +
                (cmd ? kCmD : kDmC) + " AS \"" + alias + "\" FROM CONDIA_TCE P" + kFonte + kVinculo +
                " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES"
                " LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP"
                " LEFT JOIN (SELECT CATEC, MIN(NOME) AS NOME FROM TABCATEC GROUP BY CATEC) T ON T.CATEC = " +
                kCatecQ3 +
                " LEFT JOIN (SELECT SUBFUNCAO, MIN(NOME) AS NOME FROM TABSUBFUNCAO GROUP BY SUBFUNCAO) S"
                " ON S.SUBFUNCAO = " + kSubfuncaoQ3 + " ",
            "GROUP BY 1,2,3,4,5,6,7,8,9,10,11 ORDER BY 1,2,3,5,6,8", alias, cmd};
}

}  // namespace

std::optional<ConsultaReconhecida> reconhece(const ConsultaAgrupada& pedido) {
    Molde m;
    // Only passes 1..4 of Quadros 1 and 2 and passes 1..5 of Quadro 3 have a template, which keeps
    // the alias indexes above in range.
    if (pedido.quadro == 1 && pedido.passo >= 1 && pedido.passo <= 4) m = moldeQ1(pedido.passo);
    else if (pedido.quadro == 2 && pedido.passo >= 1 && pedido.passo <= 4) m = moldeQ2(pedido.passo);
    else if (pedido.quadro == 3 && pedido.passo >= 1 && pedido.passo <= 5) m = moldeQ3(pedido.passo);
    else return std::nullopt;

    const std::string& sql = pedido.sql;
    // The length check keeps head and tail from overlapping. Without it, a text both starting with
    // the head and ending with the tail could make the middle's length wrap around below zero.
    if (sql.size() < m.cabeca.size() + m.cauda.size() || !sql.starts_with(m.cabeca) || !sql.ends_with(m.cauda))
        return std::nullopt;
    std::string_view meio(sql);
    meio = meio.substr(m.cabeca.size(), sql.size() - m.cabeca.size() - m.cauda.size());
    while (!meio.empty() && meio.front() == ' ') meio.remove_prefix(1);
    if (!meio.starts_with("WHERE ")) return std::nullopt;
    meio.remove_prefix(6);

    auto criterio = firebird::Condicao::analisa(meio);
    if (!criterio) return std::nullopt;
    // The date is taken out of the criterion: the kept criterion is judged without it, and the
    // date travels on its own as dataLiteral.
    auto data = criterio->retiraDataAte();
    // The journal read keeps only the three account prefixes, so a criterion that could match
    // other accounts is not recognised.
    if (!data || !criterio->contaRestrita({kPrefixosConta[0], kPrefixosConta[1], kPrefixosConta[2]}))
        return std::nullopt;
    // Only Quadro 3 joins the appropriation and commitment records.
    if (pedido.quadro != 3 && (criterio->usaColunaDe('D') || criterio->usaColunaDe('E'))) return std::nullopt;
    // The date is wrapped in single quotes, giving the 'dd.mm.yyyy' literal form.
    return ConsultaReconhecida{pedido.quadro, m.coluna, m.creditoMenosDebito, std::move(*criterio),
                               "'" + *data + "'"};
}

}  // namespace statements
