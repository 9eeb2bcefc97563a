// Statements computed on a demo database and saved as PDF (read back with pdftotext), XLSX (read
// back from the zip) and CSV; a folder that cannot take the file leaves nothing behind.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base_demo_teste.h"
#include "data/funcoes.h"
#include "print/format.h"
#include "data/tabelas_csv.h"
#include "reports/salva_quadro.h"

namespace {

// Computes one statement's tables on the demo database and maps each table name to its table.
// conexao is declared first, so it is constructed before tabelas and before calcula runs in the
// body. mapa points into tabelas and is valid only while the object lives.
struct Calculado {
    teste::ConexaoDemo conexao;
    statements::TabelasQuadro tabelas;
    reports::Tabelas mapa;
    reports::TextosRelatorio textos;

    Calculado(int quadro, int unidade = 0) : tabelas(quadro) {
        statements::Mensagens canal;
        const auto p = teste::periodo(3, unidade);
        // A failed calculation reports the channel's error message through the test failure.
        EXPECT_TRUE(tabelas.calcula(canal, p)) << canal.MsgErro;
        for (const auto& nome : tabelas.nomes()) mapa[nome] = &tabelas.tabela(nome);
        textos = {reports::textoPeriodo("01/01/2026", "31/03/2026"), unidade, " - Planilha Saúde Versão 2018"};
    }
};

// Runs an external program, waits up to 30 s and returns its standard output decoded as UTF-8;
// standard error is not read. A timeout fails the check but still returns whatever output was
// produced.
QString executa(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Hidden files are listed too, so a leftover temporary file starting with a dot would be seen.
QStringList arquivos(const QString& pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

TEST(QuadroExport, PdfTextCarriesFrameAndFiguresWithAccents) {
    Calculado c(1, 1);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("quadro1.pdf");
    reports::salvaQuadro(1, c.mapa, c.textos, reports::FormatoArquivo::Pdf, pdf.toStdString());
    ASSERT_EQ(arquivos(pasta.path()), QStringList{"quadro1.pdf"});  // no temporary left
    const QString texto = executa("pdftotext", {"-layout", pdf, "-"});
    // The entity name comes from the demo client record, with its padding trimmed.
    const QString nome = QString::fromStdString(c.conexao.dm->cliente("CLNT1")).trimmed();
    for (const QString& s : {nome, QString("Saúde Exercício:"), QString("2026"), QString("Anexo I"),
                             QString("Receitas de Impostos"),
                             QString("Base de Cálculo para Aplicação em Saúde"), QString("R$ 1000"),
                             QString("Previsão Atualizada"), QString("Arrecadação"), QString("TOTAL DE RECEITAS"),
                             QString("(Layout de acordo com Quadro 1 - TAVREX) - Planilha Saúde Versão 2018"),
                             QString("Página 1 de 1")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    // pdftotext may squeeze the two blanks around "até" (the laid-out text keeps them).
    EXPECT_TRUE(texto.contains(QRegularExpression("Período: 01/01/2026 +até +31/03/2026")));
    // The total line's collection, as printed: thousands grouped, two decimals.
    const auto& q1 = c.tabelas.tabela("Q1");
    const auto linhaTotal = q1.locate({"TITULO"}, {db::Value("TOTAL DE RECEITAS")});
    ASSERT_TRUE(linhaTotal);
    const double total = q1.at(*linhaTotal, "ACUMULADO").asDouble();
    // The expected text is formatted with the Brazilian Portuguese locale: '.' groups thousands
    // and ',' separates two decimals, matching the printed figures.
    const QString esperado = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2);
    EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
}

TEST(QuadroExport, XlsxSheetsCarryHeadingsTotalsAndRealNumbers) {
    Calculado c(5);
    QTemporaryDir pasta;
    const QString xlsx = pasta.filePath("quadro5.xlsx");
    reports::salvaQuadro(5, c.mapa, c.textos, reports::Entidade{"MUNICÍPIO", "", "", "2026", {}},
                         reports::FormatoArquivo::Xlsx, xlsx.toStdString());
    ASSERT_EQ(arquivos(pasta.path()), QStringList{"quadro5.xlsx"});
    const QString lista = executa("unzip", {"-l", xlsx});
    for (const char* s : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"})
        EXPECT_TRUE(lista.contains(s)) << s;
    const QString livro = executa("unzip", {"-p", xlsx, "xl/workbook.xml"});
    for (const char* s : {"name=\"Q5A\"", "name=\"Q5B\"", "name=\"Q5C\""}) EXPECT_TRUE(livro.contains(s)) << s;
    // unzip -p with no member named writes every part of the archive, concatenated.
    const QString textos = executa("unzip", {"-p", xlsx});  // every part: the texts may be kept in the sheets
    for (const char* s : {"Previsão Atualizada", "Arrecadação até o Período", "Total", "RECEITAS DE IMPOSTOS",
                          "Aplicações dos Recursos Próprios em Saúde - Anexo V", "Período: 01/01/2026  até  31/03/2026",
                          "Valores em R$ 1"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(s))) << s;

    // Sheet Q5A: the three rows' VALOR1 and their total are numeric cells with the amount format.
    const QString folha = executa("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
    const auto& a = c.tabelas.tabela("Q5A");
    ASSERT_EQ(a.size(), 3u);
    double soma = 0;
    // Matches only numeric cells in column C that carry a style attribute. The expected four are
    // the three rows' VALOR1 and their total.
    QRegularExpression numero(R"re(<c r="C(\d+)" s="\d+"><v>([-0-9.E+]+)</v></c>)re");
    std::vector<double> lidos;
    for (auto it = numero.globalMatch(folha); it.hasNext();) lidos.push_back(it.next().captured(2).toDouble());
    ASSERT_EQ(lidos.size(), 4u) << folha.toStdString();
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_NEAR(lidos[r], a.at(r, "VALOR1").asDouble(), 0.001);
        soma += a.at(r, "VALOR1").asDouble();
    }
    // The total cell must equal the sum of the three values rounded to two places.
    EXPECT_NEAR(lidos[3], data::Arredonda(2, soma), 0.001);
    const QString estilos = executa("unzip", {"-p", xlsx, "xl/styles.xml"});
    // styles.xml must define the signed amount format and the percentage format, whose literal "
    // %" is XML-escaped.
    EXPECT_TRUE(estilos.contains("#,##0.00;-#,##0.00"));
    EXPECT_TRUE(estilos.contains("0.00&quot; %&quot;"));
}

TEST(QuadroExport, CsvIsTheRowTablesInTheStatementsOrder) {
    Calculado c(5);
    const std::string csv = reports::comoCsv(5, c.mapa);
    // The CSV must begin with the UTF-8 byte order mark.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
    // One header and one line per row for each table, a blank line between tables, in Q5A, Q5B, Q5C order.
    size_t linhas = 0;
    for (const char* nome : {"Q5A", "Q5B", "Q5C"}) linhas += c.tabelas.tabela(nome).size() + 1;
    // Each table contributes one header plus one line per row, and the three tables are separated
    // by two blank lines. For example, tables of 3, 2 and 4 rows give 12 + 2 = 14 newlines.
    EXPECT_EQ(size_t(std::count(csv.begin(), csv.end(), '\n')), linhas + 2);
    const auto& a = c.tabelas.tabela("Q5A");
    ASSERT_FALSE(a.isEmpty());
    // The first row's VALOR1, written with a comma decimal, must follow a ';' field separator.
    std::string v = data::valorDuasCasas(a.at(0, "VALOR1").asDouble(), ',');
    EXPECT_NE(csv.find(";" + v), std::string::npos) << v;
}

TEST(QuadroExport, FolderThatCannotTakeTheFileLeavesNothing) {
    Calculado c(2);
    QTemporaryDir pasta;
    struct Caso { const char* nome; QString caminho; const char* trecho; };
    // A directory named ocupado.pdf makes that target path a folder instead of a file.
    QDir(pasta.path()).mkdir("ocupado.pdf");
    std::vector<Caso> casos = {
        {"pasta inexistente", pasta.filePath("nao/existe/q2.pdf"), "não existe"},
        {"nome de pasta", pasta.filePath("ocupado.pdf"), "pasta com esse nome"},
    };
    // A read-only folder stops everyone but root.
    QDir(pasta.path()).mkdir("leitura");
    // The folder gets owner read and execute but no write permission.
    QFile::setPermissions(pasta.filePath("leitura"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root ignores file permissions, so the read-only case is added only for other users.
    if (::geteuid() != 0) casos.push_back({"pasta somente leitura", pasta.filePath("leitura/q2.pdf"), "permissão"});
    // Every case, in each of the three formats, must throw runtime_error. The message must contain
    // both the case's own phrase and the common "Não foi possível gravar".
    for (const auto& caso : casos)
        for (auto formato : {reports::FormatoArquivo::Pdf, reports::FormatoArquivo::Xlsx, reports::FormatoArquivo::Csv}) {
            try {
                reports::salvaQuadro(2, c.mapa, c.textos, reports::Entidade{}, formato, caso.caminho.toStdString());
                ADD_FAILURE() << caso.nome << ": gravou";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(caso.trecho), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("Não foi possível gravar"), std::string::npos) << e.what();
            }
            // After each failed attempt, no file of any kind is left in the temporary folder or in
            // the read-only one. The folders themselves are not listed, because only files are.
            EXPECT_EQ(arquivos(pasta.path()), QStringList{}) << caso.nome;
            EXPECT_EQ(arquivos(pasta.filePath("leitura")), QStringList{}) << caso.nome;
        }
}
