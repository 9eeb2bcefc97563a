// Quadro 3, "Despesas com Saúde": the subtitle and the column headings on every page, groups by
// statement line, subfunction, source and earmarking with their sums ahead of their rows, detail
// lines shaded one in two, and the total.
#include "reports/estilo.h"
#include "reports/layouts.h"

namespace reports {

using namespace estilo;

namespace {

// One width for all five amount columns, shared by the page-header headings, the detail values and
// every sum.
constexpr double kLargValor = 20.3;
struct Valor { const char* campo; double esq; };
// These are left edges. The headings are placed by their right edges minus kLargValor, so "Dotação
// Inicial" spans 190.8 − 20.3 = 170.5 to 190.8, beside INICIAL's 170.4 to 190.7.
const Valor kValores[] = {{"INICIAL", 170.4}, {"ATUALIZADO", 191.8}, {"EMPENHADO", 213.3},
                          {"LIQUIDADO", 235.5}, {"PAGO", 257.2}};

// Defaults fit the group headers. The summary passes Report scope and height 2.0 instead.
void somas(print::Band& b, int nivel, print::SumScope escopo = print::SumScope::Group, double topo = 0.3) {
    for (const auto& v : kValores)
        b.add(soma(v.campo, escopo, nivel, v.esq, topo, kLargValor));
}

// Levels follow call order: QUADRO 0, SUBFUNCAO 1, FONGRUPO 2, VINGRUPO 3, VINCODIGO 4. These are
// the levels given to somas below, so a reordering must change those numbers too.
print::Group& grupo(print::Report& r, const char* campo) {
    print::Group& g = r.groups.emplace_back();
    g.field = campo;
    g.header.height = 4.233;
    return g;
}

}  // namespace

void layoutQuadro3(print::Report& r, const print::DataSource& q3) {
    r.data = &q3;
    constexpr double esq = 5.292, larg = 273.315;

    print::Band& h = r.pageHeader;
    h.add(print::label("Despesas Orçamentárias com Recursos Próprios e Vinculados, do Exercício e de Exercícios "
                       "Anteriores",
                       esq, 28.575, larg, letra(9, false, true), print::Align::Center));
    // Single-line captions sit halfway between the two heading lines: (34.396 + 38.629) / 2 =
    // 36.5125.
    constexpr double l1 = 34.396, l2 = 38.629, meio = (l1 + l2) / 2;
    struct Esq { const char* t1; const char* t2; double x; };
    const Esq esquerdos[] = {{"Função", "", 5.3}, {"Sub", "Função", 16.9}, {"Fonte", "Recurso", 28.3},
                             {"Aplic.", "Cód.", 42.1}};
    for (const auto& c : esquerdos) {
        // An empty second line (only "Função") gives one label on the middle line instead of two.
        if (*c.t2 == '\0') {
            h.add(print::label(c.t1, c.x, meio, 11, negrito()));
            continue;
        }
        h.add(print::label(c.t1, c.x, l1, 11, negrito()));
        h.add(print::label(c.t2, c.x, l2, 11, negrito()));
    }
    h.add(print::label("Classificação Econômica", 62.4, meio, 60, negrito()));
    struct Dir { const char* t1; const char* t2; double direita; };
    const Dir direitos[] = {{"Dotação", "Inicial", 190.8}, {"Dotação", "Atualizada", 212.2},
                            {"Despesa", "Empenhada", 233.6}, {"Despesa", "Liquidada", 255.9},
                            {"Despesa", "Paga", 277.5}};
    for (const auto& c : direitos) {
        h.add(print::label(c.t1, c.direita - kLargValor, l1, kLargValor, negrito(), print::Align::Right));
        h.add(print::label(c.t2, c.direita - kLargValor, l2, kLargValor, negrito(), print::Align::Right));
    }
    // Rule under the headings, drawn on every page with the page header.
    h.add(print::hline(esq, 42.5, larg, 0.75));

    print::Group& quadro = grupo(r, "QUADRO");
    quadro.newPage = true;
    quadro.header.add(print::field("TITULO", 5.3, 0.3, 163.2, negrito()));
    somas(quadro.header, 0);

    print::Group& sub = grupo(r, "SUBFUNCAO");
    sub.header.add(print::field("SUBFUNCAO", 12.4, 0.3, 8.0, negrito()));
    sub.header.add(print::field("FUNCAONOME", 21.2, 0.3, 147.4, negrito()));
    somas(sub.header, 1);

    print::Group& fonte = grupo(r, "FONGRUPO");
    fonte.header.add(print::field("FONGRUPO", 20.6, 0.3, 7.0, negrito()));
    fonte.header.add(print::field("FONGRUPODESC", 28.3, 0.3, 140.2, negrito()));
    somas(fonte.header, 2);

    print::Group& vinGrupo = grupo(r, "VINGRUPO");
    // Height 0: the VINGRUPO group prints nothing but still breaks, and it keeps level 3 so
    // VINCODIGO stays at level 4.
    vinGrupo.header.height = 0;

    print::Group& vinCodigo = grupo(r, "VINCODIGO");
    vinCodigo.header.add(print::field("VINGRUPO", 28.3, 0.3, 7.7, negrito()));
    vinCodigo.header.add(print::field("VINCODIGO", 36.8, 0.3, 7.7, negrito()));
    // Cut before the first sum column so a long name never runs under the figures.
    vinCodigo.header.add(print::field("VINCODIGONOME", 45.5, 0.3, 170.4 - 45.5 - 0.5, negrito()));
    somas(vinCodigo.header, 4);

    print::Band& d = r.detail;
    d.height = 4.498;
    // Grey box behind the line, added first so the fields print over it, and named for
    // beforePrint.
    d.add(print::shape(5.3, 0.265, 273.3, 3.969, QColor(233, 233, 233))).name = "ppShape2";
    d.add(print::field("FUNCAO", 5.3, 0.5, 5.8));
    d.add(print::field("SUBFUNCAO", 12.4, 0.5, 7.7));
    d.add(print::field("FONGRUPO", 20.6, 0.5, 5.8));
    d.add(print::field("VINGRUPO", 28.3, 0.5, 7.7));
    d.add(print::field("VINCODIGO", 36.8, 0.5, 7.7));
    d.add(print::field("CATEC", 46.0, 0.5, 18.3));
    d.add(print::label("-", 64.3, 0.5, 1.5));
    d.add(print::field("NOME", 65.9, 0.5, 103.5));
    for (const auto& v : kValores) d.add(valor(v.campo, v.esq, 0.5, kLargValor));
    // One line in two on grey: the shading's visibility flips before every line.
    d.beforePrint = [](print::Band& b, const print::Row&) {
        if (auto* s = b.find("ppShape2")) s->visible = !s->visible;
    };

    r.summary.height = 13.229;
    r.summary.add(print::hline(esq, 1.0, larg, 0.75));
    r.summary.add(print::label("TOTAL:", 5.3, 2.0, 60, negrito()));
    // Report-scope totals at height 2.0, under the rule drawn at 1.0.
    somas(r.summary, 0, print::SumScope::Report, 2.0);
}

}  // namespace reports
