// Through a real server on loopback: started by test.sh (tests/server/firebird-server.sh), which exports
// SAUDE_FB_SERVER_DIR and SAUDE_FB_SERVER_PORT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "db/connection.h"
#include "temp_database.h"
#include "../server/servidor_proprio.h"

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

// A server stopped, relaunched or paused is one of the test's own, never the shared one.
TEST(OwnServer, ServerStoppedUnderAnOpenConnectionIsALostConnectionAndReopens) {
    ServidorProprio srv(0);
    SERVIDOR_PROPRIO_OU_PULA(srv);
    TempDatabase tmp;
    db::Connection c;
    c.create(tmp.options(srv.prefixo()));
    c.execute("CREATE TABLE T (ID INTEGER)");
    db::Transaction live(c);  // an object of the attachment that dies with it
    srv.para();
    try {
        c.queryAll("SELECT COUNT(*) FROM T");
        ADD_FAILURE() << "consulta sem servidor não falhou";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionLost) << e.what();
    }
    // Reconnecting while the server is still down fails the same way, then works once it is back.
    c.close();
    try {
        c.open(tmp.options(srv.prefixo()));
        ADD_FAILURE();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionLost) << e.what();
        EXPECT_EQ(db::userCause(e, tmp.options(srv.prefixo()).database),
                  "servidor não responde em localhost:" + std::to_string(srv.porta()));
    }
    srv.relanca();
    c.open(tmp.options(srv.prefixo()));
    EXPECT_EQ(c.queryAll("SELECT COUNT(*) FROM T")[0][0].asInt(), 0);
}

// A server that stops answering (paused, not dead): the attach gives up after its timeout, and a
// statement after the time limit, first asking the server to cancel, then dropping the connection.
TEST(OwnServer, PausedServerGivesUpTheAttachAndTheStatement) {
    ServidorProprio srv(1);
    SERVIDOR_PROPRIO_OU_PULA(srv);
    TempDatabase tmp;
    db::ConnectOptions o = tmp.options(srv.prefixo());
    o.connectTimeoutSeconds = 1;
    o.statementTimeoutSeconds = 1;
    {
        db::Connection c;
        c.create(o);
        c.execute("CREATE TABLE T (ID INTEGER)");
    }
    db::Connection c;
    c.open(o);
    srv.pausa();
    try {
        c.queryAll("SELECT COUNT(*) FROM T");
        ADD_FAILURE() << "consulta com o servidor parado não falhou";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionLost) << e.what();
        EXPECT_EQ(e.timeLimit(), 1);
        EXPECT_EQ(db::userCause(e, o.database), "a operação passou do tempo limite de 1 segundos: servidor não "
                                                "responde em localhost:" + std::to_string(srv.porta()));
    }
    c.close();

    db::Connection d;
    try {
        d.open(o);
        ADD_FAILURE() << "conectou a um servidor parado";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionLost) << e.what();
        EXPECT_EQ(db::userCause(e, o.database), "servidor não responde em localhost:" + std::to_string(srv.porta()));
    }
    EXPECT_FALSE(d.isOpen());
    srv.retoma();
    d.open(o);
    EXPECT_EQ(d.queryAll("SELECT COUNT(*) FROM T")[0][0].asInt(), 0);
}

TEST_F(ServerTest, WrongPasswordSaysSo) {
    db::Connection c;
    c.create(tmp.options(prefix));
    c.close();
    db::ConnectOptions bad = tmp.options(prefix);
    bad.password = "errada";
    try {
        c.open(bad);
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(db::userCause(e, bad.database).rfind("senha incorreta", 0), 0u) << db::userCause(e, bad.database);
    }
}

}  // namespace
