// saude-quadros verifica and anexo: exit statuses, the JSON and text contract, and the annex's
// pages (pdftotext) and sheets (the XLSX read back).
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base_anexo.h"
#include "cli/commands.h"
#include "reports/salva_quadro.h"

namespace {

// Reads the whole file as bytes. A file that does not exist yields an empty string, which is what
// roda reports when a command wrote nothing.
std::string le(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Waits at most 30 seconds, records a test failure if the program has not finished by then, and
// returns only standard output decoded as UTF-8.
QString executa(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the page count from pdfinfo's "Pages:" line and returns -1 when that line is absent, so
// any sum that includes it cannot match.
int paginasPdf(const std::string& pdf) {
    const QString info = executa("pdfinfo", {QString::fromStdString(pdf)});
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The verb's exit status, the text of the file it wrote, and what it printed to stderr.
struct Saida {
    int status;
    std::string texto, erros;
};

using Verbo = int (*)(const std::string&, const std::vector<std::string>&);

// The base is built and filled once for the whole suite and closed with fecha before any test
// runs. Every command then receives base->ini() and does its own work against it.
class ComandoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base = new teste::BaseTeste("2019");
        teste::preencheAnexo(*base);
        base->fecha();
    }
    static void TearDownTestSuite() { delete base; }
    static inline teste::BaseTeste* base = nullptr;

    std::string arquivo(const std::string& nome) const { return base->pasta() + "/" + nome; }

    // Any earlier output file is removed first so a stale one cannot satisfy a test, and --saida
    // is appended. An empty name adds no --saida and reads the folder path, giving empty text.
    Saida roda(Verbo verbo, std::vector<std::string> args, const std::string& nome = "saida.txt") {
        const std::string saida = arquivo(nome);
        if (!nome.empty()) {
            std::filesystem::remove(saida);
            args.insert(args.end(), {"--saida", saida});
        }
        testing::internal::CaptureStderr();
        const int status = verbo(base->ini(), args);
        return {status, le(saida), testing::internal::GetCapturedStderr()};
    }
};

TEST_F(ComandoTest, VerificaJsonComFigurasComoNumerosESaida4QuandoOMinimoFalta) {
    const Saida s = roda(cli::verificaCommand, {"--ate", "31/03/2019", "--formato", "json"});
    ASSERT_EQ(s.status, 4) << s.erros;
    QJsonParseError erro;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(s.texto), &erro).object();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << s.texto;
    EXPECT_EQ(o["periodo"].toObject()["de"].toString(), "01/01/2019");
    EXPECT_EQ(o["periodo"].toObject()["ate"].toString(), "31/03/2019");
    QJsonObject liquidado;
    for (const auto& v : o["verificacoes"].toArray())
        if (v.toObject()["id"] == "minimo-liquidado") liquidado = v.toObject();
    ASSERT_FALSE(liquidado.isEmpty());
    EXPECT_FALSE(liquidado["ok"].toBool());
    EXPECT_TRUE(liquidado["falta"].isDouble());
    EXPECT_DOUBLE_EQ(liquidado["falta"].toDouble(), 450.00);
    EXPECT_DOUBLE_EQ(liquidado["minimo"].toDouble(), 750.00);
    EXPECT_DOUBLE_EQ(liquidado["base"].toDouble(), 5000.00);
    EXPECT_TRUE(liquidado["estagio_medido_pela_lei"].toBool());
    // There are 15 checks, and their order is part of the contract: the fifth (index 4) compares
    // the collected base between Quadros 5 and 1 with a half-cent tolerance.
    EXPECT_EQ(o["verificacoes"].toArray().size(), 15);
    const QJsonObject base = o["verificacoes"].toArray()[4].toObject();
    EXPECT_EQ(base["id"].toString(), "base-arrecadada-q5-q1");
    EXPECT_DOUBLE_EQ(base["valor_a"].toDouble(), 5000.00);
    EXPECT_DOUBLE_EQ(base["tolerancia"].toDouble(), 0.005);
}

// The text format shows the marks, the missing amount with a decimal comma, and the count of the
// two failures: liquidated 450,00 and paid 650,00.
TEST_F(ComandoTest, VerificaTextoDizEmPortuguesSeOMinimoFoiAtendido) {
    const Saida s = roda(cli::verificaCommand, {"--ate", "31/03/2019"});
    ASSERT_EQ(s.status, 4) << s.erros;
    EXPECT_NE(s.texto.find("[OK] minimo-empenhado"), std::string::npos);
    EXPECT_NE(s.texto.find("[FALHA] minimo-liquidado"), std::string::npos);
    EXPECT_NE(s.texto.find("faltam R$ 450,00"), std::string::npos);
    EXPECT_NE(s.texto.find("Durante o exercício a lei mede a despesa liquidada."), std::string::npos);
    EXPECT_NE(s.texto.find("2 verificação(ões) não conferem."), std::string::npos);
}

// Exit 3 is a refused period (the journal's last entry is 2019-03-01), 1 an invalid date, and 2 a
// usage error. The empty expected message for 31/02 always matches, since find("") returns 0. No
// case may create saida.pdf.
TEST_F(ComandoTest, SaidasDeRecusaErroEUso) {
    const struct {
        Verbo verbo;
        std::vector<std::string> args;
        int status;
        const char* erro;
    } casos[] = {
        {cli::verificaCommand, {"--ate", "30/04/2019"}, 3, "maior que a ultima data"},
        {cli::verificaCommand, {"--ate", "31/02/2019"}, 1, ""},
        {cli::verificaCommand, {"--de", "01/01/2019"}, 2, "Informe a data final"},
        {cli::verificaCommand, {"--ate", "31/03/2019", "--formato", "csv"}, 2, "Formato inválido"},
        {cli::verificaCommand, {"--ate", "31/03/2019", "--unidade", "1000"}, 2, "Opção desconhecida"},
        {cli::anexoCommand, {"--ate", "31/03/2019", "--formato", "json"}, 2, "--formato pdf ou xlsx"},
        {cli::anexoCommand, {"--ate", "30/04/2019", "--formato", "pdf"}, 3, "maior que a ultima data"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Saida s = roda(c.verbo, c.args, "saida.pdf");
        EXPECT_EQ(s.status, c.status) << s.erros;
        EXPECT_NE(s.erros.find(c.erro), std::string::npos) << s.erros;
        EXPECT_FALSE(std::filesystem::exists(arquivo("saida.pdf")));
    }
    // The annex needs a file to write to.
    EXPECT_EQ(roda(cli::anexoCommand, {"--ate", "31/03/2019", "--formato", "pdf"}, "").status, 2);
}

// The annex must have exactly the pages of the four statements printed one by one, plus the pages
// whose text carries the checks' title.
TEST_F(ComandoTest, AnexoPdfTemAsPaginasDosQuatroQuadrosEDaVerificacao) {
    const Saida s = roda(cli::anexoCommand, {"--ate", "31/03/2019", "--formato", "pdf"}, "anexo.pdf");
    ASSERT_EQ(s.status, 0) << s.erros;
    int soma = 0;
    for (const char* n : {"1", "2", "3", "5"}) {
        const Saida q = roda(cli::quadroCommand, {n, "--ate", "31/03/2019", "--formato", "pdf"}, std::string("q") + n + ".pdf");
        ASSERT_EQ(q.status, 0) << q.erros;
        soma += paginasPdf(arquivo(std::string("q") + n + ".pdf"));
    }
    const QString texto = executa("pdftotext", {"-layout", QString::fromStdString(arquivo("anexo.pdf")), "-"});
    // pdftotext ends each page with a form feed, and SkipEmptyParts drops the empty piece after
    // the last one.
    const QStringList paginas = texto.split('\f', Qt::SkipEmptyParts);
    const int verificacao = int(paginas.filter("Verificação dos Quadros 1, 2, 3 e 5").size());
    ASSERT_GE(verificacao, 1);
    EXPECT_EQ(paginasPdf(arquivo("anexo.pdf")), soma + verificacao);
    // In order, each statement with its own frame and page count (Quadro 2 has no earmarked revenue
    // here: its page is the engine's no-data page).
    const QStringList titulos = {"Receitas de Impostos", "Não há dados para este relatório.", "Despesas com Saúde",
                                 "Aplicações dos Recursos Próprios", "Verificação dos Quadros da Saúde"};
    // Each title must appear after the previous one. A missing title gives -1 and fails the check.
    int antes = -1;
    for (const QString& t : titulos) {
        const int em = int(texto.indexOf(t));
        EXPECT_GT(em, antes) << t.toStdString();
        antes = em;
    }
    // The first page reads 1 of 1, so each statement numbers its own pages rather than the annex
    // as a whole.
    EXPECT_TRUE(paginas.first().contains("Página 1 de 1"));
    EXPECT_TRUE(texto.contains("[FALHA]"));
    EXPECT_TRUE(texto.contains("faltam R$ 450,00"));
}

// Sheet names are read from workbook.xml in the order they appear: one per table, then the checks.
TEST_F(ComandoTest, AnexoXlsxTemUmaFolhaPorTabelaEAsVerificacoes) {
    const Saida s = roda(cli::anexoCommand, {"--ate", "31/03/2019", "--formato", "xlsx", "--unidade", "1000"}, "anexo.xlsx");
    ASSERT_EQ(s.status, 0) << s.erros;
    const QString xlsx = QString::fromStdString(arquivo("anexo.xlsx"));
    const QString livro = executa("unzip", {"-p", xlsx, "xl/workbook.xml"});
    QStringList folhas;
    for (const auto& m : QRegularExpression("<sheet name=\"([^\"]+)\"").globalMatch(livro)) folhas << m.captured(1);
    EXPECT_EQ(folhas, (QStringList{"Q1", "Q2", "Q3", "Q5A", "Q5B", "Q5C", "Verificacoes"}));
    // The statements in thousands, the checks in reais.
    const QString textos = executa("unzip", {"-p", xlsx});  // every part: the texts may be kept in the sheets
    // The statements carry "R$ 1000", and the closing '<' pins "R$ 1" to the end of a text, so it
    // cannot match "R$ 1000" and shows the checks stay in reais.
    EXPECT_TRUE(textos.contains("Valores em R$ 1000"));
    EXPECT_TRUE(textos.contains("Valores em R$ 1<"));
    EXPECT_TRUE(textos.contains("minimo-liquidado"));
    // The seventh worksheet part is read as the checks sheet, the seventh name in the list above.
    const QString verificacoes = executa("unzip", {"-p", xlsx, "xl/worksheets/sheet7.xml"});
    EXPECT_TRUE(verificacoes.contains("<v>450</v>"));  // the amount missing, as a number in reais
}

}  // namespace
