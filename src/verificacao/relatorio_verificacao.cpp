/*
 * Builds a printable report from a list of checks. The constructor flattens each check into rows
 * of a three-column table source (TIPO, MARCA, TEXTO): a header row, then text rows for its
 * conclusion, figures and examples. It then lays out a report over that source inside the shared
 * page frame. The detail band's beforePrint hook reads TIPO on each row to choose bold and indent.
 * The report keeps only a raw pointer to the table source owned by this object, so the object must
 * outlive every use of report().
 */
#include "verificacao/relatorio_verificacao.h"

#include "print/band.h"
#include "verificacao/formatos.h"

namespace verificacao {

namespace {

const reports::Moldura kMoldura{"Verificação", "Verificação dos Quadros da Saúde",
                                "Verificação dos Quadros 1, 2, 3 e 5 da Saúde", 5.292, 273.315, 29.104, 28.576,
                                17.727, 6.879, 7.938, 8.202};

// Row kinds of the report's source.
const QString kCabecalho = "C";  // a check: mark, description
const QString kTexto = "T";      // its conclusion, a figure or an example

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

const reports::Moldura& molduraVerificacao() { return kMoldura; }

RelatorioVerificacao::RelatorioVerificacao(const std::vector<Verificacao>& v, const reports::TextosRelatorio& textos,
                                           const reports::Entidade& entidade)
    : linhas_(std::make_unique<print::TableSource>(QStringList{"TIPO", "MARCA", "TEXTO"})),
      report_(std::make_shared<print::Report>()) {
    for (const Verificacao& c : v) {
        linhas_->append({kCabecalho, q("[" + marca(c) + "]"), q(c.descricao)});
        linhas_->append({kTexto, QString(), q(c.conclusao)});
        std::string figuras;
        // All figures share one row, separated by three spaces, e.g. "base: R$ 1.000,00   minimo:
        // R$ 150,00"; a check with no figures gets no row.
        for (const Figura& f : c.figuras) figuras += (figuras.empty() ? "" : "   ") + f.nome + ": " + textoFigura(f);
        if (!figuras.empty()) linhas_->append({kTexto, QString(), q(figuras)});
        for (const Linha& l : c.exemplos) {
            std::string t = "-";
            // One row per example, e.g. "- linha=Quadro 1, linha 3 coluna=ACUMULADO".
            for (const Figura& f : l) t += " " + f.nome + "=" + textoFigura(f);
            linhas_->append({kTexto, QString(), q(t)});
        }
    }

    print::Report& r = *report_;
    reports::aplicaMoldura(r, kMoldura, entidade, textos);
    r.title = "Verificação";
    r.data = linhas_.get();
    const double x = kMoldura.esquerda;
    print::Font f8;
    f8.points = 8;
    r.detail.height = 4.2;
    auto& marcaEl = r.detail.add(print::field("MARCA", x, 0.4, 22, f8));
    marcaEl.name = "MARCA";
    auto& texto = r.detail.add(print::field("TEXTO", x + 24, 0.4, kMoldura.largura - 24, f8));
    texto.name = "TEXTO";
    texto.fit = print::Fit::Wrap;
    r.detail.beforePrint = [](print::Band& b, const print::Row& row) {
        const bool cabecalho = row.text("TIPO") == kCabecalho;
        b.setBold(cabecalho);
        // MARCA is 22 wide at the left edge, so header text starts 24 in and the other rows 28,
        // indented under the description.
        if (auto* t = b.find("TEXTO")) t->box.setLeft(kMoldura.esquerda + (cabecalho ? 24 : 28));
    };
}

}  // namespace verificacao
