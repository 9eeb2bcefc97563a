#include "reports/exporta_tabelas.h"

#include "data/funcoes.h"

namespace reports {

namespace {

using T = TipoColuna;

const std::vector<ColunaExporta> kValoresReceita = {
    {"PREV_INICIAL", "Previsão Inicial do Exercício", T::Valor},
    {"PREV_ATUAL", "Previsão Atualizada do Exercício", T::Valor},
    {"ACUMULADO", "Arrecadação até o Período", T::Valor},
};

std::vector<ColunaExporta> mais(std::vector<ColunaExporta> a, const std::vector<ColunaExporta>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<TabelaExporta> kQuadro1 = {
    {"Q1", mais({{"TITULO", "Discriminação", T::Texto}}, kValoresReceita), "", "", ""},
};

const std::vector<TabelaExporta> kQuadro2 = {
    {"Q2",
     mais({{"TITULO", "Discriminação", T::Texto},
           {"FONGRUPO", "Fonte Recurso", T::Texto},
           {"FONGRUPODESC", "Descrição da Fonte", T::Texto},
           {"VINGRUPO", "Grupo Aplicação", T::Texto},
           {"VINCODIGO", "Cód. Aplic.", T::Texto},
           {"VINCODIGONOME", "Descrição da Aplicação", T::Texto},
           {"CODRE", "Classificação Econômica da Receita", T::Texto},
           {"NOMRE", "Descrição da Receita", T::Texto}},
          kValoresReceita),
     "SUBTOTAL DAS RECEITAS", "QUADRO", "TOTAL:"},
};

const std::vector<TabelaExporta> kQuadro3 = {
    {"Q3",
     {{"TITULO", "Discriminação", T::Texto},
      {"FUNCAO", "Função", T::Texto},
      {"SUBFUNCAO", "Sub Função", T::Texto},
      {"FUNCAONOME", "Descrição da Subfunção", T::Texto},
      {"FONGRUPO", "Fonte Recurso", T::Texto},
      {"FONGRUPODESC", "Descrição da Fonte", T::Texto},
      {"VINGRUPO", "Grupo Aplicação", T::Texto},
      {"VINCODIGO", "Aplic. Cód.", T::Texto},
      {"VINCODIGONOME", "Descrição da Aplicação", T::Texto},
      {"CATEC", "Classificação Econômica", T::Texto},
      {"NOME", "Descrição da Despesa", T::Texto},
      {"INICIAL", "Dotação Inicial", T::Valor},
      {"ATUALIZADO", "Dotação Atualizada", T::Valor},
      {"EMPENHADO", "Despesa Empenhada", T::Valor},
      {"LIQUIDADO", "Despesa Liquidada", T::Valor},
      {"PAGO", "Despesa Paga", T::Valor}},
     "", "", "TOTAL:"},
};

const std::vector<TabelaExporta> kQuadro5 = {
    {"Q5A",
     {{"GRUPO", "Grupo", T::Texto},
      {"TITULO", "Discriminação", T::Texto},
      {"VALOR1", "Previsão Atualizada", T::Valor},
      {"VALOR2", "Arrecadação até o Período", T::Valor}},
     "Total", "GRUPO", ""},
    {"Q5B",
     {{"GRUPO", "Grupo", T::Texto},
      {"COLUNA1", "Coluna 1", T::Texto},
      {"VALOR1", "Valor 1", T::Valor},
      {"COLUNA2", "Coluna 2", T::Texto},
      {"VALOR2", "Valor 2", T::Valor}},
     "", "", ""},
    {"Q5C",
     {{"GRUPO", "Grupo", T::Texto},
      {"SUBGRUPO", "Subgrupo", T::Texto},
      {"TITULO", "Discriminação", T::Texto},
      {"DOTACAO", "Dotação Atualizada (para o Exercício) - Valor", T::Valor},
      {"DOTACAO_PER", "Dotação Atualizada - %", T::Percentual},
      {"EMPENHADO", "Despesa Empenhada (até o Período) - Valor", T::Valor},
      {"EMPENHADO_PER", "Despesa Empenhada - %", T::Percentual},
      {"LIQUIDADO", "Despesa Liquidada (até o Período) - Valor", T::Valor},
      {"LIQUIDADO_PER", "Despesa Liquidada - %", T::Percentual},
      {"PAGO", "Despesa Paga (até o Período) - Valor", T::Valor},
      {"PAGO_PER", "Despesa Paga - %", T::Percentual}},
     "", "", ""},
};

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
    switch (quadro) {
    case 1: return kQuadro1;
    case 2: return kQuadro2;
    case 3: return kQuadro3;
    case 5: return kQuadro5;
    default: return kNenhuma;
    }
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
