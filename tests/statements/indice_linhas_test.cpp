#include <gtest/gtest.h>

#include "statements/indice_linhas.h"

namespace {

using db::Value;

// The index finds what MemTable::locate finds, on keys that tell apart what locate tells apart.
TEST(IndiceLinhas, FindsTheFirstRowOfEachKeyAsLocateDoes) {
    db::MemTable t("cds");
    t.addField("QUADRO", db::FieldType::Integer);
    t.addField("RECEITA", db::FieldType::Text, 13);
    t.addField("VALOR", db::FieldType::Float);
    const std::vector<std::pair<Value, Value>> chaves = {
        {1, "1121"}, {1, "1121 "}, {1, ""}, {1, Value()}, {2, "1121"}, {Value(), "1121"},
        {1, "x"},    {0, "z"},     {1, "1121"},  // a repeated key: the first one is found
    };
    statements::IndiceLinhas indice(t, {"QUADRO", "RECEITA"});
    for (const auto& [q, r] : chaves) {
        t.append({{"QUADRO", q}, {"RECEITA", r}, {"VALOR", 1.0}});
        (void)indice.procura({q, r});  // rows appended after a look-up are seen by the next one
    }
    for (const auto& [q, r] : chaves) {
        SCOPED_TRACE(q.asString() + "/" + r.asString() + (r.isNull() ? "(nulo)" : ""));
        EXPECT_EQ(indice.procura({q, r}), t.locate({"QUADRO", "RECEITA"}, {q, r}));
    }
    // Numbers compare as numbers, never as texts; a missing value is a null.
    EXPECT_EQ(indice.procura({Value(1.0), Value("1121")}), std::optional<size_t>(0));
    EXPECT_EQ(indice.procura({Value(-0.0), Value("z")}), std::optional<size_t>(7));
    EXPECT_EQ(indice.procura({Value("1"), Value("1121")}), std::nullopt);
    EXPECT_EQ(indice.procura({Value(1)}), std::optional<size_t>(3));
    EXPECT_EQ(indice.procura({Value(3), Value("1121")}), std::nullopt);
}

}  // namespace
