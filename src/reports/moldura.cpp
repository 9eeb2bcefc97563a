/*
 * Builds the page frame that the statements' reports share. molduraDoQuadro looks up a statement's
 * frame measures in the report table and throws for a number that has none. aplicaMoldura resets
 * the report's page and title, then fills the page header with the entity block and the title
 * block, and fills the footer with the rule, caption and page count. Named elements can be found
 * later with Band::find; here the unit label is filled through kUnidade when the header prints.
 * Positions are in millimetres, and right-aligned items are placed back from the layout's right
 * edge.
 */
#include "reports/moldura.h"

#include <stdexcept>

#include "print/band.h"
#include "reports/quadros_relatorio.h"

namespace reports {

namespace {

// Every frame text uses "Roman 20cpi" unless a font name is given, and is not bold by default.
print::Font letra(double pontos, bool negrito = false, const QString& nome = "Roman 20cpi") {
    print::Font f;
    f.name = nome;
    f.points = pontos;
    f.bold = negrito;
    return f;
}

}  // namespace

const Moldura& molduraDoQuadro(int quadro) {
    const RelatorioDoQuadro* r = relatorioDoQuadro(quadro);
    if (!r) throw std::invalid_argument("Quadro sem relatório: " + std::to_string(quadro));
    return r->moldura;
}

void aplicaMoldura(print::Report& r, const Moldura& m, const Entidade& e, const TextosRelatorio& textos) {
    r.page = print::PageSetup{};
    r.title = "Report";
    const double dir = m.direita();

    print::Band& h = r.pageHeader;
    h.height = m.alturaCabecalho;
    // Entity block. The logo keeps its box even when there is no picture.
    h.add(print::image(e.logo, 18.521, 2.910, 17.992, 17.463)).name = "ppLogo";
    // Marks an element to grow to fit its text before adding it. It is used for the entity fields,
    // whose length depends on the entity.
    auto cresce = [&](print::Element el) -> print::Element& {
        el.fit = print::Fit::Grow;
        return h.add(std::move(el));
    };
    cresce(print::label(e.nome, 42.069, 3.704, 20, letra(12, true, "Draft 10cpi"))).name = "CLNT1";
    cresce(print::label(e.endereco, 42.069, 9.790, 20, letra(8))).name = "ENDERE";
    cresce(print::label(e.cgc, 42.069, 15.610, 20, letra(8))).name = "CGC";
    h.add(print::label("Saúde Exercício:", 83.344, 15.610, 23.5, letra(8)));
    cresce(print::label(e.exercicio, 107.156, 15.610, 12, letra(8))).name = "MEXER";
    // The label is right-aligned in the 40 mm that end at the right edge. For Quadro 1 the right
    // edge is 18.785 + 241.565 = 260.35, so the label spans 220.35 to 260.35.
    h.add(print::label(m.anexo, dir - 40, 9.790, 40, letra(8, false, "Courier New"), print::Align::Right)).name =
        "ppAnexo";
    h.add(print::label(textos.periodo, dir - 53.425, 15.875, 53.425, letra(9), print::Align::Right)).name = kPeriodo;

    // Title block.
    h.add(print::hline(m.esquerda, 22.490, m.largura, 0.75));
    h.add(print::label(m.titulo, m.esquerda, 23.548, m.largura, letra(11, true), print::Align::Center)).name =
        kTitulo;
    // The label is left empty here and is filled by the header's beforePrint.
    h.add(print::label(QString(), dir - 30, 23.548, 30, letra(8), print::Align::Right)).name = kUnidade;
    h.add(print::hline(m.esquerda, m.linhaFechamento, m.largura, 0.75));

    // The unit follows the module's unit index each time the report prints.
    const QString unidade = textoUnidade(textos.grUnidIndex);
    h.beforePrint = [unidade](print::Band& band, const print::Row&) {
        if (auto* u = band.find(kUnidade)) u->text = unidade;
    };

    print::Band& f = r.pageFooter;
    f.height = m.alturaRodape;
    f.add(print::hline(m.esquerda, m.linhaRodape, m.largura, 0.75));
    // The caption stops 40 mm short of the right edge. This leaves room for the page count, which
    // takes the last 38 mm.
    f.add(print::label(m.rodape + textos.versao, m.esquerda, m.legendaRodape, m.largura - 40, letra(8))).name =
        kLabelVersao;
    f.add(print::pageCount(dir - 38, m.paginasRodape, 38, letra(8)));
}

}  // namespace reports
