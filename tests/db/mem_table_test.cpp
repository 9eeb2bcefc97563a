/*
 * Checks db::MemTable, a table of named, typed fields held in memory. The tests cover ordering by
 * index field names, exact lookup across several fields and filtered sums. They also cover the log
 * of updates, deletes and inserts, switching that log off, and the error that names the table when
 * a field is missing. Each test starts from the four-field table built by quadro.
 */
#include <gtest/gtest.h>

#include "db/mem_table.h"

using db::FieldType;
using db::Value;

namespace {

// The fields are QUADRO, SEQ, RECEITA and VALOR in that order, so index 1 is SEQ and index 3 is
// VALOR in the change records below.
db::MemTable quadro() {
    db::MemTable t("cdsQuadro");
    t.addField("QUADRO", FieldType::Integer);
    t.addField("SEQ", FieldType::Integer);
    t.addField("RECEITA", FieldType::Text, 13);
    t.addField("VALOR", FieldType::Float);
    return t;
}

TEST(MemTable, OrdersStablyByIndexFieldsWithNullsFirst) {
    auto t = quadro();
    t.append({{"QUADRO", 1}, {"SEQ", 4}, {"RECEITA", "2"}, {"VALOR", 1.0}});
    t.append({{"QUADRO", 1}, {"SEQ", 3}});
    t.append({{"QUADRO", 1}, {"SEQ", 4}, {"RECEITA", "10"}, {"VALOR", 2.0}});
    t.append({{"QUADRO", 1}, {"SEQ", 4}, {"RECEITA", "10"}, {"VALOR", 3.0}});
    t.append({{"QUADRO", 1}, {"SEQ", 4}});
    // Rows are read back in index order after this call. A null RECEITA sorts before any text, and
    // the two rows keyed 1;4;10 keep 2.0 before 3.0.
    t.setIndexFieldNames("QUADRO;SEQ;RECEITA");
    std::vector<std::string> got;
    for (size_t i = 0; i < t.size(); ++i)
        got.push_back(t.at(i, "SEQ").asString() + ":" + t.at(i, "RECEITA").asString() + ":" + t.at(i, "VALOR").asString());
    // Text compares as text ("10" before "2"); equal keys keep their insertion order.
    EXPECT_EQ(got, (std::vector<std::string>{"3::", "4::", "4:10:2", "4:10:3", "4:2:1"}));
}

TEST(MemTable, LocateMatchesExactlyAcrossSeveralFields) {
    auto t = quadro();
    t.append({{"QUADRO", 1}, {"SEQ", 4}, {"RECEITA", "1112"}});
    t.append({{"QUADRO", 1}, {"SEQ", 11}, {"RECEITA", "1113"}});
    // locate returns the row position of the match. "111" is a prefix of "1113" yet does not
    // match, and a null RECEITA finds nothing here because both rows have one.
    EXPECT_EQ(t.locate({"QUADRO", "RECEITA"}, {1, "1113"}), 1u);
    EXPECT_FALSE(t.locate({"QUADRO", "RECEITA"}, {1, "111"}).has_value());
    EXPECT_FALSE(t.locate({"QUADRO", "RECEITA"}, {2, "1113"}).has_value());
    EXPECT_FALSE(t.locate({"RECEITA"}, {Value()}).has_value());
}

TEST(MemTable, SumsOverKeptRowsWithNullAsZero) {
    auto t = quadro();
    t.append({{"SEQ", 4}, {"VALOR", 1.25}});
    t.append({{"SEQ", 4}});
    t.append({{"SEQ", 5}, {"VALOR", 2.5}});
    // 1.25 plus null-as-zero plus 2.5 gives 3.75. The filter keeps the SEQ 4 rows, giving 1.25 +
    // 0, and a filter that keeps nothing gives 0.
    EXPECT_DOUBLE_EQ(t.sum("VALOR"), 3.75);
    EXPECT_DOUBLE_EQ(t.sum("VALOR", [](const db::MemTable& m, size_t r) { return m.at(r, "SEQ").asInt() == 4; }), 1.25);
    EXPECT_DOUBLE_EQ(t.sum("VALOR", [](const db::MemTable&, size_t) { return false; }), 0.0);
}

TEST(MemTable, RecordsOldAndNewValuesOfEachChangedRow) {
    auto t = quadro();
    t.append({{"SEQ", 1}, {"VALOR", 1.0}});
    t.append({{"SEQ", 2}, {"VALOR", 2.0}});
    // Drops the log of the two setup inserts, so only the changes below are counted.
    t.clearChanges();
    // Two sets on the same row make one Update. Its old value stays 1.0, from before the first
    // set, and its new value is the last one, 6.0.
    t.set(0, "VALOR", 5.0);
    t.set(0, "VALOR", 6.0);
    // The Delete keeps the removed row's old values, so SEQ 2 is still readable at index 1.
    t.remove(1);
    t.append({{"SEQ", 3}});
    ASSERT_EQ(t.changes().size(), 3u);
    EXPECT_EQ(t.changes()[0].kind, db::MemTable::Change::Kind::Update);
    EXPECT_EQ(t.changes()[0].oldValues[3], Value(1.0));
    EXPECT_EQ(t.changes()[0].newValues[3], Value(6.0));
    EXPECT_EQ(t.changes()[1].kind, db::MemTable::Change::Kind::Delete);
    EXPECT_EQ(t.changes()[1].oldValues[1], Value(int64_t(2)));
    EXPECT_EQ(t.changes()[2].kind, db::MemTable::Change::Kind::Insert);
    // clear empties the rows but keeps the field definitions.
    t.clear();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.hasFields());
}

TEST(MemTable, ComputedTableKeepsNoRecordOfChanges) {
    auto t = quadro();
    t.append({{"SEQ", 1}, {"VALOR", 1.0}});
    // Turning recording off also drops the insert already logged above, as the next check shows.
    t.setRecordsChanges(false);
    EXPECT_TRUE(t.changes().empty());
    t.append({{"SEQ", 2}, {"VALOR", 2.0}});
    t.set(0, "VALOR", 5.0);
    t.remove(1);
    t.append({{"SEQ", 3}});
    EXPECT_TRUE(t.changes().empty());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at(0, "VALOR"), Value(5.0));
    EXPECT_EQ(t.at(1, "SEQ"), Value(int64_t(3)));
    // Recording again starts from the rows as they are.
    t.setRecordsChanges(true);
    t.set(1, "VALOR", 7.0);
    ASSERT_EQ(t.changes().size(), 1u);
    EXPECT_EQ(t.changes()[0].kind, db::MemTable::Change::Kind::Update);
}

TEST(MemTable, MissingFieldNamesTheTable) {
    auto t = quadro();
    try {
        // The message has the form "table: Field 'name' not found", the same form that
        // errors::traduz turns into a structure error.
        t.fieldIndex("MEXER");
        FAIL();
    } catch (const db::DatasetError& e) {
        EXPECT_STREQ(e.what(), "cdsQuadro: Field 'MEXER' not found");
    }
}

}  // namespace
