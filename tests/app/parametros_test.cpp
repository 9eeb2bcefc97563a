// The Quadro 2 settings dialog: what it shows for each stored value, what "Sair" stores, the
// other lines of the shared file kept, a failed write and the terminal-mode copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "ambiente.h"
#include "app/UParametros.h"
#include "controls/mensagem.h"
#include "data/base_dados.h"
#include "data/configuracao.h"
#include "data/ini.h"
#include "janelas/UQuadro.h"

namespace {

// Creates a QApplication only when none exists, so this file works with main.cpp's application or
// without it. The statics keep argc and argv alive as long as the application, which QApplication
// requires.
void garanteAplicacao() {
    if (QApplication::instance()) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "test_app";
    static char* argv[] = {nome, nullptr};
    static QApplication app(argc, argv);
}

// mkdtemp makes a fresh folder under /tmp, and the destructor removes it with everything in it;
// operator/ joins a name to it and returns the path as a string.
struct Pasta {
    std::filesystem::path dir;
    Pasta() {
        char modelo[] = "/tmp/saude-parametros-XXXXXX";
        dir = ::mkdtemp(modelo);
    }
    ~Pasta() { std::filesystem::remove_all(dir); }
    std::string operator/(const std::string& n) const { return (dir / n).string(); }
};

void escreve(const std::string& path, const std::string& texto) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the "\r\n" line ends byte for byte, so le can compare whole files exactly.
    std::ofstream(path, std::ios::binary) << texto;
}

std::string le(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class ParametrosTest : public ::testing::Test {
protected:
    void SetUp() override { garanteAplicacao(); }
    // arquivoIni is replaced by a function that returns the given path, so the dialog reads and
    // writes only that file.
    std::unique_ptr<app::TfrmParamentros> abre(const std::string& ini) {
        auto d = std::make_unique<app::TfrmParamentros>();
        d->arquivoIni = [ini] { return ini; };
        d->show();
        return d;
    }
    Pasta pasta;
};

TEST_F(ParametrosTest, MostraEGuardaCadaValor) {
    struct Caso {
        const char* conteudo;  // nullptr: no file at all
        int item;
        const char* guardado;
    };
    // Each case holds the file content, the item the dialog must show, and what it must store. A
    // missing file, another section, an empty value and "O" all give item 0. Section and key names
    // match whatever their case ("quadro2=c" gives 1), but the value does not: lowercase "o" gives
    // 1.
    const Caso casos[] = {
        {nullptr, 0, "O"},
        {"[VELT]\r\nAno=2020\r\n", 0, "O"},
        {"[ENSINOTAVREX]\r\nQUADRO2=\r\n", 0, "O"},
        {"[ENSINOTAVREX]\r\nQUADRO2=O\r\n", 0, "O"},
        {"[ensinotavrex]\r\nquadro2=c\r\n", 1, "C"},
        {"[ENSINOTAVREX]\r\nQUADRO2=C\r\n", 1, "C"},
        {"[ENSINOTAVREX]\r\nQUADRO2=o\r\n", 1, "C"},  // only "O" itself means budget
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conteudo ? c.conteudo : "(sem arquivo)");
        const std::string ini = pasta / "Velt.ini";
        // remove does nothing when the file is missing; each case starts from its own content
        // only.
        std::filesystem::remove(ini);
        if (c.conteudo) escreve(ini, c.conteudo);
        auto d = abre(ini);
        EXPECT_EQ(d->ItemIndex(), c.item);
        // Button1 accepts the dialog and stores the shown item even when it is unchanged; in the
        // first case this creates the file.
        QTest::mouseClick(d->Button1, Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(data::IniFile(ini).readString("ENSINOTAVREX", "QUADRO2"), c.guardado);
    }
}

TEST_F(ParametrosTest, EscolhaDoUsuarioMantemAsOutrasLinhas) {
    const std::string ini = pasta / "Velt.ini";
    escreve(ini,
            "; instalação\r\n[VELT]\r\nAno=2020\r\nCaminho_Base_Dados=D:\\Dados\\\r\n\r\n"
            "[ENSINOTAVREX]\r\nOUTRA=1\r\nQUADRO2=O\r\n[FIM]\r\nX=y\r\n");
    auto d = abre(ini);
    EXPECT_EQ(d->ItemIndex(), 0);
    // Only QUADRO2 differs between the written and the expected text, so the comment line, the
    // blank line, the other key of the section and the later section must survive byte for byte.
    d->itemCronograma->click();
    d->Button1Click();
    EXPECT_EQ(le(ini),
              "; instalação\r\n[VELT]\r\nAno=2020\r\nCaminho_Base_Dados=D:\\Dados\\\r\n\r\n"
              "[ENSINOTAVREX]\r\nOUTRA=1\r\nQUADRO2=C\r\n[FIM]\r\nX=y\r\n");
}

TEST_F(ParametrosTest, FalhaAoGravarDizOndeEPorQueEDeixaSair) {
    // A plain file stands where the folder of the ini should be, so the write fails. The message
    // must contain both the path and the text "não é uma pasta".
    escreve(pasta / "arquivo", "não é uma pasta");
    const std::string ini = pasta / "arquivo/Velt.ini";
    std::vector<controls::Mensagem> vistas;
    // Messages are captured instead of shown; the previous interceptor comes back right after the
    // write, before any assertion can stop the test.
    const auto anterior = controls::defineInterceptadorMensagem([&](const controls::Mensagem& m) { vistas.push_back(m); });
    auto d = abre(ini);
    d->itemCronograma->click();
    d->Button1Click();
    controls::defineInterceptadorMensagem(anterior);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_NE(vistas[0].texto.indexOf(QString::fromStdString(ini)), -1) << vistas[0].texto.toStdString();
    EXPECT_NE(vistas[0].texto.indexOf(QStringLiteral("não é uma pasta")), -1) << vistas[0].texto.toStdString();
    EXPECT_TRUE(d->isVisible());  // the user may pick again or leave
    // Escape (and the close box) leave without saving.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(ParametrosTest, EscapeSaiSemGravar) {
    const std::string ini = pasta / "Velt.ini";
    escreve(ini, "[ENSINOTAVREX]\r\nQUADRO2=O\r\n");
    auto d = abre(ini);
    d->itemCronograma->click();
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(le(ini), "[ENSINOTAVREX]\r\nQUADRO2=O\r\n");
}

TEST_F(ParametrosTest, ModoTerminalGravaSoACopiaDoUsuario) {
    // The installation file lives in the program folder and asks for terminal mode, with spaces
    // around the S. The dialog must leave it untouched and write the copy that ArquivoIni returns:
    // a different path, which also carries the installation's Ano.
    data::Ambiente amb{pasta / "programa/", pasta / "appdata", ""};
    const std::string instalacao = "[VELT]\r\nTERMINAL_SERVICES= S \r\nAno=2020\r\n";
    escreve(amb.pastaPrograma + "VELT.INI", instalacao);
    auto d = std::make_unique<app::TfrmParamentros>();
    d->arquivoIni = [amb] { return data::ArquivoIni(amb); };
    d->show();
    d->itemCronograma->click();
    d->Button1Click();
    EXPECT_EQ(le(amb.pastaPrograma + "VELT.INI"), instalacao);
    const std::string copia = data::ArquivoIni(amb);
    EXPECT_NE(copia, amb.pastaPrograma + "VELT.INI");
    EXPECT_EQ(data::IniFile(copia).readString("ENSINOTAVREX", "QUADRO2"), "C");
    EXPECT_EQ(data::IniFile(copia).readString("VELT", "Ano"), "2020");
}

}  // namespace

namespace {

// Without a file of its own the dialog writes the program's settings file (--ini), and the next
// statement window reads the choice from there.
TEST_F(ParametrosTest, EscolhaChegaAosQuadrosPeloArquivoDoPrograma) {
    // arquivoIni is left as the dialog builds it, so the choice goes to the demo installation's
    // file that this Tdm was opened with.
    data::Tdm dm{teste::arquivoIni().toStdString()};
    const std::string original = le(teste::arquivoIni().toStdString());
    for (const char* escolha : {"C", "O"}) {
        SCOPED_TRACE(escolha);
        app::TfrmParamentros d;
        d.show();
        // The choice is set directly, without clicking a radio button, before "Sair" stores it.
        d.setItemIndex(std::string(escolha) == "C" ? 1 : 0);
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted);
        auto janela = janelas::criaJanelaQuadro(2);
        janela->show();
        // Building the Quadro 2 window loads data::OpcaoQuadro2 from the file that was just
        // written.
        EXPECT_EQ(data::OpcaoQuadro2, escolha);
    }
    // The loop ends with "O", so that is the stored value. The original text is then written back
    // so later tests see the file unchanged.
    EXPECT_EQ(data::IniFile(teste::arquivoIni().toStdString()).readString("ENSINOTAVREX", "QUADRO2"), "O");
    escreve(teste::arquivoIni().toStdString(), original);
}

}  // namespace
