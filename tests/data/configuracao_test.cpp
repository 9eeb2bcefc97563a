/*
 * Tests the functions that locate settings and databases. They cover the installation subfolder
 * name taken from the program folder and the per-user settings folder. They also cover PastaIni's
 * choice between the program folder and a per-user copy, lookup of the settings file whatever its
 * case, and CaminhoBase's assembly of a database path from server, server system, base folder and
 * year. The path separator is passed in, so Windows paths are tested on any system.
 */
#include "data/configuracao.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "pasta_temp.h"

using namespace data;

TEST(Configuracao, InstallationSubfolderFromWindowsPaths) {
    // The result is the folder above the last one, with blanks replaced by underscores. With a
    // single folder under the drive, the drive itself is returned.
    EXPECT_EQ(subpastaInstalacao("D:\\Apps\\Prefeitura A\\Saude\\", '\\'), "Prefeitura_A");
    EXPECT_EQ(subpastaInstalacao("D:\\Saude\\", '\\'), "D:");
    EXPECT_EQ(subpastaInstalacao("D:\\", '\\'), "");  // program in a drive's root
    EXPECT_EQ(subpastaInstalacao("/opt/Prefeitura B/saude/", '/'), "Prefeitura_B");
}

TEST(Configuracao, PerUserFolder) {
    const std::string prog = "D:\\Apps\\Prefeitura A\\Saude\\";
    const std::string app = "C:\\Users\\ana\\AppData\\Roaming";
    // The domain matches ignoring case and trailing blanks, and only then is the installation
    // subfolder inserted. A blank appData gives an empty result.
    EXPECT_EQ(pastaPorUsuario(app, "dodazizode ", prog, '\\'), app + "\\Kastrupp\\Prefeitura_A\\VELT_8\\");
    EXPECT_EQ(pastaPorUsuario(app, "OUTRODOMINIO", prog, '\\'), app + "\\Kastrupp\\VELT_8\\");
    EXPECT_EQ(pastaPorUsuario(app, "DODAZIZODE", "D:\\", '\\'), app + "\\Kastrupp\\VELT_8\\");
    EXPECT_EQ(pastaPorUsuario("/home/ana/.config", "", "/opt/saude/", '/'), "/home/ana/.config/Kastrupp/VELT_8/");
    EXPECT_EQ(pastaPorUsuario("  ", "", prog, '\\'), "");
}

struct PastaIniTest : ::testing::Test {
    PastaTemp t;
    Ambiente amb;
    // The program folder and appData are set, and the third field is left empty.
    void SetUp() override { amb = {t.barra() + "prog/", t / "appdata", ""}; }
    std::string copia() const { return t.barra() + "appdata/Kastrupp/VELT_8/"; }
    void instala(const std::string& terminal) {
        escreve(amb.pastaPrograma + "VELT.INI", "[VELT]\nTERMINAL_SERVICES=" + terminal + "\nAno=2019\n");
    }
};

TEST_F(PastaIniTest, TerminalModeOnlyWithUpperCaseS) {
    // Only S, blanks around it allowed, turns on terminal mode. Any other value keeps the program
    // folder and makes no per-user copy.
    for (const char* v : {"s", "N", "", "SIM"}) {
        instala(v);
        EXPECT_EQ(PastaIni("VELT.INI", false, amb), amb.pastaPrograma) << v;
        EXPECT_FALSE(std::filesystem::exists(copia())) << v;
    }
}

TEST_F(PastaIniTest, FirstUseCopiesTheFileAndLaterUsesKeepTheCopy) {
    instala("  S  ");
    EXPECT_EQ(PastaIni("VELT.INI", false, amb), copia());
    EXPECT_EQ(le(copia() + "VELT.INI"), le(amb.pastaPrograma + "VELT.INI"));
    EXPECT_EQ(ArquivoIni(amb), copia() + "VELT.INI");  // found whatever the case of its name

    escreve(copia() + "VELT.INI", "[VELT]\nAno=2020\n");
    instala("S");  // the installation's file changes
    EXPECT_EQ(PastaIni("VELT.INI", false, amb), copia());
    EXPECT_EQ(le(copia() + "VELT.INI"), "[VELT]\nAno=2020\n");
    EXPECT_EQ(PastaIni("VELT.INI", true, amb), copia());  // forced copy never overwrites
    EXPECT_EQ(le(copia() + "VELT.INI"), "[VELT]\nAno=2020\n");
}

TEST_F(PastaIniTest, FallsBackToProgramFolder) {
    instala("S");
    amb.appData = "";
    EXPECT_EQ(PastaIni("VELT.INI", false, amb), amb.pastaPrograma);
    // A per-user folder that cannot be created.
    escreve(t / "arquivo", "x");
    // appData is a plain file here, so the per-user folder cannot be created beneath it.
    amb.appData = t / "arquivo";
    EXPECT_EQ(PastaIni("VELT.INI", false, amb), amb.pastaPrograma);
}

TEST(Configuracao, SettingsFileFoundWhateverItsCase) {
    for (const char* nome : {"VELT.INI", "Velt.ini", "velt.ini"}) {
        PastaTemp t;
        escreve(t / nome, "[VELT]\nAno=2019\n");
        Ambiente amb{t.barra(), "", ""};
        EXPECT_EQ(ArquivoIni(amb), t / nome);
    }
}

TEST(Configuracao, CaminhoBaseRules) {
    struct Caso {
        LocalBase l;
        std::string esperado;
    };
    // With a server the path is server:folder. The separator after ARQ<ano> is "/" only when the
    // server system is exactly LINUX, and a backslash otherwise. Without a server, this system's
    // separator is used, and an empty year gives plain ARQ.
    const Caso casos[] = {
        {{"srv01/3050", "WINDOWS", "D:\\Dados\\VELT_8\\CIDADES\\A\\", "2019"},
         "srv01/3050:D:\\Dados\\VELT_8\\CIDADES\\A\\ARQ2019\\"},
        {{"srv01", "LINUX", "/dados/velt/", "2019"}, "srv01:/dados/velt/ARQ2019/"},
        {{"srv01", "Linux", "/dados/velt/", "2019"}, "srv01:/dados/velt/ARQ2019\\"},
        {{"", "LINUX", "/dados/velt/", "2019"}, "/dados/velt/ARQ2019/"},  // local: this system's separator
        {{"", "WINDOWS", "/dados/velt/", ""}, "/dados/velt/ARQ/"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CaminhoBase("B", c.l, '/'), c.esperado);
    // An unknown first argument such as X throws invalid_argument.
    EXPECT_THROW(CaminhoBase("X", casos[0].l, '/'), std::invalid_argument);
}

TEST(Configuracao, CaminhoBaseReadsTheSettingsFile) {
    PastaTemp t;
    escreve(t / "Velt.ini", "[VELT]\r\nServidor=srv01/3050\r\nCaminho_Base_Dados=D:\\Dados\\A\\\r\nAno=2019\r\n");
    EXPECT_EQ(CaminhoBase("B", t / "Velt.ini"), "srv01/3050:D:\\Dados\\A\\ARQ2019\\");
    EXPECT_EQ(CaminhoBase("B", t / "falta.ini"), "ARQ/");  // every key at its default
}
