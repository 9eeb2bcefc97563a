// Report bench: a Quadro 3 of many rows through layout and PDF (pages per second, peak memory),
// and, with --diario N, the Quadro 3 computation on a demo database of N journal entries.
//
//   report_bench [--linhas 5000] [--diario 1000000] [--pasta DIR] [--pdf FILE]
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/base_dados.h"
#include "demo/base_demo.h"
#include "print/layout.h"
#include "print/render.h"
#include "reports/relatorio_quadro.h"
#include "reports/salva_quadro.h"
#include "statements/calculo_quadros.h"
#include "statements/UClasseEnsinoQuadro3.h"

namespace {

// Reads the process's peak resident size from getrusage; on Linux ru_maxrss is in kilobytes and
// never falls, so each reading in main is the maximum reached so far, not the memory in use at
// that moment.
long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A Quadro 3 row table shaped like a large municipality's: two lines, 12 subfunctions, 3 sources,
// 6 earmarkings, the rest detail rows.
db::MemTable quadro3(int linhas) {
    db::MemTable t("cdsQ3");
    // The columns must be defined before any append, since each appended row names its fields by
    // column.
    statements::TEnsinoQ3::defineColunas(t);
    const char* fontes[] = {"01", "02", "05"};
    for (int i = 0; i < linhas; ++i) {
        const int quadro = i < linhas * 9 / 10 ? 1 : 2;
        // Spreads the rows in order over 12 consecutive subfunctions 300 to 311; with 5000 rows,
        // row 417 gives 417*12/5000 = 1, so subfunction 301.
        const int sub = 300 + (i * 12 / linhas);
        // The source changes every 37 rows, cycling through 01, 02 and 05.
        const std::string fonte = fontes[(i / 37) % 3];
        // The earmarking changes every 11 rows through 300 to 305; its group keeps the first two
        // digits plus "0", so every row lands in group 300.
        const std::string vin = std::to_string(300 + (i / 11) % 6);
        // Amounts repeat with period 97: row 3 gives 1000 + 3*13.37 = 1040.11.
        const double v = 1000.0 + (i % 97) * 13.37;
        t.append({{"QUADRO", quadro}, {"SEQ", quadro == 1 ? 1 : 3}, {"FUNCAO", "10"},
                  {"SUBFUNCAO", std::to_string(sub)}, {"FUNCAONOME", "Subfunção " + std::to_string(sub)},
                  {"TITULO", quadro == 1 ? "DESPESAS COM SAÚDE (POR SUBFUNÇÃO)" : "OUTRAS SUBFUNÇÕES"},
                  {"FONGRUPO", fonte}, {"FONGRUPODESC", "Fonte " + fonte}, {"VINGRUPO", vin.substr(0, 2) + "0"},
                  {"VINCODIGO", vin}, {"VINCODIGONOME", "Aplicação " + vin},
                  {"CATEC", "3.3.90." + std::to_string(10 + i % 80) + ".00"}, {"MODALIDADE", "90"},
                  {"NOME", "Elemento de despesa número " + std::to_string(i)}, {"INICIAL", v}, {"ATUALIZADO", v * 1.1},
                  {"EMPENHADO", v * 0.9}, {"LIQUIDADO", v * 0.8}, {"PAGO", v * 0.7}});
    }
    // The index orders the rows by the same keys the report groups on, from line down to modality.
    t.setIndexFieldNames("QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;MODALIDADE");
    return t;
}

void computaDiario(long lancamentos, const std::string& pastaBase) {
    // With no folder given, the database lives in this temporary folder, which is removed when the
    // function returns; the PDF always goes here.
    QTemporaryDir temp;
    demo::OpcoesDemo o;
    // A folder passed with --pasta must not already hold a database for the year, or criaBaseDemo
    // throws BaseExistente.
    o.pasta = pastaBase.empty() ? temp.path().toStdString() : pastaBase;
    o.ano = 2026;
    o.lancamentos = lancamentos;
    std::printf("criando base de demonstração com %ld lançamentos...\n", lancamentos);
    const demo::ResultadoDemo r = demo::criaBaseDemo(o);
    std::printf("  base criada em %.1f s\n", r.segundosTotal);
    data::Tdm dm(r.arquivoIni);
    statements::TabelasQuadro tabelas(3);
    statements::Mensagens canal;
    QElapsedTimer t;
    t.start();
    const bool ok = tabelas.calcula(canal, {db::Date{2026, 1, 1}, db::Date{2026, 12, 31}, 0});
    const double calculo = t.nsecsElapsed() / 1e9;
    // On a refused computation the printout shows the message from canal instead of "ok", and the
    // timing is still printed.
    std::printf("Quadro 3 calculado (%s) em %.2f s: %zu linhas\n", ok ? "ok" : canal.MsgErro.c_str(), calculo,
                tabelas.tabela("Q3").size());
    // The map only points at the table owned by tabelas, which must outlive the report built from
    // it.
    reports::Tabelas mapa{{"Q3", &tabelas.tabela("Q3")}};
    t.restart();
    auto rel = reports::montaRelatorio(3, mapa, {reports::textoPeriodo("01/01/2026", "31/12/2026"), 0, ""},
                                       reports::entidadeAtual());
    const int paginas = print::writePdf(rel->report(), temp.filePath("q3-diario.pdf"));
    std::printf("  e seu relatório: %d páginas em %.2f s\n", paginas, t.nsecsElapsed() / 1e9);
}

}  // namespace

int main(int argc, char** argv) {
    int linhas = 5000;
    long diario = 0;
    std::string pasta;
    std::string saida;  // keep the PDF there instead of a temporary folder
    // Arguments are read in flag-value pairs; a trailing flag without a value is ignored, and an
    // unknown flag is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--linhas")) linhas = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--diario")) diario = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--pasta")) pasta = argv[i + 1];
        else if (!std::strcmp(argv[i], "--pdf")) saida = argv[i + 1];
    }
    // Called before any report is built or drawn.
    reports::garanteAplicacaoGrafica();
    // Baseline peak, taken before the row table is built.
    const long antes = picoKb();

    const db::MemTable t = quadro3(linhas);
    reports::Entidade e{"PREFEITURA MUNICIPAL DE TESTE", "Rua A, 1", "00.000.000/0001-00", "2026", {}};
    reports::Tabelas mapa{{"Q3", &t}};
    const reports::TextosRelatorio textos{reports::textoPeriodo("01/01/2026", "31/12/2026"), 0, ""};

    QTemporaryDir temp;
    QElapsedTimer relogio;
    relogio.start();
    // The first report is only laid out, and its pages stay in pags, so the peak read after it
    // includes them.
    auto rel = reports::montaRelatorio(3, mapa, textos, e);
    const auto pags = print::layoutPages(rel->report());
    const double layout = relogio.nsecsElapsed() / 1e9;
    const long depoisLayout = picoKb();

    relogio.restart();
    // A second report is built so the PDF timing covers layout and writing together, starting from
    // a fresh report.
    auto rel2 = reports::montaRelatorio(3, mapa, textos, e);
    const int paginas = print::writePdf(rel2->report(), saida.empty() ? temp.filePath("q3.pdf") : QString::fromStdString(saida));
    const double pdf = relogio.nsecsElapsed() / 1e9;

    std::printf("Quadro 3 com %d linhas: %d páginas\n", linhas, paginas);
    std::printf("  layout (duas passagens, páginas em memória): %.2f s  (%.0f páginas/s)\n", layout,
                double(pags.size()) / layout);
    std::printf("  layout + PDF (páginas descartadas ao gravar): %.2f s  (%.0f páginas/s)\n", pdf, paginas / pdf);
    std::printf("  memória de pico: %ld KB antes, %ld KB após o layout, %ld KB após o PDF\n", antes, depoisLayout,
                picoKb());
    // The journal bench runs last, so its database and computation do not raise the peaks printed
    // above.
    if (diario > 0) computaDiario(diario, pasta);
    return 0;
}
