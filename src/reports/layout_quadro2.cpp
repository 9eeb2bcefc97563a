// Quadro 2, "Receitas Vinculadas": column captions under the caption of the statement, groups by
// statement line, source and earmarking with their sums ahead of their rows, a subtotal and a total.
#include "reports/estilo.h"
#include "reports/layouts.h"

namespace reports {

using namespace estilo;

namespace {

// Left edge and width of each amount column. The detail values and every sum row use these same
// figures so the amounts line up.
struct Valor { const char* campo; double esq; double larg; };
const Valor kValores[] = {{"PREV_INICIAL", 182.0, 28.8}, {"PREV_ATUAL", 212.5, 28.8}, {"ACUMULADO", 242.4, 26.7}};

// Adds one sum per amount column at height `topo`. The levels passed follow the order of groups in
// layoutQuadro2: 0 QUADRO, 2 FONGRUPO, 4 VINCODIGO.
void somas(print::Band& b, print::SumScope escopo, int nivel, double topo) {
    for (const auto& v : kValores)
        b.add(soma(v.campo, escopo, nivel, v.esq, topo, v.larg));
}

}  // namespace

void layoutQuadro2(print::Report& r, const print::DataSource& q2) {
    r.data = &q2;
    constexpr double larg = 251.354, regua = 19.6, largRegua = 251.4;

    // 0: QUADRO, a new page each, the column captions and the statement's caption.
    print::Group& quadro = r.groups.emplace_back();
    quadro.field = "QUADRO";
    quadro.newPage = true;
    // Each group sets reprintHeader, so the headers of open groups are repeated when a group
    // carries onto a new page.
    quadro.reprintHeader = true;
    print::Band& cab = quadro.header;
    cab.height = 14.552;
    struct Titulo { const char* l1; const char* l2; double esq1, larg1, esq2, larg2; print::Align a; };
    const Titulo titulos[] = {
        {"Fonte", "Recurso", 19.8, 7.5, 19.6, 11.1, print::Align::Left},
        {"Cód.", "Aplic.", 33.3, 8.0, 33.1, 10.5, print::Align::Left},
        {"Previsão Inicial", "do Exercício", 180.2, 28.6, 179.9, 28.8, print::Align::Right},
        {"Previsão Atualizada", "do Exercício", 210.1, 29.1, 210.3, 28.8, print::Align::Right},
        {"Arrecadação", "até o Período", 240.2, 28.8, 240.2, 28.8, print::Align::Right},
    };
    for (const auto& t : titulos) {
        cab.add(print::label(t.l1, t.esq1, 0.5, t.larg1, negrito(), t.a));
        cab.add(print::label(t.l2, t.esq2, 4.2, t.larg2, negrito(), t.a));
    }
    cab.add(print::label("Classificação Econômica da Receita", 44.5, 2.35, 60, negrito()));
    cab.add(print::hline(regua, 8.0, largRegua, 0.75));
    // The caption starts empty and is named so beforePrint can find it.
    cab.add(print::label(QString(), regua, 8.6, largRegua, negrito(9), print::Align::Center)).name = "ppLblTitulo";
    cab.add(print::hline(regua, 12.9, largRegua, 0.75));
    // The caption is set only when QUADRO is "1". For any other value the label's text is left
    // untouched.
    cab.beforePrint = [](print::Band& b, const print::Row& row) {
        if (row.text("QUADRO") == "1")
            if (auto* t = b.find("ppLblTitulo")) t->text = "RECEITAS VINCULADAS";
    };
    quadro.footer.height = 3.969;
    // Closes each QUADRO with its subtotal, using level-0 group sums.
    quadro.footer.add(print::label("SUBTOTAL DAS RECEITAS", 19.3, 0, 100, negrito()));
    somas(quadro.footer, print::SumScope::Group, 0, 0);

    // 1: the statement line, kept on one page when it fits.
    print::Group& titulo = r.groups.emplace_back();
    titulo.field = "TITULO";
    titulo.keepTogether = true;
    titulo.reprintHeader = true;
    titulo.header.height = 4.233;
    titulo.header.add(print::field("TITULO", 19.6, 0.3, 160, negrito()));

    // 2: source group, its sums ahead of its rows.
    print::Group& fonte = r.groups.emplace_back();
    fonte.field = "FONGRUPO";
    fonte.reprintHeader = true;
    fonte.header.height = 4.233;
    fonte.header.add(print::field("FONGRUPO", 19.6, 0.3, 7.4, negrito()));
    fonte.header.add(print::field("FONGRUPODESC", 28.3, 0.3, 151.9, negrito()));
    // The sums sit in the header, so each source's totals print above its rows.
    somas(fonte.header, print::SumScope::Group, 2, 0.3);

    // 3: earmarking group: breaks only.
    print::Group& vinGrupo = r.groups.emplace_back();
    // No band height and no content: this group only adds a break on VINGRUPO and takes level 3,
    // between the source sums at 2 and the code sums at 4.
    vinGrupo.field = "VINGRUPO";
    vinGrupo.reprintHeader = true;

    // 4: earmarking code, its sums ahead of its rows.
    print::Group& vinCodigo = r.groups.emplace_back();
    vinCodigo.field = "VINCODIGO";
    vinCodigo.reprintHeader = true;
    vinCodigo.header.height = 4.233;
    vinCodigo.header.add(print::field("VINGRUPO", 28.3, 0.3, 7.7, negrito()));
    vinCodigo.header.add(print::field("VINCODIGO", 36.8, 0.3, 7.7, negrito()));
    vinCodigo.header.add(print::field("VINCODIGONOME", 46.0, 0.3, 134.1, negrito()));
    somas(vinCodigo.header, print::SumScope::Group, 4, 0.3);

    r.detail.height = 4.233;
    r.detail.add(print::field("FONGRUPO", 21.2, 0.3, 5.8));
    r.detail.add(print::field("VINGRUPO", 28.3, 0.3, 7.7));
    r.detail.add(print::field("VINCODIGO", 36.8, 0.3, 7.7));
    r.detail.add(print::field("CODRE", 46.0, 0.3, 16.1));
    // Fixed dash between the revenue code and its name.
    r.detail.add(print::label("-", 61.9, 0.3, 1.5));
    r.detail.add(print::field("NOMRE", 63.5, 0.3, 116.7));
    for (const auto& v : kValores) r.detail.add(valor(v.campo, v.esq, 0.3, v.larg));

    r.summary.height = 13.229;
    r.summary.add(print::hline(18.785, 1.0, larg, 0.75));
    r.summary.add(print::label("TOTAL:", 19.3, 2.0, 60, negrito()));
    // Report-scope sums for the grand total, placed at 2.0, under the rule drawn at 1.0.
    somas(r.summary, print::SumScope::Report, 0, 2.0);
}

}  // namespace reports
