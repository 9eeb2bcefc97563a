/*
 * Builds the Quadro 2 criteria texts. monta assembles, once, the four pass texts for each set and
 * line from conditions on the account, the revenue code, the earmark group (P.VINGRUPO) and the
 * source group (P.FONGRUPO). criteriosQ2 picks one row of that table and puts the date bound in
 * front. contasQ2 returns only the account conjuncts, which match those inside monta's texts.
 */
#include "statements/criterios_q2.h"

#include "statements/criterios_sql.h"

namespace statements {

namespace {

using sql::algumLike;
using sql::nenhumLike;

const char* kB = "P.BALCO";
const char* kR = "P.CODRE";
const char* kV = "P.VINGRUPO";

// The pattern is placed between the quotes verbatim; every pattern passed here is a fixed literal.
std::string like(const char* col, const char* p) { return std::string(col) + " LIKE '" + p + "'"; }
std::string notLike(const char* col, const char* p) { return std::string(col) + " NOT LIKE '" + p + "'"; }

// In every row, passes 1 and 2 require source group 02 or 05, and passes 3 and 4 exclude 06 and
// 07.
const std::string kSin = "P.FONGRUPO IN ('02','05')";
const std::string kSout = "NOT P.FONGRUPO IN ('06','07')";

std::string listaN() {
    return algumLike(kR, {"16301%", "16302%", "171803%", "17181011", "17280311", "17380111%", "17381011", "21180121",
                          "21280121", "24180311", "24181011", "24280311", "24281011", "24381011"});
}
std::string listaO() {
    return algumLike(kR, {"11211700%", "160005%", "17213300%", "17223300%", "17230100%", "17610100%", "17620100%",
                          "17630100%", "19113500%", "19133500%", "24210100%", "24220100%", "24230100%", "24710100%",
                          "24720100%", "24730100%"});
}
// Both sets require an earmark group starting with 3. Set N also excludes 310, 311, 351 and 361,
// while set O excludes only 310 and 311.
std::string vinculoN() { return like(kV, "3%") + " AND " + nenhumLike(kV, {"310%", "311%", "351%", "361%"}); }
std::string vinculoO() { return like(kV, "3%") + " AND " + nenhumLike(kV, {"310%", "311%"}); }

std::array<std::array<std::string, 4>, 4> monta() {
    // [set N line 1, set N line 2, set O line 1, set O line 2][pass]
    const std::string dedN = algumLike(kB, {"621320000", "621390000"});
    const std::string dedO = algumLike(kB, {"62132%", "62139%"});
    const std::string aplicO = algumLike(kR, {"13250103", "13250106"});
    return {{
        {sql::e({like(kB, "5211%"), listaN(), like(kV, "3%"), kSin}),
         sql::e({like(kB, "521%"), listaN(), like(kV, "3%"), kSin}),
         sql::e({like(kB, "621200000"), vinculoN(), notLike(kR, "1321%"), kSout}),
         sql::e({dedN, vinculoN(), notLike(kR, "1321%"), kSout})},
        {sql::e({like(kB, "5211%"), kSin, like(kR, "1321%"), like(kV, "3%")}),
         sql::e({like(kB, "521%"), kSin, like(kR, "1321%"), like(kV, "3%")}),
         sql::e({kSout, like(kB, "621200000"), like(kV, "3%"), like(kR, "1321%")}),
         sql::e({kSout, dedN, like(kV, "3%"), like(kR, "1321%")})},
        {sql::e({like(kB, "52111%"), listaO(), kSin}),
         sql::e({like(kB, "521%"), listaO(), kSin}),
         sql::e({like(kB, "6212%"), vinculoO(), notLike(kR, "1325%"), kSout}),
         sql::e({dedO, vinculoO(), kSout})},
        {sql::e({like(kB, "52111%"), kSin, aplicO}),
         sql::e({like(kB, "521%"), kSin, aplicO}),
         sql::e({kSout, like(kB, "6212%"), like(kV, "3%"), like(kR, "1325%")}),
         sql::e({kSout, dedO, like(kV, "311%")})},
    }};
}

}  // namespace

std::array<std::string, 4> contasQ2(bool conjuntoN) {
    if (conjuntoN) return {like(kB, "5211%"), like(kB, "521%"), like(kB, "621200000"), algumLike(kB, {"621320000", "621390000"})};
    return {like(kB, "52111%"), like(kB, "521%"), like(kB, "6212%"), algumLike(kB, {"62132%", "62139%"})};
}

std::array<std::string, 4> criteriosQ2(bool conjuntoN, int linha, const std::string& dataFim) {
    // Built on the first call and kept; later calls copy a row.
    static const auto todos = monta();
    std::array<std::string, 4> w = todos[(conjuntoN ? 0 : 2) + (linha == 2 ? 1 : 0)];
    // The date bound is parenthesised and placed first, giving the "(P.DATAE <= dataFim) AND ..."
    // form the header promises.
    for (std::string& c : w) c = "(P.DATAE <= " + dataFim + ") AND " + c;
    return w;
}

}  // namespace statements
