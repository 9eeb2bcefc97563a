// The account prefixes that narrow the journal before grouping: they must cover every way of meeting
// the account condition (a row left out would be an amount lost), and cover nothing they cannot prove.
#include <gtest/gtest.h>

#include "statements/criterios_sql.h"

namespace {

using Prefixos = std::optional<std::vector<std::string>>;

TEST(PrefixosConta, CobremCadaFormaDeAtenderACondicao) {
    const struct {
        const char* condicao;
        Prefixos esperado;
    } casos[] = {
        {"P.BALCO LIKE '5211%'", std::vector<std::string>{"5211"}},
        {"P.BALCO LIKE '522110100'", std::vector<std::string>{"522110100"}},
        {"(P.BALCO LIKE '62213%' OR P.BALCO LIKE '853210000' OR P.BALCO LIKE '6221303%')",
         std::vector<std::string>{"62213", "853210000"}},
        {"(P.BALCO LIKE '5221%') AND (P.BALCO NOT LIKE '52213%')", std::vector<std::string>{"5221"}},
        {"(P.BALCO LIKE '521%') AND (P.BALCO NOT LIKE '521120101' AND P.BALCO NOT LIKE '521210301')",
         std::vector<std::string>{"521"}},
        {"P.BALCO LIKE '_1%'", std::vector<std::string>{""}},  // a wildcard first: every account
        // Some way of meeting it has no positive pattern, or reads another column: nothing proven.
        {"P.BALCO NOT LIKE '1%'", std::nullopt},
        {"(P.BALCO LIKE '1%') OR (P.BALCO NOT LIKE '2%')", std::nullopt},
        {"P.CODRE LIKE '1%'", std::nullopt},
        {"(P.BALCO LIKE '1%') AND (P.DATAE <= '31.12.2019')", std::nullopt},
        {"(P.BALCO LIKE '1%'", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(statements::sql::prefixosQueCobrem(c.condicao, "P.BALCO"), c.esperado) << c.condicao;
}

}  // namespace
