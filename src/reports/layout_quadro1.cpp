// Quadro 1, "Receitas de Impostos": the subtitle, one page per QUADRO with its column headings, and
// one line per row, title lines in bold.
#include "reports/estilo.h"
#include "reports/layouts.h"

namespace reports {

using namespace estilo;

void layoutQuadro1(print::Report& r, const print::DataSource& q1) {
    r.data = &q1;
    constexpr double esq = 18.785, larg = 241.565;

    // Quadro 1's own part of the header band; the frame draws the closing line at 34.661.
    r.pageHeader.add(print::hline(esq, 28.575, larg, 0.75));
    r.pageHeader.add(print::label("Base de Cálculo para Aplicação em Saúde", esq, 29.369, larg, letra(10, true, true),
                                  print::Align::Center));

    print::Group& g = r.groups.emplace_back();
    g.field = "QUADRO";
    g.newPage = true;
    g.header.height = 12.965;
    struct Coluna { const char* campo; double esq; const char* l1; const char* l2; };
    const Coluna colunas[] = {
        {"PREV_INICIAL", 164.836, "Previsão Inicial", "do Exercício"},
        {"PREV_ATUAL", 197.115, "Previsão Atualizada", "do Exercício"},
        {"ACUMULADO", 230.188, "Arrecadação", "até o Período"},
    };
    constexpr double largValor = 30.956;
    g.header.add(print::label("Discriminação", 19.050, 4.763, 137.848, negrito()));
    for (const auto& c : colunas) {
        g.header.add(print::label(c.l1, c.esq, 0.794, largValor, negrito(), print::Align::Right));
        g.header.add(print::label(c.l2, c.esq, 5.027, largValor, negrito(), print::Align::Right));
    }
    g.header.add(print::hline(esq, 9.261, larg, 0.75));

    r.detail.height = 3.969;
    r.detail.add(print::field("TITULO", 19.050, 0, 137.848));
    for (const auto& c : colunas) r.detail.add(valor(c.campo, c.esq, 0, largValor));
    // Title rows (text within the first ten characters) print bold, detail rows regular.
    r.detail.beforePrint = [](print::Band& b, const print::Row& row) {
        b.setBold(!row.text("TITULO").left(10).trimmed().isEmpty());
    };
}

}  // namespace reports
