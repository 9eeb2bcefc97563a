#include "statements/criterios_q3.h"

#include "statements/criterios_sql.h"

namespace statements {

const char* const kFuncaoQ3 = "COALESCE(P.CDFUNCAO, D.FUNCAO, SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2))";
const char* const kSubfuncaoQ3 = "COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))";
const char* const kCatecQ3 = "COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)";
const char* const kJuncoesRegistrosQ3 = " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP ";

namespace {

using sql::algumLike;

const char* kB = "P.BALCO";

// A code compared as a number: a code that is no number (an empty code, say) is null, so it matches
// no number instead of failing the whole statement with a conversion error. The statements judge it
// once per group of journal rows that share classification, earmarking and account, not per entry.
std::string comoNumero(const std::string& codigo) {
    return "CASE WHEN TRIM(" + codigo + ") SIMILAR TO '[0-9]+' THEN CAST(TRIM(" + codigo + ") AS INTEGER) END";
}

std::string tipicas() {
    const std::string s = comoNumero(kSubfuncaoQ3);
    return "(" + s + " >= 301 AND " + s + " <= 306) OR " + s + " = 122";
}

// Every other subfunction of function 10, so nothing of the function is lost or counted twice.
std::string atipicas() {
    const std::string s = comoNumero(kSubfuncaoQ3);
    return s + " IS NOT NULL AND NOT ((" + s + " >= 301 AND " + s + " <= 306) OR " + s + " = 122)";
}

}  // namespace

std::array<std::string, 5> contasQ3(int linha) {
    const std::string inicial = std::string(kB) + " LIKE '522110100'";
    const std::string atualizado = sql::e({std::string(kB) + " LIKE '5221%'", std::string(kB) + " NOT LIKE '52213%'"});
    if (linha == 1)
        return {inicial, atualizado,
                algumLike(kB, {"62213%", "853210000%", "853220000%", "853230000%", "853240000%"}),
                algumLike(kB, {"622130300", "622130400", "853230000%", "853240000%"}),
                algumLike(kB, {"622130400", "853240000"})};
    return {inicial, atualizado,
            algumLike(kB, {"62213%", "853210000", "853220000", "853230000", "853240000"}),
            algumLike(kB, {"6221303%", "6221304%", "853230000%", "853240000%"}),
            algumLike(kB, {"6221304%", "853240000"})};
}


std::array<std::string, 5> criteriosQ3(int linha, const std::string& dataFim) {
    const auto acc = contasQ3(linha);
    const std::string funcao = comoNumero(kFuncaoQ3) + " = 10";
    const std::string modalidade = comoNumero("D.MODALIDADE");
    const std::string sub = linha == 1 ? tipicas() : atipicas();
    const std::string despesa = sql::e({modalidade + " <> 71", modalidade + " <> 73", modalidade + " <> 74",
                                        std::string(kCatecQ3) + " NOT LIKE '3.3.90.47.12%'",
                                        "P.VINGRUPO LIKE '3%'"});
    std::array<std::string, 5> w;
    for (int p = 0; p < 5; ++p)
        w[p] = sql::e({acc[p], "P.DATAE <= " + dataFim, funcao, sub}) + (p >= 2 ? " AND " + despesa : "");
    return w;
}

}  // namespace statements
