/*
 * Tests Tdm, the data module built from a settings file: it reads the year and database folder
 * from the [VELT] section, opens ARQ<ano>/VELT<ano>.FDB and exposes the client dataset, a
 * general-purpose dataset and a statement runner. Instalacao builds each installation in a
 * temporary folder, writing the settings file and creating a year's database with one CADCLI row
 * whose MEXER value drives AnoMaiorQue2017. Constructing a Tdm makes it current, and after it is
 * destroyed, or its construction fails, exists() is false. A cancel reaches the module's
 * connection and its auxiliary ones until retomaOperacoes is called.
 */
#include "data/base_dados.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>

#include <gtest/gtest.h>

#include "data/funcoes.h"
#include "data/ini.h"
#include "db/connection.h"
#include "demo/schema.h"
#include "pasta_temp.h"

using data::Tdm;

namespace {

// An installation in a temporary folder: Velt.ini and the year's database under ARQ<ano>/.
struct Instalacao {
    PastaTemp t;
    // Members are initialised in declaration order, so t is created before ini builds its path
    // from it.
    std::string ini = t / "Velt.ini";
    explicit Instalacao(const std::string& ano = "2019", const std::string& mexer = "2019") {
        // The settings are written with CRLF line endings, which the reader must accept.
        escreve(ini, "[VELT]\r\nAno=" + ano + "\r\nCaminho_Base_Dados=" + t.barra() + "\r\n");
        criaBase(ano, mexer);
    }
    // For ano "2019" this is the folder followed by ARQ2019/VELT2019.FDB, the path databasePath()
    // is expected to return.
    std::string base(const std::string& ano) const { return t.barra() + "ARQ" + ano + "/VELT" + ano + ".FDB"; }
    void criaBase(const std::string& ano, const std::string& mexer) {
        std::filesystem::create_directories(t.barra() + "ARQ" + ano);
        demo::criaBaseVazia(base(ano));
        db::Connection c;
        db::ConnectOptions o;
        o.database = base(ano);
        c.open(o);
        // The row's MEXER takes the constructor's mexer argument. VIEM 7 and MVM 2.5 are read back
        // by the first test, and DTMOE is left null.
        c.execute("INSERT INTO CADCLI (CGC, CLNT1, ENDERE, MEXER, VIEM, MVM) VALUES (?, ?, ?, ?, ?, ?)",
                  {"12.345.678/0001-90", "PREFEITURA MUNICIPAL DE AÇAÍ", "RUA A, 1", mexer, 7, 2.5});
    }
    // Opens a separate connection to change a year's database outside the Tdm, for example its
    // schema before the module opens it.
    void executa(const std::string& ano, const std::string& sql) {
        db::Connection c;
        db::ConnectOptions o;
        o.database = base(ano);
        c.open(o);
        c.execute(sql);
    }
};

}  // namespace

TEST(Tdm, ConnectsToTheYearsDatabaseFromTheSettingsFile) {
    Instalacao inst;
    Tdm dm(inst.ini);
    EXPECT_TRUE(Tdm::exists());
    EXPECT_EQ(&Tdm::current(), &dm);
    EXPECT_EQ(data::ArquivoIniAtual(), inst.ini);
    EXPECT_EQ(dm.databasePath(), inst.base("2019"));
    EXPECT_TRUE(dm.Conexao.isOpen());
    EXPECT_EQ(dm.getVELT_Empresa(), "");

    EXPECT_EQ(dm.cliente("CLNT1"), "PREFEITURA MUNICIPAL DE AÇAÍ");
    EXPECT_TRUE(dm.clienteAberto());
    EXPECT_EQ(dm.cdsCliente.at(0, "VIEM").asInt(), 7);
    EXPECT_EQ(dm.cdsCliente.at(0, "MVM").asDouble(), 2.5);
    EXPECT_TRUE(dm.cdsCliente.at(0, "DTMOE").isNull());
    // Reading the client leaves no pending changes in the dataset.
    EXPECT_TRUE(dm.cdsCliente.changes().empty());
}

TEST(Tdm, FiscalYearSwitch) {
    // MEXER "2017" gives false, while "2018" and "2019" give true, so the year must be strictly
    // greater than 2017.
    for (auto [mexer, esperado] : {std::pair{"2017", false}, {"2018", true}, {"2019", true}}) {
        Instalacao inst("2019", mexer);
        Tdm dm(inst.ini);
        EXPECT_EQ(data::AnoMaiorQue2017(), esperado) << mexer;
    }
    // A MEXER that is not an integer, the empty string included, raises ConversionError quoting
    // the value between single quotes.
    for (const char* mexer : {"20X9", ""}) {
        Instalacao inst("2019", mexer);
        Tdm dm(inst.ini);
        try {
            data::AnoMaiorQue2017();
            FAIL() << mexer;
        } catch (const db::ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(mexer) + "' is not a valid integer value");
        }
    }
    // Every Tdm of the loops has been destroyed by now, so none is current and current() throws
    // logic_error.
    EXPECT_FALSE(Tdm::exists());
    EXPECT_THROW(Tdm::current(), std::logic_error);
}

// Declared columns are checked when the dataset opens. The missing MEXER is reported first, and
// once it is added back, the changed type of VIEM is. The failed open leaves the client closed.
TEST(Tdm, MissingOrChangedDeclaredColumnIsADatasetError) {
    Instalacao inst;
    inst.executa("2019", "ALTER TABLE CADCLI DROP MEXER");
    inst.executa("2019", "ALTER TABLE CADCLI ALTER VIEM TYPE VARCHAR(10)");
    Tdm dm(inst.ini);
    try {
        dm.abreCliente();
        FAIL();
    } catch (const db::DatasetError& e) {
        EXPECT_STREQ(e.what(), "cdsCliente: Field 'MEXER' not found");
    }
    EXPECT_FALSE(dm.clienteAberto());
    inst.executa("2019", "ALTER TABLE CADCLI ADD MEXER VARCHAR(4)");
    try {
        dm.abreCliente();
        FAIL();
    } catch (const db::DatasetError& e) {
        EXPECT_STREQ(e.what(), "cdsCliente: Field 'VIEM' is not of the expected type");
    }
}

TEST(Tdm, DatabaseNotFound) {
    struct Caso {
        const char* nome;
        std::string ini;
    };
    PastaTemp t;
    // Each case must end in the same user-facing message, a non-empty detail and no current Tdm.
    // The empty file leaves every key at its default.
    const Caso casos[] = {
        {"year folder missing", "[VELT]\nAno=2019\nCaminho_Base_Dados=" + t.barra() + "\n"},
        {"no keys at all (VELT2005.FDB in ARQ/)", ""},
        {"client library that cannot be loaded",
         "[VELT]\nAno=2019\nDLL=libnao_existe.so\nCaminho_Base_Dados=" + t.barra() + "\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escreve(t / "Velt.ini", c.ini);
        try {
            Tdm dm(t / "Velt.ini");
            FAIL();
        } catch (const data::DatabaseNotFound& e) {
            EXPECT_STREQ(e.what(), "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
            EXPECT_FALSE(e.detalhe().empty());
        }
        EXPECT_FALSE(Tdm::exists());
    }
    // A missing settings file is an IniError naming the file, not a DatabaseNotFound.
    try {
        Tdm dm(t / "nao_existe.ini");
        FAIL();
    } catch (const data::IniError& e) {
        EXPECT_NE(std::string(e.what()).find("nao_existe.ini"), std::string::npos);
    }
}

TEST(Tdm, ClientLibraryNamesOfTheSettingsFile) {
    // The DLL value reaches the connection's options unchanged, whatever its case or platform
    // naming.
    for (const char* dll : {"fbclient.dll", "FBCLIENT.DLL", "libfbclient.so.2"}) {
        Instalacao inst;
        escreve(inst.ini, le(inst.ini) + "DLL=" + dll + "\r\n");
        Tdm dm(inst.ini);
        EXPECT_EQ(dm.Conexao.options().clientLibrary, dll);
    }
}

TEST(Tdm, GeneralPurposeTableAndRunner) {
    Instalacao inst;
    Tdm dm(inst.ini);
    // Decimal{150050, -2} is 1500.50, and with the 20 inserted next the sum is 1520.50. The runner
    // returns the affected row count, here 1.
    EXPECT_EQ(dm.qrAtualizaExecuta("INSERT INTO RECTAB (CODRE, NOMRE, PREVISAO) VALUES (?, ?, ?)",
                                   {"1112.50.01", "IPTU", db::Decimal{150050, -2}}),
              1);
    dm.qrAtualizaExecuta("INSERT INTO RECTAB (CODRE, NOMRE, PREVISAO) VALUES ('1112.50.02', 'ITBI', 20)");
    dm.abreClasse("SELECT SUM(PREVISAO), SUM(PREVISAO), COUNT(*) AS N FROM RECTAB");
    ASSERT_EQ(dm.cdsClasse.size(), 1u);
    // Repeated column names are made unique: the second SUM becomes SUM_1.
    EXPECT_EQ(dm.cdsClasse.fields()[0].name, "SUM");
    EXPECT_EQ(dm.cdsClasse.fields()[1].name, "SUM_1");
    EXPECT_DOUBLE_EQ(dm.cdsClasse.at(0, "SUM_1").asDouble(), 1520.50);
    EXPECT_EQ(dm.cdsClasse.at(0, "N").asInt(), 2);

    dm.abreClasse("SELECT CODRE FROM RECTAB ORDER BY CODRE");  // another shape replaces the fields
    ASSERT_EQ(dm.cdsClasse.fields().size(), 1u);
    EXPECT_EQ(dm.cdsClasse.at(1, "CODRE").asString(), "1112.50.02");
    EXPECT_THROW(dm.abreClasse("SELECT * FROM NAO_EXISTE"), db::DatabaseError);

    // The logo dataset has two fields and no rows in a fresh database.
    dm.abreLogo();
    EXPECT_EQ(dm.cdsLogo.fields().size(), 2u);
    EXPECT_TRUE(dm.cdsLogo.isEmpty());
}

// A reading beside the module's own runs on an auxiliary connection; the module's "Cancelar" stops
// its statement too (here one waiting for another user's lock), and a gone one is no longer reached.
TEST(Tdm, CancelReachesTheAuxiliaryConnections) {
    Instalacao inst;
    Tdm dm(inst.ini);
    dm.qrAtualizaExecuta("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.50.01', 'IPTU')");
    db::Connection outro;
    outro.open(dm.Conexao.options());
    auto trava = std::make_unique<db::Transaction>(outro);
    // The other connection's uncommitted update holds the row lock, so the auxiliary update below
    // waits on it until it is cancelled.
    trava->execute("UPDATE RECTAB SET NOMRE = 'ITBI'");

    // Held in an optional so it can be destroyed before a new auxiliary connection is checked.
    std::optional<data::ConexaoAuxiliar> auxiliar(std::in_place);
    auto leitura = std::async(std::launch::async, [&] { auxiliar->conexao().execute("UPDATE RECTAB SET NOMRE = 'ISS'"); });
    // Asked again until the statement ends (the first request may come before it starts). Should it
    // never be reached, the lock goes after a minute and the statement succeeds, failing below.
    for (int vez = 0; leitura.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++vez) {
        dm.cancelaOperacao();
        if (vez == 1200) trava.reset();
    }
    try {
        // get() rethrows the statement's exception from the async thread.
        leitura.get();
        FAIL() << "the auxiliary connection's statement was not cancelled";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionLost) << e.what();
    }
    auxiliar.reset();
    trava.reset();
    // Until the operation is over, a statement started after the cancel fails as well, on the module's
    // connection and on an auxiliary one opened after it: a "Cancelar" pressed between two statements
    // is not lost.
    auto cancelada = [](db::Connection& c) {
        try {
            c.queryAll("SELECT NOMRE FROM RECTAB");
            return false;
        } catch (const db::DatabaseError& e) {
            return e.category() == db::ErrorCategory::ConnectionLost && e.has(335544794L);  // isc_cancelled
        }
    };
    EXPECT_TRUE(cancelada(dm.Conexao));
    {
        data::ConexaoAuxiliar depois;
        EXPECT_TRUE(cancelada(depois.conexao()));
        // Ends the cancelled state, so the same auxiliary connection runs statements again.
        dm.retomaOperacoes();
        EXPECT_FALSE(cancelada(depois.conexao()));
    }
    // The row still holds the value first inserted, so neither blocked update took effect.
    EXPECT_EQ(dm.Conexao.queryAll("SELECT NOMRE FROM RECTAB").at(0).at(0).asString(), "IPTU");
}

// reconectar reads Ano again and moves to the 2020 database. The client dataset is closed so that
// cliente then shows the new database's row, whose MEXER is 2020.
TEST(Tdm, ReconnectRereadsTheSettings) {
    Instalacao inst;
    Tdm dm(inst.ini);
    inst.criaBase("2020", "2020");
    data::IniFile(inst.ini).writeString("VELT", "Ano", "2020");
    dm.reconectar();
    EXPECT_EQ(dm.databasePath(), inst.base("2020"));
    dm.fechaCliente();
    EXPECT_EQ(dm.cliente("MEXER"), "2020");
}

// Through the private server that test.sh starts on loopback.
TEST(Tdm, ServerPathFromTheSettingsFile) {
    const char* porta = std::getenv("SAUDE_FB_SERVER_PORT");
    // Runs only when both variables describing the test server are set.
    if (!porta || !std::getenv("SAUDE_FB_SERVER_DIR")) GTEST_SKIP() << "servidor de teste não iniciado (use ./test.sh)";
    PastaTemp t;
    const std::string servidor = std::string("localhost/") + porta;
    std::filesystem::create_directories(t.barra() + "ARQ2019");
    {
        db::Connection c;
        db::ConnectOptions o;
        o.database = servidor + ":" + t.barra() + "ARQ2019/VELT2019.FDB";
        c.create(o);
        demo::criaEsquema(c);
        c.execute("INSERT INTO CADCLI (CGC, MEXER) VALUES ('1', '2019')");
    }
    escreve(t / "Velt.ini", "[VELT]\nAno=2019\nServidor=" + servidor + "\nSO_Servidor=LINUX\nCaminho_Base_Dados=" +
                                t.barra() + "\n");
    Tdm dm(t / "Velt.ini");
    // A server database path is host/port, a colon, then the folder. With SO_Servidor exactly
    // LINUX, the forward slashes are kept.
    EXPECT_EQ(dm.databasePath(), servidor + ":" + t.barra() + "ARQ2019/VELT2019.FDB");
    EXPECT_TRUE(data::AnoMaiorQue2017());

    // Windows-style separator for a server that is not exactly "LINUX": that path does not exist.
    escreve(t / "Velt.ini", "[VELT]\nAno=2019\nServidor=" + servidor + "\nSO_Servidor=Linux\nCaminho_Base_Dados=" +
                                t.barra() + "\n");
    EXPECT_THROW(dm.reconectar(), data::DatabaseNotFound);
}
