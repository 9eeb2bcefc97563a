/*
 * Builds the Quadro 1 criteria texts from fixed LIKE pattern lists over the account (P.BALCO) and
 * the revenue code (P.CODRE). contasQ1 gives each pass's account condition, and receitasN and
 * receitasO give each line's revenue-code condition for the N and O sets. criteriosQ1 joins these
 * with the date bound into the four pass texts of a line.
 */
#include "statements/criterios_q1.h"

#include <stdexcept>

#include "statements/criterios_sql.h"

namespace statements {

namespace {

using sql::algumLike;
using sql::e;
using sql::nenhumLike;

const char* kB = "P.BALCO";
const char* kR = "P.CODRE";

}  // namespace

std::array<std::string, 4> contasQ1(bool n) {
    // Set N mostly compares against whole nine-digit accounts, while set O uses prefixes. For
    // example, pass 3 is LIKE '621200000', which has no wildcard and so matches only that text,
    // against LIKE '6212%'.
    if (n)
        return {e({std::string(kB) + " LIKE '5211%'", nenhumLike(kB, {"521120101"})}),
                e({std::string(kB) + " LIKE '521%'", nenhumLike(kB, {"521120101", "521210301"})}),
                std::string(kB) + " LIKE '621200000'",
                algumLike(kB, {"621320000", "621390000"})};
    return {std::string(kB) + " LIKE '52111%'",
            e({std::string(kB) + " LIKE '521%'", nenhumLike(kB, {"521120101%"})}),
            std::string(kB) + " LIKE '6212%'",
            algumLike(kB, {"62132%", "62139%"})};
}

namespace {

std::string receitasN(int seq) {
    // Only SEQ 4, 11, 21, 32 and 41 have a case. Any other line throws logic_error rather than
    // yielding a criterion with no revenue restriction.
    switch (seq) {
    case 4:
        return algumLike(kR, {"11120111", "11120112%", "11120118%", "11130311%", "11130312%", "11130318%",
                              "11130341", "11130342%", "11130348%", "11180111", "11180112", "11180118",
                              "11180141", "11180142", "11180148", "11180231", "11180232", "11180238"});
    case 11:
        return algumLike(kR, {"11120113", "11120119", "11130313", "11130319", "11180113", "11180119",
                              "11180143", "11180149", "11180233", "11180239"});
    case 21:
        return algumLike(kR, {"11120114", "11130314", "11180114", "11180144", "11180234"});
    case 32:
        return e({algumLike(kR, {"171801%", "171806%"}), nenhumLike(kR, {"17180131", "17180141", "17180181"})});
    case 41:
        return algumLike(kR, {"17280111", "17280121", "17280131"});
    }
    throw std::logic_error("linha sem critérios no Quadro 1");
}

std::string receitasO(int seq) {
    switch (seq) {
    case 4:
        return algumLike(kR, {"1112%", "1113%"});
    case 11:
        return algumLike(kR, {"193111%", "193112%", "193113%"});
    case 21:
        return "(" + e({std::string(kR) + " LIKE '1911%'", nenhumLike(kR, {"191135%", "191136%", "191198%", "191199%"})}) +
               ") OR (" +
               e({std::string(kR) + " LIKE '1913%'", nenhumLike(kR, {"191335%", "191336%", "191398%", "191399%"})}) +
               ") OR " +
               algumLike(kR, {"19909951%", "19909952%", "19909953%", "19909957%", "19909958%", "19909959%"});
    case 32:
        return e({algumLike(kR, {"172101%", "172136%"}),
                  nenhumLike(kR, {"17213632%", "17210132%", "17210103%", "17213603%", "17210104%", "17213604%"})});
    case 41:
        return e({std::string(kR) + " LIKE '172201%'", nenhumLike(kR, {"17220113%", "17220199%"})});
    }
    throw std::logic_error("linha sem critérios no Quadro 1");
}

}  // namespace

std::array<std::string, 4> criteriosQ1(bool conjuntoN, int seq, const std::string& dataFim) {
    // The revenue condition is built once and shared by all four passes of the line.
    const std::string receita = conjuntoN ? receitasN(seq) : receitasO(seq);
    std::array<std::string, 4> w = contasQ1(conjuntoN);
    // Each text becomes "(account) AND (revenue) AND (P.DATAE <= dataFim)". dataFim is inserted as
    // given, so it must already be a literal the database accepts.
    for (std::string& c : w) c = e({c, receita, "P.DATAE <= " + dataFim});
    return w;
}

}  // namespace statements
