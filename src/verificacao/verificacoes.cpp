/*
 * Runs the annex checks. verificaAnexo calls the groups in a fixed order: legal minimum per
 * expenditure stage, Quadro 5 revenue bases against Quadro 1, Quadro 5 expenditure against Quadro
 * 3 sums, Quadro 3 committed against the external consultation, internal totals of Quadros 1 and
 * 5, then three warnings from the database findings. Each result is appended to one vector in that
 * order. Groups find rows in the annex's computed tables by SEQ number or exact TITULO text and
 * take the first match. Amounts are turned into whole cents before they are added or compared, so
 * equal means the same cents.
 */
#include "verificacao/verificacoes.h"

#include <cmath>

#include "data/formato_numero.h"
#include "statements/UClasseEnsinoQuadro5.h"

namespace verificacao {

namespace {

// Rounds to the nearest cent: 12.344 gives 1234, 12.346 gives 1235.
int64_t centavos(double v) { return std::llround(v * 100); }
double reais(int64_t c) { return double(c) / 100; }

// Null cells count as zero in sums; numeroOuNada keeps null apart so a missing figure shows as
// empty rather than as 0.
double numero(const db::Value& v) { return v.isNull() ? 0.0 : v.asDouble(); }
std::optional<double> numeroOuNada(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.asDouble();
}
std::string texto(const db::MemTable& t, size_t r, const char* coluna) {
    const db::Value& v = t.at(r, coluna);
    return v.isNull() ? std::string() : v.asString();
}

// Exact text match on the first row that has it; a later row with the same text is never reached.
std::optional<size_t> linhaCom(const db::MemTable& t, const char* coluna, const std::string& valor) {
    for (size_t r = 0; r < t.size(); ++r)
        if (texto(t, r, coluna) == valor) return r;
    return std::nullopt;
}

// First row whose SEQ equals seq; rows with a null SEQ are skipped.
std::optional<size_t> linhaSeq(const db::MemTable& t, int seq) {
    for (size_t r = 0; r < t.size(); ++r) {
        const db::Value& v = t.at(r, "SEQ");
        if (!v.isNull() && v.asInt() == seq) return r;
    }
    return std::nullopt;
}

// The rows of Quadro 3 that Quadro 5 takes, by Quadro 5's own rules: own resources (its
// appropriation) and, of these, the earmarking groups 3xx that are own health money (its expenditure).
bool recursoProprio(const db::MemTable& t, size_t r) { return statements::TEnsinoQ5::RecursoProprio(t, r); }
bool despesaPropria(const db::MemTable& t, size_t r) { return statements::TEnsinoQ5::ProprioVinculo3(t, r); }

// An empty optional stays monostate, the empty figure.
ValorFigura valorOuVazio(std::optional<double> v) {
    ValorFigura f;
    if (v.has_value()) f = v.value();
    return f;
}

// Two figures that must agree.
Verificacao comparacao(std::string id, std::string descricao, std::string origemA, std::optional<double> a,
                       std::string origemB, std::optional<double> b) {
    Verificacao v;
    v.id = std::move(id);
    v.descricao = std::move(descricao);
    // A missing side makes the check fail. Example: 100.004 and 100.00 are both 10000 cents, so
    // they agree; 100.006 is 10001 and diverges by 0,01.
    v.ok = a && b && std::llabs(centavos(*a) - centavos(*b)) == 0;
    std::optional<double> dif;
    // The difference is taken in cents and converted back, so floating-point noise never appears
    // in it.
    if (a && b) dif = reais(centavos(*a) - centavos(*b));
    v.figuras = {{"origem_a", origemA},          {"valor_a", valorOuVazio(a)},
                 {"origem_b", origemB},          {"valor_b", valorOuVazio(b)},
                 {"diferenca", valorOuVazio(dif)}, {"tolerancia", kTolerancia}};
    // When both are missing, the message names origemA.
    if (!a || !b)
        v.conclusao = "Não foi possível comparar: falta a linha de " + (a ? origemB : origemA) + ".";
    else if (v.ok)
        v.conclusao = "Confere: " + moeda(*a) + " nos dois.";
    else
        v.conclusao = "Diverge: " + origemA + " " + moeda(*a) + ", " + origemB + " " + moeda(*b) + ", diferença " +
                      moeda(*dif) + ".";
    return v;
}

struct Estagio {
    const char* id;
    const char* coluna;
    const char* nome;  // "empenhada", ...
};
// Order here sets the order of the minimum and expenditure checks; coluna is the column read in
// Q5C and Q3.
const Estagio kEstagios[] = {{"empenhado", "EMPENHADO", "empenhada"},
                             {"liquidado", "LIQUIDADO", "liquidada"},
                             {"pago", "PAGO", "paga"}};

// A period ending on 31 December counts as the whole year.
bool fimDoExercicio(const db::Date& d) { return d.month == 12 && d.day == 31; }

void minimos(Anexo& a, std::vector<Verificacao>& out) {
    const db::MemTable& b = a.q5.tabela("Q5B");
    const db::MemTable& c = a.q5.tabela("Q5C");
    std::optional<double> minimo;
    // The minimum is VALOR2 of Q5B's first row; an empty table leaves it empty.
    if (!b.isEmpty()) minimo = numeroOuNada(b.at(0, "VALOR2"));
    const auto liquida = linhaCom(c, "TITULO", "DESPESA LÍQUIDA DA SAÚDE");
    const bool anual = fimDoExercicio(a.periodo.fim);
    for (const Estagio& e : kEstagios) {
        Verificacao v;
        v.id = std::string("minimo-") + e.id;
        v.descricao = std::string("Mínimo de 15 % da receita de impostos - despesa ") + e.nome;
        // Only one stage per run is flagged: empenhado when the period ends on 31 December,
        // liquidado otherwise, pago never. The flag only adds a figure and a sentence; ok is
        // computed alike for all three.
        const bool medido = anual ? std::string(e.id) == "empenhado" : std::string(e.id) == "liquidado";
        std::optional<double> aplicado, perc;
        if (liquida) {
            aplicado = numeroOuNada(c.at(*liquida, e.coluna));
            // The percentage sits in the stage column with "_PER" appended, e.g. EMPENHADO_PER.
            perc = numeroOuNada(c.at(*liquida, std::string(e.coluna) + "_PER"));
        }
        std::optional<double> falta;
        // The shortfall is clamped at zero. Minimum 150,00 and applied 120,50 give 15000 − 12050 =
        // 2950 cents, so 29,50 is missing; applied 200,00 gives 0.
        if (minimo && aplicado) falta = reais(std::max<int64_t>(0, centavos(*minimo) - centavos(*aplicado)));
        v.ok = falta && *falta == 0;
        v.figuras = {{"base", a.baseArrecadacao},    {"minimo", valorOuVazio(minimo)},
                     {"aplicado", valorOuVazio(aplicado)}, {"percentual", valorOuVazio(perc)},
                     {"falta", valorOuVazio(falta)}, {"estagio_medido_pela_lei", medido}};
        const std::string despesa = std::string("despesa ") + e.nome;
        // Tested before the missing-row case, so a negative base wins even when rows are missing,
        // and it forces a failure even when falta is 0.
        if (a.baseArrecadacao < 0) {
            // Deductions beyond what was collected: 15 % of it would be a negative minimum that any
            // expenditure "meets". The data need checking before any minimum means something.
            v.ok = false;
            v.conclusao = "Não é possível apurar o mínimo: a receita de impostos arrecadada até o período é negativa (" +
                          moeda(a.baseArrecadacao) + "); verifique as receitas e as deduções lançadas.";
        } else if (!falta) {
            v.conclusao = "Não foi possível apurar: falta a linha do mínimo ou da despesa líquida no Quadro 5.";
        } else {
            const std::string perc_ = perc ? " (" + percentual(*perc) + " da receita arrecadada)" : "";
            const std::string figuras = ": aplicado " + moeda(aplicado.value_or(0)) + perc_ + ", mínimo " +
                                        moeda(minimo.value_or(0));
            if (v.ok)
                v.conclusao = "Mínimo atendido pela " + despesa + figuras + ".";
            else
                v.conclusao = "Mínimo NÃO atendido pela " + despesa + figuras + "; faltam " + moeda(*falta) + ".";
        }
        // Appended after whichever conclusion was chosen above.
        if (medido)
            v.conclusao += anual ? " No encerramento do exercício a lei mede a despesa empenhada."
                                 : " Durante o exercício a lei mede a despesa liquidada.";
        out.push_back(std::move(v));
    }
}

void bases(Anexo& a, std::vector<Verificacao>& out) {
    const db::MemTable& q1 = a.q1.tabela("Q1");
    // SEQ 50 is the grand total line; when it is absent, both Quadro 1 figures are empty and both
    // comparisons fail.
    const auto total = linhaSeq(q1, 50);
    const std::optional<double> prev = total ? numeroOuNada(q1.at(*total, "PREV_ATUAL")) : std::nullopt;
    const std::optional<double> arrec = total ? numeroOuNada(q1.at(*total, "ACUMULADO")) : std::nullopt;
    out.push_back(comparacao("base-prevista-q5-q1",
                             "Receita prevista atualizada: base do Quadro 5 = total do Quadro 1",
                             "Quadro 5 (base prevista)", a.basePrevAtualizada, "Quadro 1 (TOTAL DE RECEITAS)", prev));
    out.push_back(comparacao("base-arrecadada-q5-q1",
                             "Receita arrecadada: base do Quadro 5 = total do Quadro 1",
                             "Quadro 5 (base arrecadada)", a.baseArrecadacao, "Quadro 1 (TOTAL DE RECEITAS)", arrec));
}

void despesas(Anexo& a, std::vector<Verificacao>& out) {
    const db::MemTable& q3 = a.q3.tabela("Q3");
    const db::MemTable& c = a.q5.tabela("Q5C");
    const auto total = linhaCom(c, "TITULO", "DESP. TOTAL C/ REC. PRÓPRIOS");
    // A column of the own-resources total line, or empty when that title is not in Q5C.
    auto doQ5 = [&](const char* coluna) { return total ? numeroOuNada(c.at(*total, coluna)) : std::nullopt; };
    // Sums in cents, row by row, as the printed Quadro 3 adds its rounded amounts.
    auto soma = [&](const char* coluna, bool (*filtro)(const db::MemTable&, size_t)) {
        // The Quadro 3 side is never empty: no matching rows give 0,00.
        int64_t s = 0;
        for (size_t r = 0; r < q3.size(); ++r)
            if (filtro(q3, r)) s += centavos(numero(q3.at(r, coluna)));
        return reais(s);
    };
    // Appropriation uses the recursoProprio filter on ATUALIZADO; each stage then uses
    // despesaPropria on its own column.
    out.push_back(comparacao("dotacao-q5-q3",
                             "Dotação própria: Quadro 5 = soma das linhas do Quadro 3",
                             "Quadro 5 (dotação)", doQ5("DOTACAO"), "Quadro 3 (fontes 01, 03, 04)",
                             soma("ATUALIZADO", recursoProprio)));
    for (const Estagio& e : kEstagios)
        out.push_back(comparacao(std::string("despesa-") + e.id + "-q5-q3",
                                 std::string("Despesa ") + e.nome + " própria: Quadro 5 = soma das linhas do Quadro 3",
                                 std::string("Quadro 5 (") + e.coluna + ")", doQ5(e.coluna),
                                 "Quadro 3 (recursos próprios, vínculos 3xx)", soma(e.coluna, despesaPropria)));
}

void consulta(Anexo& a, const DadosExternos& x, std::vector<Verificacao>& out) {
    const db::MemTable& q3 = a.q3.tabela("Q3");
    int64_t s = 0;
    // Adds every Q3 row with no filter, unlike the sums in despesas.
    for (size_t r = 0; r < q3.size(); ++r) s += centavos(numero(q3.at(r, "EMPENHADO")));
    // An empty consultation result counts as zero cents.
    const int64_t consultado = centavos(x.empenhadoConsulta.value_or(0.0));
    const int64_t fora = centavos(x.empenhoForaDoQuadro3.valor);
    // The consultation takes every entry of function 10 on these accounts; the statement leaves out
    // by its own criteria what fora adds up. What remains unexplained comes from broken codes (a
    // subfunction missing or no number, listed by funcao-subfuncao-invalida) or from a fault of the
    // statement itself.
    const int64_t naoExplicado = s - consultado + fora;
    Verificacao v;
    v.id = "empenhado-q3-consulta";
    v.descricao =
        "Empenhado do Quadro 3 = consulta de contas da função 10 (contas de empenho), menos o que os critérios do "
        "Quadro 3 excluem";
    // Example: Quadro 3 900,00, consultation 1.000,00 and 100,00 left out give 90000 − 100000 +
    // 10000 = 0, so the check holds.
    v.ok = naoExplicado == 0;
    v.figuras = {{"origem_a", std::string("Quadro 3 (EMPENHADO)")},
                 {"valor_a", reais(s)},
                 {"origem_b", std::string("Consulta de contas")},
                 {"valor_b", reais(consultado)},
                 {"diferenca", reais(s - consultado)},
                 {"lancamentos_fora_do_quadro3", x.empenhoForaDoQuadro3.quantidade},
                 {"valor_fora_do_quadro3", reais(fora)},
                 {"diferenca_nao_explicada", reais(naoExplicado)},
                 {"tolerancia", kTolerancia}};
    // Only the first kMaxExemplos examples are kept; the count figure still reports every entry.
    v.exemplos.assign(x.empenhoForaDoQuadro3.exemplos.begin(),
                      x.empenhoForaDoQuadro3.exemplos.begin() +
                          std::min(x.empenhoForaDoQuadro3.exemplos.size(), kMaxExemplos));
    const std::string partes = "Quadro 3 " + moeda(reais(s)) + ", consulta " + moeda(reais(consultado));
    const std::string excluidos =
        std::to_string(x.empenhoForaDoQuadro3.quantidade) + " lançamento(s) que o Quadro 3 deixa de fora "
        "por seus critérios (subfunção, modalidade 71, 73 ou 74, categoria 3.3.90.47.12 ou vínculo fora do grupo 3), " +
        moeda(reais(fora));
    // When the check holds and nothing was left out, the conclusion gives only the two amounts.
    if (v.ok)
        v.conclusao = "Confere: " + partes + (fora ? "; a diferença são " + excluidos + "." : ".");
    else
        v.conclusao = "Diverge: " + partes + "; descontados " + excluidos + ", restam " + moeda(reais(naoExplicado)) +
                      " sem explicação (veja os lançamentos com função ou subfunção inválida).";
    out.push_back(std::move(v));
}

// A total line against the lines it totals, column by column.
struct Soma {
    // linha and coluna label the divergent total in the examples; valor is the total line's amount
    // and soma the sum of its parts.
    std::string linha;
    std::string coluna;
    double valor, soma;
};

// conferidas counts comparisons, not lines. Every divergence counts in the figures, but only the
// first kMaxExemplos become examples.
Verificacao totais(std::string id, std::string descricao, size_t conferidas, const std::vector<Soma>& divergentes) {
    Verificacao v;
    v.id = std::move(id);
    v.descricao = std::move(descricao);
    v.ok = divergentes.empty();
    v.figuras = {{"totais_conferidos", int64_t(conferidas)},
                 {"totais_divergentes", int64_t(divergentes.size())},
                 {"tolerancia", kTolerancia}};
    for (const Soma& s : divergentes) {
        if (v.exemplos.size() == kMaxExemplos) break;
        v.exemplos.push_back({{"linha", s.linha},
                              {"coluna", s.coluna},
                              {"total", s.valor},
                              {"soma_das_linhas", s.soma},
                              {"diferenca", reais(centavos(s.valor) - centavos(s.soma))}});
    }
    // E.g. 24 comparisons with 2 divergent give "2 de 24 totais divergem das linhas que somam."
    v.conclusao = v.ok ? "Os " + std::to_string(conferidas) + " totais conferem com as linhas que somam."
                       : std::to_string(divergentes.size()) + " de " + std::to_string(conferidas) +
                             " totais divergem das linhas que somam.";
    return v;
}

void totaisQ1(Anexo& a, std::vector<Verificacao>& out) {
    const db::MemTable& q1 = a.q1.tabela("Q1");
    // Each total line and the lines it adds (line 50 = 2 + 30, 2 = 3 + 10 + 20, ...).
    const struct {
        int alvo;
        std::vector<int> parcelas;
    } formulas[] = {{3, {4}},      {10, {11}},    {20, {21}}, {2, {3, 10, 20}},
                    {31, {32}},    {40, {41}},    {30, {31, 40}}, {50, {2, 30}}};
    size_t conferidas = 0;
    std::vector<Soma> divergentes;
    for (const auto& f : formulas) {
        const auto alvo = linhaSeq(q1, f.alvo);
        for (const char* coluna : {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"}) {
            // Eight formulas times three columns always give 24 comparisons, even when lines are
            // missing.
            ++conferidas;
            int64_t s = 0;
            // Every row is scanned for each part, so a SEQ that appears twice is added twice, and
            // a missing part adds nothing.
            for (size_t r = 0; r < q1.size(); ++r) {
                const db::Value& seq = q1.at(r, "SEQ");
                if (seq.isNull()) continue;
                for (int p : f.parcelas)
                    if (seq.asInt() == p) s += centavos(numero(q1.at(r, coluna)));
            }
            const double total = alvo ? numero(q1.at(*alvo, coluna)) : 0.0;
            // A missing total line counts as divergent, with its total shown as 0,00.
            if (!alvo || centavos(total) != s)
                divergentes.push_back({"Quadro 1, linha " + std::to_string(f.alvo), coluna, total, reais(s)});
        }
    }
    out.push_back(totais("totais-q1", "Totais e subtotais do Quadro 1 = soma das linhas que totalizam",
                         conferidas, divergentes));
}

void totaisQ5(Anexo& a, std::vector<Verificacao>& out) {
    const db::MemTable& ta = a.q5.tabela("Q5A");
    const db::MemTable& c = a.q5.tabela("Q5C");
    size_t conferidas = 0;
    std::vector<Soma> divergentes;
    // Table A's three revenue lines add up to the base.
    for (const auto& [coluna, base] : {std::pair{"VALOR1", a.basePrevAtualizada}, {"VALOR2", a.baseArrecadacao}}) {
        ++conferidas;
        int64_t s = 0;
        for (size_t r = 0; r < ta.size(); ++r) s += centavos(numero(ta.at(r, coluna)));
        if (centavos(base) != s) divergentes.push_back({"Quadro 5, base da receita", coluna, base, reais(s)});
    }
    // The net line is the total line less both deductions.
    const auto total = linhaCom(c, "TITULO", "DESP. TOTAL C/ REC. PRÓPRIOS");
    const auto liquida = linhaCom(c, "TITULO", "DESPESA LÍQUIDA DA SAÚDE");
    for (const Estagio& e : kEstagios) {
        ++conferidas;
        int64_t s = 0;
        for (size_t r = 0; r < c.size(); ++r)
            if (texto(c, r, "SUBGRUPO") == "DEDUÇÕES" || (total && r == *total)) s += centavos(numero(c.at(r, e.coluna)));
        const double liq = liquida ? numero(c.at(*liquida, e.coluna)) : 0.0;
        // Either line missing counts as divergent.
        if (!total || !liquida || centavos(liq) != s)
            divergentes.push_back({"Quadro 5, DESPESA LÍQUIDA DA SAÚDE", e.coluna, liq, reais(s)});
    }
    out.push_back(totais("totais-q5", "Totais do Quadro 5 = soma das linhas que totalizam", conferidas,
                         divergentes));
}

Verificacao excluidos(std::string id, std::string descricao, const Excluidos& x, const std::string& achado) {
    Verificacao v;
    v.id = std::move(id);
    v.descricao = std::move(descricao);
    // A warning still fails when anything was found; todasAtendidas reads only ok, so warnings
    // also make the annex fail.
    v.aviso = true;
    v.ok = x.quantidade == 0;
    v.figuras = {{"quantidade", x.quantidade}, {"valor", x.valor}};
    v.exemplos.assign(x.exemplos.begin(), x.exemplos.begin() + std::min(x.exemplos.size(), kMaxExemplos));
    v.conclusao = v.ok ? "Nada encontrado."
                       : "Atenção: " + std::to_string(x.quantidade) + " " + achado + ", valor " + moeda(x.valor) + ".";
    return v;
}

}  // namespace

// Always yields 15 checks: 3 minimums, 2 bases, 4 expenditure, 1 consultation, 2 totals and 3
// warnings.
std::vector<Verificacao> verificaAnexo(Anexo& a, const DadosExternos& x) {
    std::vector<Verificacao> v;
    minimos(a, v);
    bases(a, v);
    despesas(a, v);
    consulta(a, x, v);
    totaisQ1(a, v);
    totaisQ5(a, v);
    v.push_back(excluidos("funcao-subfuncao-invalida",
                          "Função ou subfunção ausente ou não numérica em contas da saúde (fora do Quadro 3)",
                          x.funcaoInvalida, "lançamento(s) fora do Quadro 3"));
    v.push_back(excluidos("receita-sem-nome", "Códigos de receita do diário sem nome em RECTAB", x.receitaSemNome,
                          "código(s) de receita sem nome"));
    v.push_back(excluidos("lancamentos-apos-periodo",
                          "Lançamentos após a data final, no mesmo mês (o mês não está completo)",
                          x.aposPeriodo, "lançamento(s) depois da data final, no mesmo mês"));
    return v;
}

// An empty list gives true.
bool todasAtendidas(const std::vector<Verificacao>& v) {
    for (const Verificacao& c : v)
        if (!c.ok) return false;
    return true;
}

// First figure with that name, or null when there is none.
const Figura* figura(const Verificacao& v, const std::string& nome) {
    for (const Figura& f : v.figuras)
        if (f.nome == nome) return &f;
    return nullptr;
}

std::string moeda(double valor) {
    const std::string s = data::formataNumero(std::fabs(valor), "#,0.00", data::kSeparadoresBrasil);
    // The sign comes from the rounded cents, so −0.004 shows "R$ 0,00" rather than "-R$ 0,00".
    return (centavos(valor) < 0 ? "-R$ " : "R$ ") + s;
}

std::string percentual(double valor) {
    return data::formataNumero(valor, "#,0.00;-#,0.00", data::kSeparadoresBrasil) + " %";
}

}  // namespace verificacao
