/*
 * Checks db::Value. Each kind, from null to blob, must survive copy, assignment, self-assignment
 * and move with the same kind, text and equality, even after the source is destroyed. Equality
 * needs the same kind and the same bytes. Text converts to a number only when it reads as one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "db/error.h"
#include "db/value.h"

using db::Value;

namespace {

using K = Value::Kind;

// One table row: a label for the trace, the value, its expected kind and the text asString must
// give.
struct Caso {
    const char* nome;
    Value valor;
    K tipo;
    std::string texto;  // asString()
};

// One of each kind, with texts on both sides of the length kept in place and texts with bytes that a
// C string would cut.
std::vector<Caso> casos() {
    // quatorze and quinze are 14 and 15 bytes long, one on each side of that length. nul is built
    // with length 3, so the zero byte between "a" and "b" is kept.
    const std::string quatorze(14, 'a'), quinze = std::string(14, 'a') + "b", nul("a\0b", 3);
    const std::string longo = "FUNÇÃO: 10 - SAÚDE / SUBFUNÇÕES TÍPICAS DA SAÚDE " + std::string(300, 'x');
    // The small decimal shows that leading zeros are written out: 5 × 10^-4 prints as 0.0005.
    return {
        {"nulo", Value(), K::Null, ""},
        {"inteiro minimo", Value(std::numeric_limits<int64_t>::min()), K::Integer, "-9223372036854775808"},
        {"inteiro", Value(301), K::Integer, "301"},
        {"decimal", Value(db::Decimal{-12345, -2}), K::Decimal, "-123.45"},
        {"decimal pequeno", Value(db::Decimal{5, -4}), K::Decimal, "0.0005"},
        {"real", Value(0.1), K::Double, "0.1"},
        {"texto vazio", Value(""), K::Text, ""},
        {"texto de 14", Value(quatorze), K::Text, quatorze},
        {"texto de 15", Value(quinze), K::Text, quinze},
        {"texto com nulo", Value(nul), K::Text, nul},
        {"texto longo", Value(longo), K::Text, longo},
        {"data", Value(db::Date{2019, 12, 31}), K::Date, "31/12/2019"},
        {"momento", Value(db::Timestamp{{2019, 3, 5}, 7, 8, 9, 10}), K::Timestamp, "05/03/2019 07:08:09"},
        {"binario", Value(db::Blob{nul + longo}), K::Blob, nul + longo},
    };
}

TEST(Value, KeepsEachKindThroughCopiesMovesAndTheEndOfTheOriginal) {
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        auto original = std::make_unique<Value>(c.valor);
        EXPECT_EQ(original->kind(), c.tipo);
        EXPECT_EQ(original->asString(), c.texto);
        if (c.tipo == K::Text) {
            EXPECT_EQ(original->text(), c.texto);
        }

        Value copia(*original);
        Value atribuida = Value(7);
        atribuida = *original;
        atribuida = atribuida;  // self-assignment keeps the value
        // A moved-from Value must become null, as the next check requires.
        Value movida(std::move(*original));
        EXPECT_TRUE(original->isNull());
        original.reset();  // a shared block outlives the value that made it
        for (const Value* v : {&copia, &atribuida, &movida}) {
            EXPECT_EQ(v->kind(), c.tipo);
            EXPECT_EQ(v->asString(), c.texto);
            EXPECT_EQ(*v, c.valor);
        }
        // The target already holds a text longer than 14 bytes, so move-assignment over that case
        // is also tried for every kind.
        Value destino = Value("um texto que passa de catorze bytes");
        destino = std::move(movida);
        EXPECT_EQ(destino, c.valor);
    }
}

TEST(Value, EqualOnlyWithinOneKindAndByteForByte) {
    // The same number in different kinds is unequal. Decimal 100 × 10^-2 and 10 × 10^-1 both equal
    // one, yet they differ because their digits differ.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(db::Decimal{100, -2}), Value(db::Decimal{10, -1}));
    EXPECT_NE(Value("301"), Value("301 "));  // trailing blanks tell codes apart
    EXPECT_NE(Value(std::string(20, 'a')), Value(std::string(20, 'a') + "b"));
    EXPECT_EQ(Value(std::string(20, 'a')), Value(std::string(20, 'a')));
    // A timestamp never equals a date on the same day, yet asDate reads the day from it. A null
    // gives a default Date.
    EXPECT_NE(Value(db::Date{2019, 1, 2}), Value(db::Timestamp{{2019, 1, 2}}));
    EXPECT_EQ(Value(db::Timestamp{{2019, 1, 2}}).asDate(), (db::Date{2019, 1, 2}));
    EXPECT_EQ(Value().asDate(), db::Date{});
}

TEST(Value, TextConvertsToNumbersOnlyWhenItIsOne) {
    // Blanks around the digits are accepted. A letter O among digits, an empty text, a date asked
    // as an integer and an integer asked as a date all throw ConversionError.
    EXPECT_EQ(Value(" 42 ").asInt(), 42);
    EXPECT_DOUBLE_EQ(Value("12.5").asDouble(), 12.5);
    EXPECT_THROW(Value("1O").asInt(), db::ConversionError);
    EXPECT_THROW(Value("").asDouble(), db::ConversionError);
    EXPECT_THROW(Value(db::Date{2019, 1, 1}).asInt(), db::ConversionError);
    EXPECT_THROW(Value(5).asDate(), db::ConversionError);
}

}  // namespace
