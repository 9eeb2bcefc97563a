// saude-quadros as a real process: no display, a closed standard output, Ctrl+C, a server that stops answering.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "../server/processo_real.h"
#include "../server/servidor_proprio.h"

namespace fs = std::filesystem;

namespace {

class ProcessoQuadros : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char modelo[] = "/tmp/saude-proc-XXXXXX";
        // mkdtemp fills in the XXXXXX in place and returns the new folder's path; everything the
        // suite makes goes under it.
        pasta = ::mkdtemp(modelo);
        // The binary's own demo verb creates the database that every test reads through
        // demo/VELT.INI; a failure here aborts the suite.
        Processo demo({SAUDE_QUADROS_BIN, "demo", "--criar", pasta + "/demo"}, pasta);
        ASSERT_EQ(demo.espera(), 0) << demo.erros();
    }
    static void TearDownTestSuite() { fs::remove_all(pasta); }
    static std::string ini() { return pasta + "/demo/VELT.INI"; }
    static inline std::string pasta;
};

TEST_F(ProcessoQuadros, LinksNoWidgetsAndWritesEveryFormatWithoutADisplay) {
    // ldd lists what the loader brings in, PrintSupport's own needs included.
    FILE* ldd = ::popen(("ldd " + std::string(SAUDE_QUADROS_BIN)).c_str(), "r");
    ASSERT_NE(ldd, nullptr);
    std::string bibliotecas;
    char linha[512];
    while (std::fgets(linha, sizeof linha, ldd)) bibliotecas += linha;
    // A zero from pclose means ldd itself exited with status 0, so the captured list is complete.
    ASSERT_EQ(::pclose(ldd), 0) << bibliotecas;
    // The binary must link Qt Gui but neither Widgets nor PrintSupport, directly or through what
    // those libraries pull in.
    ASSERT_NE(bibliotecas.find("libQt6Gui"), std::string::npos) << bibliotecas;
    EXPECT_EQ(bibliotecas.find("libQt6Widgets"), std::string::npos) << bibliotecas;
    EXPECT_EQ(bibliotecas.find("libQt6PrintSupport"), std::string::npos) << bibliotecas;

    // Expected leading bytes for each format: the PDF header, the ZIP signature of XLSX, the UTF-8
    // byte order mark for CSV and an opening brace for JSON.
    const std::vector<std::pair<std::string, std::string>> formatos = {
        {"pdf", "%PDF"}, {"xlsx", "PK"}, {"csv", "\xEF\xBB\xBF"}, {"json", "{"}};
    for (const auto& [formato, inicio] : formatos) {
        const std::string saida = pasta + "/sem-tela." + formato;
        // env -u removes the display variables and any forced Qt platform, so every format has to
        // be written with no display available.
        Processo p({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                    SAUDE_QUADROS_BIN, "--ini", ini(), "quadro", "3", "--ate", "31/12/2019", "--formato", formato,
                    "--saida", saida},
                   pasta);
        ASSERT_EQ(p.espera(), 0) << formato << ": " << p.erros();
        std::ifstream in(saida, std::ios::binary);
        // Only as many bytes as the expected prefix are read and compared.
        std::string bytes(inicio.size(), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(bytes, inicio) << formato;
    }
}

TEST_F(ProcessoQuadros, HelpGoesToStandardOutputAndTheSettingsFileMayFollowTheVerb) {
    for (const char* pedido : {"--ajuda", "--help", "-h"}) {
        // Standard error is discarded, so the captured text is standard output alone and must
        // start with "Uso:".
        FILE* p = ::popen((std::string(SAUDE_QUADROS_BIN) + " " + pedido + " 2>/dev/null").c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string texto;
        char linha[512];
        while (std::fgets(linha, sizeof linha, p)) texto += linha;
        const int status = ::pclose(p);
        // pclose returns a wait status, which is decoded before the exit code is compared.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << pedido;
        EXPECT_EQ(texto.rfind("Uso:", 0), 0u) << pedido << ": " << texto;
    }
    const std::string saida = pasta + "/ini-depois.csv";
    // Here --ini comes after the verb and all of its arguments.
    Processo depois({SAUDE_QUADROS_BIN, "quadro", "1", "--ate", "31/12/2019", "--formato", "csv", "--saida", saida,
                     "--ini", ini()},
                    pasta);
    EXPECT_EQ(depois.espera(), 0) << depois.erros();
    EXPECT_TRUE(fs::exists(saida));
    // An --ini with no file after it is a usage error (status 2), and the message names the
    // option.
    Processo semArquivo({SAUDE_QUADROS_BIN, "quadro", "1", "--ate", "31/12/2019", "--ini"}, pasta);
    EXPECT_EQ(semArquivo.espera(), 2);
    EXPECT_NE(semArquivo.erros().find("--ini"), std::string::npos) << semArquivo.erros();
}

TEST_F(ProcessoQuadros, ClosedStandardOutputIsAnErrorAndNoEngineFileGetsTheOutput) {
    const std::string travas = pasta + "/travas";
    fs::create_directories(travas);
    // No --saida is given, so the figure's JSON goes to standard output; FIREBIRD_LOCK sends the
    // Firebird engine's lock files into the travas folder for inspection.
    Processo p({SAUDE_QUADROS_BIN, "--ini", ini(), "quadro", "1", "--ate", "31/03/2019"}, pasta, true,
               {"FIREBIRD_LOCK=" + travas});
    EXPECT_EQ(p.espera(), 1);
    EXPECT_NE(p.erros().find("saída padrão"), std::string::npos) << p.erros();
    EXPECT_EQ(p.erros().find('\r'), std::string::npos);  // line feeds only on a terminal
    ASSERT_FALSE(fs::is_empty(travas));                   // the engine did work there
    // No file the engine wrote may hold the JSON's "quadro" key, which would show the output
    // landed there.
    for (const auto& f : fs::recursive_directory_iterator(travas)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find("\"quadro\""), std::string::npos) << f.path();
    }
}

TEST_F(ProcessoQuadros, CtrlCEndsTheRunAsInterruptedAndLeavesNoFile) {
    // Nobody ever reads the FIFO, so the run cannot end by itself.
    const std::string fifo = pasta + "/ninguem-le";
    // Opening a FIFO for writing blocks until a reader appears, so the run stays alive until it is
    // signalled.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Processo p({SAUDE_QUADROS_BIN, "--ini", ini(), "quadro", "3", "--ate", "31/12/2019", "--saida", fifo}, pasta);
    p.esperaCliente();
    ::kill(p.pid, SIGINT);
    // 130 is 128 plus SIGINT's number 2, and the message must name the interruption, not a
    // connection failure.
    EXPECT_EQ(p.espera(), 130);
    EXPECT_NE(p.erros().find("Operação interrompida pelo usuário (Ctrl+C)."), std::string::npos) << p.erros();
    EXPECT_EQ(p.erros().find("FALHA DE CONEXÃO"), std::string::npos) << p.erros();
    fs::remove(fifo);
}

TEST_F(ProcessoQuadros, PausedServerUnderATimeLimitIsAConnectionFailureThatSaysWhy) {
    ServidorProprio srv(2);
    SERVIDOR_PROPRIO_OU_PULA(srv);
    fs::create_directories(srv.pasta() + "/ARQ2019");
    // The demo database is copied into the folder the server serves, under the same ARQ2019
    // layout.
    fs::copy_file(pasta + "/demo/ARQ2019/VELT2019.FDB", srv.pasta() + "/ARQ2019/VELT2019.FDB");
    const std::string iniServidor = pasta + "/servidor.ini";
    // The settings file points the program at the server's folder and port instead of a local
    // file.
    std::ofstream(iniServidor) << "[VELT]\nAno=2019\nCaminho_Base_Dados=" << srv.pasta()
                               << "/\nServidor=localhost/" << srv.porta() << "\nSO_Servidor=LINUX\n";
    {
        // A run before the pause must succeed, so a later failure can only come from the pause;
        // the braces end this Processo before pausing.
        Processo ok({SAUDE_QUADROS_BIN, "--ini", iniServidor, "quadro", "1", "--ate", "31/03/2019", "--saida",
                     pasta + "/q1.json"},
                    pasta);
        ASSERT_EQ(ok.espera(), 0) << ok.erros();
    }
    srv.pausa();
    // Quadro 5 reads Quadro 1 on a second connection beside its own: both give up.
    for (const char* quadro : {"1", "5"}) {
        SCOPED_TRACE(std::string("quadro ") + quadro);
        // With a 2-second limit against the paused server, each run must end with status 1 and a
        // detail naming the host and port.
        Processo p({SAUDE_QUADROS_BIN, "--tempo-limite", "2", "--ini", iniServidor, "quadro", quadro, "--ate",
                    "31/03/2019"},
                   pasta);
        EXPECT_EQ(p.espera(), 1);
        EXPECT_NE(p.erros().find("Detalhe: servidor não responde em localhost:" + std::to_string(srv.porta())),
                  std::string::npos)
            << p.erros();
    }
}

}  // namespace
