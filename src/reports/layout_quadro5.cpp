// Quadro 5, "Aplicações dos Recursos Próprios em Saúde": the revenue base (sub-report A) and the
// 15 % minimum (sub-report B) side by side, then the application in health (table C) under its
// column headings, with amounts and their shares of the base.
#include <memory>

#include "reports/estilo.h"
#include "reports/layouts.h"

namespace reports {

using namespace estilo;

namespace {

constexpr double kEsq = 5.292, kLarg = 273.315, kDir = kEsq + kLarg;
constexpr double kGrossa = 1.5, kFina = 0.5;

// Table A: the revenue base of the minimum, one group per GRUPO, closed by its totals.
std::shared_ptr<print::Report> subReportA(const print::DataSource& q5a) {
    auto r = std::make_shared<print::Report>();
    r->data = &q5a;
    constexpr double larg = 139.7, v1 = 70.4, v2 = 97.9, lv = 26.7;
    print::Group& g = r->groups.emplace_back();
    g.field = "GRUPO";
    print::Band& h = g.header;
    h.height = 13.2;
    h.add(print::field("GRUPO", kEsq, 0.5, larg - kEsq, negrito(9), print::Align::Center));
    h.add(print::hline(kEsq, 4.6, larg - kEsq, kGrossa));  // within the page frame's left edge
    h.add(print::label("Previsão Atualizada", v1, 7.3, lv, negrito(), print::Align::Right));
    h.add(print::label("Arrecadação", v2, 5.6, lv, negrito(), print::Align::Right));
    h.add(print::label("até o Período", v2, 9.0, lv, negrito(), print::Align::Right));
    h.add(print::hline(kEsq, 12.7, larg - kEsq, kFina));
    // The captions and the totals belong to table A's group: kept visible for it.
    h.beforePrint = [](print::Band& b, const print::Row&) { b.visible = true; };

    r->detail.height = 3.969;
    r->detail.add(print::field("TITULO", 8.5, 0.3, 61.1));
    r->detail.add(valor("VALOR1", v1, 0.3, lv));
    r->detail.add(valor("VALOR2", v2, 0.3, lv));

    print::Band& f = g.footer;
    f.height = 5.0;
    f.add(print::hline(v1, 0.5, v2 + lv - v1, kFina));
    f.add(print::label("Total", 8.5, 1.1, 40, negrito()));
    f.add(soma("VALOR1", print::SumScope::Group, 0, v1, 1.1, lv));
    f.add(soma("VALOR2", print::SumScope::Group, 0, v2, 1.1, lv));
    f.beforePrint = [](print::Band& b, const print::Row&) { b.visible = true; };
    return r;
}

// Table B: the 15 % of the base, captions over figures.
std::shared_ptr<print::Report> subReportB(const print::DataSource& q5b) {
    auto r = std::make_shared<print::Report>();
    r->data = &q5b;
    constexpr double larg = 133.9;
    print::Group& g = r->groups.emplace_back();
    g.field = "GRUPO";
    g.header.height = 5.2;
    g.header.add(print::field("GRUPO", 0, 0.5, larg, negrito(9), print::Align::Center));
    g.header.add(print::hline(0, 4.6, larg, kGrossa));

    r->detail.height = 7.6;
    r->detail.add(print::field("COLUNA1", 7.9, 0.6, 57.2, negrito(), print::Align::Right));
    r->detail.add(print::field("COLUNA2", 66.9, 0.6, 41.5, negrito(), print::Align::Right));
    r->detail.add(valor("VALOR1", 7.9, 4.0, 57.2));
    r->detail.add(valor("VALOR2", 66.9, 4.0, 41.5));

    g.footer.height = 4.5;
    g.footer.add(print::label("TOTAL (15%)", 1.0, 0.6, 40, negrito()));
    return r;
}

}  // namespace

void layoutQuadro5(print::Report& r, const print::DataSource& q5a, const print::DataSource& q5b,
                   const print::DataSource& q5c) {
    r.data = &q5c;

    // 0: QUADRO of table C: sub-reports A and B side by side, then table C's headings under A.
    print::Group& quadro = r.groups.emplace_back();
    quadro.field = "QUADRO";
    print::Band& h = quadro.header;
    h.add(print::subReport(subReportA(q5a), 0, 0, 139.7)).name = "subA";
    h.add(print::subReport(subReportB(q5b), 144.7, 0, 133.9)).name = "subB";
    auto sob = [&](print::Element e) -> print::Element& {
        e.below = "subA";
        return h.add(std::move(e));
    };
    sob(print::hline(kEsq, 2.0, kLarg, kFina));
    sob(print::label("DESPESAS COM RECURSOS DA SAÚDE", kEsq, 2.6, kLarg, negrito(9), print::Align::Center));
    sob(print::hline(kEsq, 6.6, kLarg, kGrossa));
    struct Cabeca { const char* l1; const char* l2; double x; };
    const Cabeca cabecas[] = {{"Dotação Atualizada", "(para o Exercício)", 93.4},
                              {"Despesa Empenhada", "(até o Período)", 139.4},
                              {"Despesa Liquidada", "(até o Período)", 185.5},
                              {"Despesa Paga", "(até o Período)", 231.8}};
    for (const auto& c : cabecas) {
        sob(print::label(c.l1, c.x, 7.4, 45.5, negrito(), print::Align::Center));
        sob(print::label(c.l2, c.x, 10.7, 45.5, negrito(), print::Align::Center));
        sob(print::hline(c.x + 1.0, 14.2, 43.5, kFina));
        sob(print::label("Valor", c.x, 14.8, 30.4, negrito(), print::Align::Right));
        sob(print::label("%", c.x + 31.2, 14.8, 14.3, negrito(), print::Align::Right));
    }
    sob(print::hline(93.4, 18.4, kDir - 93.4, kFina));
    h.height = 18.8;

    // 1: GRUPO of table C, kept on one page.
    print::Group& grupo = r.groups.emplace_back();
    grupo.field = "GRUPO";
    grupo.keepTogether = true;
    grupo.header.height = 5.4;
    grupo.header.add(print::field("GRUPO", kEsq, 0.6, kLarg, negrito(9), print::Align::Center));
    grupo.header.add(print::hline(kEsq, 4.8, kLarg, kGrossa));

    // 2: SUBGRUPO, shown only when there is one.
    print::Group& sub = r.groups.emplace_back();
    sub.field = "SUBGRUPO";
    sub.header.height = 5.0;
    sub.header.add(print::field("SUBGRUPO", kEsq, 0.6, 87.3, negrito(9), print::Align::Center));
    sub.header.add(print::hline(kEsq, 4.6, 87.3, kFina));
    sub.header.beforePrint = [](print::Band& b, const print::Row& row) {
        b.visible = !row.text("SUBGRUPO").trimmed().isEmpty();
    };

    struct Coluna { const char* campo; double x; double larg; print::Align a; print::Format f; };
    const Coluna colunas[] = {
        {"DOTACAO", 93.4, 30.4, print::Align::Center, print::Format::Amount},
        {"DOTACAO_PER", 124.6, 14.3, print::Align::Right, print::Format::Percent},
        {"EMPENHADO", 139.4, 30.4, print::Align::Center, print::Format::Amount},
        {"EMPENHADO_PER", 170.7, 14.3, print::Align::Right, print::Format::Percent},
        {"LIQUIDADO", 185.5, 30.4, print::Align::Center, print::Format::Amount},
        {"LIQUIDADO_PER", 216.7, 14.3, print::Align::Right, print::Format::Percent},
        {"PAGO", 232.0, 30.4, print::Align::Center, print::Format::Amount},
        {"PAGO_PER", 263.0, 14.3, print::Align::Right, print::Format::Percent},
    };
    r.detail.height = 4.233;
    r.detail.add(print::field("TITULO", 5.6, 0.4, 87.0));
    for (const auto& c : colunas) r.detail.add(cabe(print::field(c.campo, c.x, 0.4, c.larg, letra(), c.a, c.f)));
}

}  // namespace reports
