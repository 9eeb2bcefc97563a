// Through a real server on loopback: started by test.sh (tests/server/firebird-server.sh), which exports
// SAUDE_FB_SERVER_DIR and SAUDE_FB_SERVER_PORT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "db/connection.h"
#include "temp_database.h"

namespace {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("SAUDE_FB_SERVER_DIR");
        const char* port = std::getenv("SAUDE_FB_SERVER_PORT");
        if (!dir || !port) GTEST_SKIP() << "servidor de teste não iniciado (use ./test.sh)";
        serverDir = dir;
        prefix = std::string("localhost/") + port + ":";
    }
    void server(const std::string& verb) {
        std::string cmd = std::string(SAUDE_SOURCE_DIR) + "/tests/server/firebird-server.sh " + verb + " " + serverDir;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    std::string serverDir, prefix;
    TempDatabase tmp;
};

TEST_F(ServerTest, ConnectsThroughHostAndPortAndRefusesAWrongPassword) {
    db::Connection c;
    c.create(tmp.options(prefix));
    c.execute("CREATE TABLE T (NOME VARCHAR(20))");
    c.execute("INSERT INTO T VALUES (?)", {"Ação"});
    EXPECT_EQ(c.queryAll("SELECT NOME FROM T")[0][0].asString(), "Ação");
    c.close();

    db::ConnectOptions bad = tmp.options(prefix);
    bad.password = "errada";
    db::Connection d;
    try {
        d.open(bad);
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("password"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(d.isOpen());
}

TEST_F(ServerTest, ServerStoppedUnderAnOpenConnectionIsALostConnectionAndReopens) {
    db::Connection c;
    c.create(tmp.options(prefix));
    c.execute("CREATE TABLE T (ID INTEGER)");
    db::Transaction live(c);  // an object of the attachment that dies with it
    server("stop");
    try {
        c.queryAll("SELECT COUNT(*) FROM T");
        ADD_FAILURE() << "consulta sem servidor não falhou";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionLost) << e.what();
    }
    // Reconnecting while the server is still down fails the same way, then works once it is back.
    c.close();
    try {
        c.open(tmp.options(prefix));
        ADD_FAILURE();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionLost) << e.what();
    }
    server("relaunch");
    c.open(tmp.options(prefix));
    EXPECT_EQ(c.queryAll("SELECT COUNT(*) FROM T")[0][0].asInt(), 0);
}

}  // namespace
