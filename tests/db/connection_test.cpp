/*
 * Exercises db::Connection against a throw-away database file. Each fixture test first creates the
 * file and a table T with one column per supported SQL type. The tests then check that values
 * round-trip, that bound parameters stay literal and that engine errors are categorised. They also
 * check that transactions roll back unless committed, and that closing invalidates live result
 * sets and transactions but still allows a reopen. Separate tests cover a missing file or client
 * library, how client library names are mapped, and the isql-fb tool opening the same file from a
 * child process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "db/connection.h"
#include "temp_database.h"

using db::Value;

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    // create makes the file named by the fixture's TempDatabase. tmp is declared before conn, so
    // it is constructed first and destroyed last, after the connection has let go of the file.
    void SetUp() override {
        conn.create(tmp.options());
        conn.execute(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(3), VALOR NUMERIC(14,2), "
            "TAXA DOUBLE PRECISION, PEQ SMALLINT, DIA DATE, MOMENTO TIMESTAMP, TEXTO BLOB SUB_TYPE TEXT, "
            "BRUTO BLOB SUB_TYPE 0)");
    }
    TempDatabase tmp;
    db::Connection conn;
};

TEST_F(ConnectionTest, RoundTripsEveryTypeWithAccentsAndNulls) {
    // The explicit length of 6 keeps the leading zero byte. Without it the literal would end at
    // that byte and the string would be empty.
    std::string binary("\x00\xff\x10GIF", 6);
    // Decimal{-123456789, -2} is an unscaled integer with exponent -2, that is -1234567.89, as the
    // asString check below confirms.
    conn.execute("INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?)",
                 {1, "Saúde São João ÇÃÕ €", "ção", db::Decimal{-123456789, -2}, 0.1, 7, db::Date{2019, 3, 31},
                  db::Timestamp{{2019, 12, 31}, 23, 59, 58, 0}, db::Blob{"Secretaria de Saúde"}, db::Blob{binary}});
    // Row 2 gives only the key, so every other column must come back null. The last loop checks
    // this and starts at index 1 to skip ID.
    conn.execute("INSERT INTO T (ID) VALUES (2)");
    auto rows = conn.queryAll("SELECT * FROM T ORDER BY ID");
    ASSERT_EQ(rows.size(), 2u);
    const auto& r = rows[0];
    EXPECT_EQ(r[0].asInt(), 1);
    EXPECT_EQ(r[1].asString(), "Saúde São João ÇÃÕ €");
    EXPECT_EQ(r[2].asString(), "ção");
    EXPECT_EQ(r[3], Value(db::Decimal{-123456789, -2}));
    EXPECT_EQ(r[3].asString(), "-1234567.89");
    EXPECT_DOUBLE_EQ(r[4].asDouble(), 0.1);
    EXPECT_EQ(r[5].asInt(), 7);
    EXPECT_EQ(r[6].asDate(), (db::Date{2019, 3, 31}));
    EXPECT_EQ(r[7].asTimestamp().second, 58);
    EXPECT_EQ(r[8].asString(), "Secretaria de Saúde");
    EXPECT_EQ(r[9].asBlob().bytes, binary);
    for (size_t i = 1; i < rows[1].size(); ++i) EXPECT_TRUE(rows[1][i].isNull()) << i;
}

TEST_F(ConnectionTest, SumCastArrivesAsScaledIntegerAndEmptySumAsNull) {
    conn.execute("INSERT INTO T (ID, VALOR) VALUES (1, 500.55)");
    auto rows = conn.queryAll(
        "SELECT CAST(SUM(VALOR) AS NUMERIC(14,2)) AS S, CAST(SUM(CASE WHEN ID > 5 THEN VALOR END) AS NUMERIC(14,2)) "
        "AS E FROM T");
    // 500.55 in NUMERIC(14,2) comes back as Decimal{50055, -2}, meaning 50055 × 10^-2. The second
    // SUM has no row with ID > 5, so it is null rather than zero.
    EXPECT_EQ(rows[0][0], Value(db::Decimal{50055, -2}));
    EXPECT_DOUBLE_EQ(rows[0][0].asDouble(), 500.55);
    EXPECT_TRUE(rows[0][1].isNull());
}

TEST_F(ConnectionTest, BoundTextIsSearchedLiterally) {
    conn.execute("INSERT INTO T (ID, NOME) VALUES (1, 'O''Brien')");
    // The text is bound as a parameter, so its quote is plain data. The second string, which would
    // change the condition if spliced into the SQL, matches no row.
    EXPECT_EQ(conn.queryAll("SELECT ID FROM T WHERE NOME = ?", {"O'Brien"}).size(), 1u);
    EXPECT_EQ(conn.queryAll("SELECT ID FROM T WHERE NOME = ?", {"x' OR '1'='1"}).size(), 0u);
}

TEST_F(ConnectionTest, ErrorsStartAtTheCauseAndAreCategorised) {
    struct Case { const char* sql; const char* start; db::ErrorCategory cat; };
    const Case cases[] = {
        {"SELECT * FROM NAO_EXISTE", "Table unknown\nNAO_EXISTE", db::ErrorCategory::UnknownObject},
        {"SELECT COLUNA_X FROM T", "Column unknown\nCOLUNA_X", db::ErrorCategory::UnknownObject},
        {"INSERT INTO T (ID) VALUES (NULL)", "validation error", db::ErrorCategory::Constraint},
    };
    for (const auto& c : cases) {
        try {
            conn.execute(c.sql);
            ADD_FAILURE() << c.sql;
        } catch (const db::DatabaseError& e) {
            // rfind(start, 0) == 0 is a starts-with test: the message must begin with the cause
            // itself.
            EXPECT_EQ(std::string(e.what()).rfind(c.start, 0), 0u) << e.what();
            EXPECT_EQ(e.category(), c.cat) << e.what();
        }
    }
    // Inserting the same key twice is a primary key violation, and that also falls under
    // Constraint.
    conn.execute("INSERT INTO T (ID) VALUES (1)");
    try {
        conn.execute("INSERT INTO T (ID) VALUES (1)");
        ADD_FAILURE();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Constraint) << e.what();
    }
}

TEST_F(ConnectionTest, UncommittedTransactionRollsBack) {
    {
        // The transaction is destroyed at the closing brace without commit, so the insert of 9 is
        // discarded.
        db::Transaction t(conn);
        t.execute("INSERT INTO T (ID) VALUES (9)");
    }
    EXPECT_TRUE(conn.queryAll("SELECT * FROM T").empty());
    db::Transaction t(conn);
    // One prepared statement runs 100 times with new parameters in the same transaction. The count
    // of 100 is read only after commit.
    auto ins = t.prepare("INSERT INTO T (ID, NOME) VALUES (?, ?)");
    for (int i = 0; i < 100; ++i) ins.execute({i, "n" + std::to_string(i)});
    t.commit();
    EXPECT_EQ(conn.queryAll("SELECT COUNT(*) FROM T")[0][0].asInt(), 100);
}

TEST_F(ConnectionTest, ClosingReleasesLiveObjectsAndReopens) {
    conn.execute("INSERT INTO T (ID) VALUES (1)");
    db::Transaction t(conn);
    db::ResultSet rs = t.query("SELECT ID FROM T");
    // close happens while a result set and a transaction are still alive. Afterwards the result
    // set just reports no more rows, the transaction throws DatabaseError, and the same Connection
    // can be opened again.
    conn.close();
    EXPECT_FALSE(rs.next());
    EXPECT_THROW(t.execute("SELECT 1 FROM RDB$DATABASE"), db::DatabaseError);
    conn.open(tmp.options());
    EXPECT_EQ(conn.queryAll("SELECT COUNT(*) FROM T")[0][0].asInt(), 1);
}

TEST(ConnectionOpen, MissingFileAndMissingLibraryFailCleanly) {
    db::Connection c;
    db::ConnectOptions o;
    o.database = "/tmp/nao-existe-saude/VELT2019.FDB";
    // A missing database file raises DatabaseError and leaves the connection closed. A missing
    // client library is only required to raise std::runtime_error. clientLibraryFile maps an empty
    // name, or fbclient.dll in either case, to libfbclient.so.2, and keeps a path as given.
    EXPECT_THROW(c.open(o), db::DatabaseError);
    EXPECT_FALSE(c.isOpen());
    o.clientLibrary = "libnaoexiste.so";
    EXPECT_THROW(c.open(o), std::runtime_error);
    EXPECT_EQ(db::clientLibraryFile(""), "libfbclient.so.2");
    EXPECT_EQ(db::clientLibraryFile("fbclient.dll"), "libfbclient.so.2");
    EXPECT_EQ(db::clientLibraryFile("FBCLIENT.DLL"), "libfbclient.so.2");
    EXPECT_EQ(db::clientLibraryFile("/opt/fb/libfbclient.so"), "/opt/fb/libfbclient.so");
}

// The desktop program and the headless command may hold the same local file at once.
TEST_F(ConnectionTest, SecondProcessOpensTheSameLocalFile) {
    conn.execute("INSERT INTO T (ID) VALUES (1)");
    // The child gets the same FIREBIRD value and opens the file while conn still holds it. stderr
    // is merged so that an error text lands in out too, where the count must appear and no
    // "incompatible" message.
    std::string cmd = "echo 'SELECT COUNT(*) FROM T;' | FIREBIRD=\"$FIREBIRD\" isql-fb -q -user WJPLRIF1 " +
                      tmp.path() + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
    EXPECT_NE(out.find("1"), std::string::npos) << out;
    EXPECT_EQ(out.find("incompatible"), std::string::npos) << out;
}

}  // namespace
