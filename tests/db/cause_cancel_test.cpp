// What a failure to reach the database says in the user's words, and a statement cancelled from
// another thread (the wait window's button, a termination signal).
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "db/connection.h"
#include "temp_database.h"

namespace {

std::string causeOfOpening(const db::ConnectOptions& o) {
    db::Connection c;
    try {
        c.open(o);
    } catch (const std::exception& e) {
        return db::userCause(e, o.database);
    }
    ADD_FAILURE() << "abriu " << o.database;
    return {};
}

TEST(UserCause, NamesWhatWentWrongWithTheDatabaseFile) {
    TempDatabase tmp;
    {
        db::Connection c;
        c.create(tmp.options());
    }
    std::ifstream in(tmp.path(), std::ios::binary);
    const std::string inteiro((std::istreambuf_iterator<char>(in)), {});
    const std::string pasta = tmp.folder();
    std::ofstream(pasta + "/LIXO.FDB") << std::string(65536, 'x');  // whole pages, none of them a header
    std::ofstream(pasta + "/CORTADO.FDB", std::ios::binary) << inteiro.substr(0, 20000);

    struct Caso {
        std::string arquivo, causa;
    } casos[] = {
        {pasta + "/LIXO.FDB", pasta + "/LIXO.FDB não é um banco de dados Firebird"},
        {pasta + "/CORTADO.FDB", pasta + "/CORTADO.FDB não é um banco de dados Firebird (arquivo incompleto ou danificado)"},
        {pasta + "/NAO_HA.FDB", "o arquivo " + pasta + "/NAO_HA.FDB não existe"},
    };
    for (const Caso& c : casos) {
        db::ConnectOptions o;
        o.database = c.arquivo;
        EXPECT_EQ(causeOfOpening(o), c.causa);
    }
    db::ConnectOptions semBiblioteca = tmp.options();
    semBiblioteca.clientLibrary = "libnaoexiste.so.9";
    EXPECT_EQ(causeOfOpening(semBiblioteca),
              "a biblioteca cliente do Firebird \"libnaoexiste.so.9\" não foi carregada: arquivo não encontrado");
    // An engine error with nothing better to say keeps the engine's own words.
    EXPECT_EQ(db::userCause(db::DatabaseError("arithmetic exception", db::ErrorCategory::Other), ""),
              "arithmetic exception");
}

TEST(Cancel, FromAnotherThreadEndsTheRunningStatementAsACancellation) {
    TempDatabase tmp;
    db::Connection c;
    c.create(tmp.options());
    std::atomic<bool> fim{false};
    // Asked again and again until the statement ends: no guess about when it starts.
    std::thread pede([&] {
        while (!fim) {
            c.cancel();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    try {
        c.execute("EXECUTE BLOCK AS DECLARE I BIGINT = 0; BEGIN WHILE (I < 10000000000) DO I = I + 1; END");
        ADD_FAILURE() << "o comando não foi cancelado";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionLost) << e.what();
        EXPECT_EQ(db::userCause(e, tmp.path()), "a operação foi cancelada");
    }
    fim = true;
    pede.join();
    // The connection itself goes on.
    EXPECT_EQ(c.queryAll("SELECT 1 FROM RDB$DATABASE")[0][0].asInt(), 1);
}

}  // namespace
