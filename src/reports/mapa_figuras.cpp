/*
 * Finds which printed figures come from which table cells by laying the statement out three extra
 * times, each time with every non-null amount cell replaced by a mark built from its 1-based
 * number, and reading back the number printed in the same box of each layout. A single cell prints
 * its own mark. A run of k consecutive cells starting at number f prints f·k + k(k−1)/2 in the
 * first layout, that plus k(N+1) in the second, and the sum of the squares of the numbers in the
 * third, which together pin the run down. Only runs whose cells all share one table and column are
 * kept as figures. figuraEm and celulaEm then look figures up by page and point.
 */
#include "reports/mapa_figuras.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "print/layout.h"

namespace reports {

namespace {

// The number a printed amount or percentage shows ("1.234,00", "12,00 %"), or nothing.
std::optional<double> numeroImpresso(const QString& texto) {
    QString t = texto;
    // Drops the thousands dots, the percent sign and spaces, then makes the comma the decimal
    // point: "1.234,00" → "1234.00" → 1234, and "12,00 %" → 12.
    t.remove(QLatin1Char('.')).remove(QLatin1Char('%')).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The statement laid out with each cell's amount replaced by marca(its 1-based number).
std::vector<print::Page> paginasComMarcas(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos,
                                          const Entidade& entidade, const std::vector<statements::Celula>& celulas,
                                          const std::function<double(double)>& marca) {
    // Marks go into copies, so the caller's tables are not modified. The `marcadas` pointers refer
    // to `copias`, which lives until the layout below has been produced.
    std::map<std::string, db::MemTable> copias;
    for (const auto& [nome, t] : tabelas) copias[nome] = *t;
    for (size_t i = 0; i < celulas.size(); ++i)
        copias[celulas[i].tabela].set(celulas[i].linha - 1, celulas[i].coluna, marca(double(i + 1)));
    Tabelas marcadas;
    for (const auto& [nome, t] : copias) marcadas[nome] = &t;
    auto rel = montaRelatorio(quadro, marcadas, textos, entidade);
    return print::layoutPages(rel->report());
}

// The number printed in the same box of another layout of the page.
std::optional<double> mesmaCaixa(const print::Page& pagina, const QRectF& caixa) {
    for (const print::Item& item : pagina.items)
        if (const auto* t = std::get_if<print::TextItem>(&item); t && t->box == caixa) return numeroImpresso(t->text);
    return std::nullopt;
}

bool inteiro(double x) { return std::fabs(x - std::round(x)) < 1e-6; }

}  // namespace

MapaFiguras::MapaFiguras(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, const Entidade& entidade) {
    std::vector<statements::Celula> celulas;
    for (const auto& [nome, t] : tabelas)
        for (const std::string& col : statements::colunasDeValor(*t))
            for (size_t r = 0; r < t->size(); ++r)
                if (!t->at(r, col).isNull()) celulas.push_back({nome[1] - '0', nome, r + 1, col});
    const double n = double(celulas.size());
    auto marcadas = [&](const std::function<double(double)>& marca) {
        return paginasComMarcas(quadro, tabelas, textos, entidade, celulas, marca);
    };
    const std::vector<print::Page> a = marcadas([](double m) { return m; });
    // Shifting each mark by n + 1 makes a run of k cells rise by exactly k(n + 1), which gives k.
    const std::vector<print::Page> b = marcadas([n](double m) { return m + n + 1; });
    const std::vector<print::Page> c = marcadas([](double m) { return m * m; });
    // Pages are matched by index, only as far as all three layouts have pages.
    for (size_t p = 0; p < a.size() && p < b.size() && p < c.size(); ++p) {
        for (const print::Item& item : a[p].items) {
            const auto* ta = std::get_if<print::TextItem>(&item);
            if (!ta) continue;
            const auto va = numeroImpresso(ta->text);
            const auto vb = va ? mesmaCaixa(b[p], ta->box) : std::nullopt;
            if (!va || !vb || !inteiro(*va) || *va < 1) continue;
            // k numbers, each N + 1 higher in the second layout.
            const double k = std::round((*vb - *va) / (n + 1));
            if (k < 1 || !inteiro((*vb - *va) / (n + 1))) continue;
            const double primeiro = (*va - k * (k - 1) / 2) / k;
            // The run must lie within cells 1 to n, otherwise the number is not a mark.
            if (!inteiro(primeiro) || primeiro < 1 || primeiro + k - 1 > n) continue;
            const size_t de = size_t(std::round(primeiro)) - 1, ate = de + size_t(k);
            if (k == 1) {
                figuras_.push_back({int(p), ta->box, celulas[de], {}});
                continue;
            }
            double quadrados = 0;
            for (size_t i = de; i < ate; ++i) quadrados += double(i + 1) * double(i + 1);
            const auto vc = mesmaCaixa(c[p], ta->box);
            // The third layout must show the run's sum of squares (9 + 16 = 25 in the example),
            // within 0.5 since amounts print with two decimals.
            if (!vc || std::fabs(*vc - quadrados) > 0.5) continue;
            std::vector<statements::Celula> parcelas(celulas.begin() + long(de), celulas.begin() + long(ate));
            const statements::Celula& um = parcelas.front();
            const bool umaColuna = std::all_of(parcelas.begin(), parcelas.end(), [&](const statements::Celula& x) {
                return x.tabela == um.tabela && x.coluna == um.coluna;
            });
            // Row 0 in the figure's cell marks it as a sum over one column. A run that mixes
            // tables or columns is not recorded.
            if (umaColuna) figuras_.push_back({int(p), ta->box, {um.quadro, um.tabela, 0, um.coluna}, std::move(parcelas)});
        }
    }
}

const MapaFiguras::Figura* MapaFiguras::figuraEm(int pagina, QPointF mm) const {
    for (const Figura& f : figuras_)
        if (f.pagina == pagina && f.caixa.adjusted(-0.3, -0.3, 0.3, 0.3).contains(mm)) return &f;
    return nullptr;
}

std::optional<statements::Celula> MapaFiguras::celulaEm(int pagina, QPointF mm) const {
    const Figura* f = figuraEm(pagina, mm);
    // Only single-cell figures yield a cell. Sums have parcelas and return nothing here.
    if (!f || !f->parcelas.empty()) return std::nullopt;
    return f->celula;
}

}  // namespace reports
