#include "reports/mapa_figuras.h"

#include <cmath>

#include "print/layout.h"

namespace reports {

namespace {

// The number a printed amount or percentage shows ("1.234,00", "12,00 %"), or nothing.
std::optional<double> numeroImpresso(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('.')).remove(QLatin1Char('%')).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::vector<print::Page> paginasComMarcas(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos,
                                          const Entidade& entidade, const std::vector<statements::Celula>& celulas,
                                          double desvio) {
    std::map<std::string, db::MemTable> copias;
    for (const auto& [nome, t] : tabelas) copias[nome] = *t;
    for (size_t i = 0; i < celulas.size(); ++i)
        copias[celulas[i].tabela].set(celulas[i].linha - 1, celulas[i].coluna, double(i + 1) + desvio);
    Tabelas marcadas;
    for (const auto& [nome, t] : copias) marcadas[nome] = &t;
    auto rel = montaRelatorio(quadro, marcadas, textos, entidade);
    return print::layoutPages(rel->report());
}

}  // namespace

MapaFiguras::MapaFiguras(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, const Entidade& entidade) {
    std::vector<statements::Celula> celulas;
    for (const auto& [nome, t] : tabelas)
        for (size_t r = 0; r < t->size(); ++r)
            for (const std::string& col : statements::colunasDeValor(*t))
                if (!t->at(r, col).isNull()) celulas.push_back({nome[1] - '0', nome, r + 1, col});
    const double n = double(celulas.size());
    const std::vector<print::Page> a = paginasComMarcas(quadro, tabelas, textos, entidade, celulas, 0);
    const std::vector<print::Page> b = paginasComMarcas(quadro, tabelas, textos, entidade, celulas, n + 1);
    for (size_t p = 0; p < a.size() && p < b.size(); ++p) {
        for (const print::Item& item : a[p].items) {
            const auto* ta = std::get_if<print::TextItem>(&item);
            if (!ta) continue;
            const auto va = numeroImpresso(ta->text);
            if (!va || *va < 1 || *va > n || std::floor(*va) != *va) continue;
            // The same box in the second layout must show the same cell's second number.
            for (const print::Item& outro : b[p].items) {
                const auto* tb = std::get_if<print::TextItem>(&outro);
                if (!tb || tb->box != ta->box) continue;
                if (const auto vb = numeroImpresso(tb->text); vb && *vb - *va == n + 1)
                    figuras_.push_back({int(p), ta->box, celulas[size_t(*va) - 1]});
                break;
            }
        }
    }
}

std::optional<statements::Celula> MapaFiguras::celulaEm(int pagina, QPointF mm) const {
    for (const Figura& f : figuras_)
        if (f.pagina == pagina && f.caixa.adjusted(-0.3, -0.3, 0.3, 0.3).contains(mm)) return f.celula;
    return std::nullopt;
}

}  // namespace reports
