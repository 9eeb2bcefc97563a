/*
 * Tests IniFile, which reads INI settings with sections and keys matched regardless of case, and
 * writes single keys back. When reading, the first section of a name wins, comment lines are
 * skipped, blanks around a value are dropped unless it is quoted, and a missing file yields the
 * defaults. An unreadable file throws IniError naming the path. Writing changes only the target
 * key's line, keeps line endings and a byte order mark, and leaves no other file in the folder.
 */
#include "data/ini.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "pasta_temp.h"

using data::IniFile;

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
    PastaTemp t;
    escreve(t / "Velt.ini",
            "; comment line\r\n[velt]\r\nAno = 2019 \r\nDLL=\r\n;Servidor=old\r\n[VELT]\r\nAno=1999\r\n"
            "[EnsinoTavrex]\r\nquadro2=C\r\nCaminho=\" D:\\Dados\\ \"\r\n");
    IniFile ini(t / "Velt.ini");
    EXPECT_EQ(ini.readString("VELT", "ano"), "2019");  // first section of the name wins
    EXPECT_EQ(ini.readString("VELT", "ANO"), "2019");
    EXPECT_EQ(ini.readString("VELT", "DLL", "x"), "");  // present but empty is not the default
    EXPECT_EQ(ini.readString("VELT", "Servidor", "def"), "def");  // commented out
    EXPECT_EQ(ini.readString("ENSINOTAVREX", "QUADRO2"), "C");
    EXPECT_EQ(ini.readString("ENSINOTAVREX", "Caminho"), " D:\\Dados\\ ");  // quotes keep the blanks
    EXPECT_EQ(ini.readString("OUTRA", "QUADRO2", "O"), "O");
}

TEST(IniFile, MissingFileReadsDefaults) {
    PastaTemp t;
    IniFile ini(t / "nao_existe.ini");
    EXPECT_FALSE(ini.existe());
    EXPECT_EQ(ini.readString("VELT", "Ano", "2005"), "2005");
}

TEST(IniFile, UnreadableFileIsAClearError) {
    PastaTemp t;
    // A folder with the settings file's name cannot be read as a file.
    std::filesystem::create_directory(t / "Velt.ini");
    try {
        IniFile ini(t / "Velt.ini");
        FAIL() << "no error";
    } catch (const data::IniError& e) {
        EXPECT_NE(std::string(e.what()).find(t / "Velt.ini"), std::string::npos);
    }
}

TEST(IniFile, WritingAKeyKeepsEveryOtherLineByteForByte) {
    struct Caso {
        const char* nome;
        std::string antes, depois;
    };
    // An existing key keeps the text before its value and only the value is replaced. A new key
    // goes after the section's last non-blank line. A missing section is appended using the file's
    // line ending, or CRLF for a new file.
    const Caso casos[] = {
        {"replaces in place, CRLF kept",
         "; installation\r\n[VELT]\r\nAno=2019\r\n\r\n[ENSINOTAVREX]\r\nQuadro2 = O\r\n[X]\r\nA=1\r\n",
         "; installation\r\n[VELT]\r\nAno=2019\r\n\r\n[ENSINOTAVREX]\r\nQuadro2 =C\r\n[X]\r\nA=1\r\n"},
        {"adds the key at the end of its section, before blank lines",
         "[ENSINOTAVREX]\nOUTRA=1\n\n[VELT]\nAno=2019\n",
         "[ENSINOTAVREX]\nOUTRA=1\nQUADRO2=C\n\n[VELT]\nAno=2019\n"},
        {"adds the section at the end, file without final line ending",
         "[VELT]\r\nAno=2019", "[VELT]\r\nAno=2019\r\n[ENSINOTAVREX]\r\nQUADRO2=C\r\n"},
        {"new file", "", "[ENSINOTAVREX]\r\nQUADRO2=C\r\n"},
        {"a byte order mark is no part of the first line, and stays",
         "\xEF\xBB\xBF[ENSINOTAVREX]\r\nQUADRO2=O\r\n", "\xEF\xBB\xBF[ENSINOTAVREX]\r\nQUADRO2=C\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemp t;
        if (!c.antes.empty()) escreve(t / "Velt.ini", c.antes);
        IniFile ini(t / "Velt.ini");
        ini.writeString("ENSINOTAVREX", "QUADRO2", "C");
        EXPECT_EQ(le(t / "Velt.ini"), c.depois);
        // Read back through a fresh IniFile with lower-case names, which must still find the
        // written key.
        EXPECT_EQ(IniFile(t / "Velt.ini").readString("ensinotavrex", "quadro2"), "C");
        // Nothing but the file itself is left in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir), {}), 1);
    }
}

TEST(IniFile, UnwritableFileRaisesUnableToWrite) {
    PastaTemp t;
    // Its folder is a plain file, so nothing can be created there (not even by root).
    escreve(t / "pasta", "x");
    IniFile ini(t / "pasta/Velt.ini");
    try {
        ini.writeString("ENSINOTAVREX", "QUADRO2", "C");
        FAIL() << "no error";
    } catch (const data::IniError& e) {
        // The message is exactly this text followed by the path.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + (t / "pasta/Velt.ini"));
    }
    // The blocking plain file is left as it was.
    EXPECT_EQ(le(t / "pasta"), "x");
}
