/*
 * Builds the rows of a frame's export tables from a MemTable. Each row's columns become cells,
 * with numbers in non-text columns rounded to cents. When the definition names a break field and a
 * subtotal label, a subtotal row follows each run of equal break values. A grand total row ends
 * the list when a total label is set and rows exist. linhaTotal sums the amount columns over a row
 * range, puts the label in the first text column and leaves the other cells empty.
 */
#include "reports/exporta_tabelas.h"

#include "data/funcoes.h"
#include "reports/quadros_relatorio.h"

namespace reports {

namespace {

// An empty list returned by reference for frames without a report.
const std::vector<TabelaExporta> kNenhuma;

double centavos(double v) { return data::Arredonda(2, v); }

Celula celula(const db::Value& v, TipoColuna tipo) {
    if (v.isNull()) return {};
    if (tipo != TipoColuna::Texto && v.isNumber()) return centavos(v.asDouble());
    return v.asString();
}

// A total row: the label in the first text column, the sums of the amount columns.
LinhaExporta linhaTotal(const TabelaExporta& def, const db::MemTable& t, const std::string& rotulo, size_t de,
                        size_t ate) {
    LinhaExporta l;
    l.total = true;
    bool rotulado = false;
    for (const auto& c : def.colunas) {
        if (c.tipo == TipoColuna::Valor) {
            double s = 0;
            const int col = t.fieldIndex(c.campo);
            // Sums the unrounded values and rounds only the total.
            for (size_t r = de; r < ate; ++r) s += t.at(r, col).asDouble();
            l.celulas.emplace_back(centavos(s));
        } else if (c.tipo == TipoColuna::Texto && !rotulado) {
            l.celulas.emplace_back(rotulo);
            rotulado = true;
        } else {
            l.celulas.emplace_back();
        }
    }
    return l;
}

}  // namespace

const std::vector<TabelaExporta>& tabelasExporta(int quadro) {
    const RelatorioDoQuadro* r = relatorioDoQuadro(quadro);
    return r ? r->exporta : kNenhuma;
}

std::vector<LinhaExporta> linhasExporta(const TabelaExporta& def, const db::MemTable& t) {
    std::vector<LinhaExporta> linhas;
    if (!t.hasFields()) return linhas;  // never computed: no columns, no rows
    std::vector<int> indices;
    for (const auto& c : def.colunas) indices.push_back(t.fieldIndex(c.campo));
    const int quebra = def.quebra.empty() ? -1 : t.fieldIndex(def.quebra);
    size_t inicio = 0;
    for (size_t r = 0; r < t.size(); ++r) {
        LinhaExporta l;
        for (size_t c = 0; c < def.colunas.size(); ++c) l.celulas.push_back(celula(t.at(r, indices[c]), def.colunas[c].tipo));
        linhas.push_back(std::move(l));
        // A run closes at the last row or where the next break value differs. E.g. A, A, B closes
        // after rows 1 and 2, so the subtotals cover rows 0–1 and row 2.
        const bool fecha = quebra >= 0 && (r + 1 == t.size() || !(t.at(r + 1, quebra) == t.at(r, quebra)));
        if (fecha && !def.subtotal.empty()) {
            linhas.push_back(linhaTotal(def, t, def.subtotal, inicio, r + 1));
            inicio = r + 1;
        }
    }
    if (!def.total.empty() && !t.isEmpty()) linhas.push_back(linhaTotal(def, t, def.total, 0, t.size()));
    return linhas;
}

}  // namespace reports
