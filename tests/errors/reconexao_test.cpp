/*
 * Runs the reconnect path end to end. A data::Tdm opens an empty year database found through a
 * settings file, and another attachment then ends its connection. traduz must turn the next
 * failure into a message flagged for reconnection, and aplicaReconexao must make the data module
 * usable again.
 */
#include "errors/reconexao.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "data/base_dados.h"
#include "demo/schema.h"

using namespace errors;

namespace {

// The year's database and its settings file in a temporary folder.
struct Instalacao {
    std::string pasta, ini;
    Instalacao() {
        char modelo[] = "/tmp/saude-reconexao-XXXXXX";
        pasta = mkdtemp(modelo);
        std::filesystem::create_directories(pasta + "/ARQ2019");
        demo::criaBaseVazia(pasta + "/ARQ2019/VELT2019.FDB");
        ini = pasta + "/Velt.ini";
        // The settings name the year and the folder that holds ARQ2019/VELT2019.FDB, and Tdm opens
        // the database from inst.ini alone.
        std::ofstream(ini) << "[VELT]\nAno=2019\nCaminho_Base_Dados=" << pasta << "/\n";
    }
    ~Instalacao() { std::filesystem::remove_all(pasta); }
};

}  // namespace

TEST(Reconexao, LostConnectionIsShownAndRepaired) {
    Instalacao inst;
    data::Tdm dm(inst.ini);
    dm.abreClasse("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
    const int64_t id = dm.cdsClasse.at(0, "ID").asInt();

    // Another attachment ends this one, as a server shutdown or a dropped network would.
    {
        db::Connection admin;
        db::ConnectOptions o;
        o.database = dm.databasePath();
        admin.open(o);
        // Deleting this row from MON$ATTACHMENTS ends that attachment on the engine side. The
        // admin connection closes at the end of the block.
        admin.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {id});
    }
    Mensagem m;
    try {
        dm.abreClasse("SELECT 1 AS X FROM RDB$DATABASE");
        FAIL() << "the ended attachment still answers";
    } catch (const std::exception& e) {
        m = traduz(e);
    }
    EXPECT_TRUE(m.reconecta);
    EXPECT_EQ(m.texto.rfind("FALHA DE CONEXÃO. TENTE NOVAMENTE!!", 0), 0u) << m.texto;
    EXPECT_NE(m.texto.find("\rDetalhe: a conexão com a base de dados foi encerrada"), std::string::npos) << m.texto;

    // Returns true once the connection is repaired. A message without the reconnect flag makes it
    // return false.
    EXPECT_TRUE(aplicaReconexao(m));
    dm.abreClasse("SELECT 1 AS X FROM RDB$DATABASE");
    EXPECT_EQ(dm.cdsClasse.at(0, "X").asInt(), 1);

    EXPECT_FALSE(aplicaReconexao(traduz(TipoErro::Outro, "lock conflict")));
}

TEST(Reconexao, NothingToRepairWithoutTheConnectionModule) {
    // No data module is created in this test, so even a message flagged for reconnection gives
    // false.
    EXPECT_FALSE(aplicaReconexao(traduz(db::DatabaseError("connection shutdown", db::ErrorCategory::ConnectionLost))));
}
