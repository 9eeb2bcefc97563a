/*
 * Builds the three Quadro 5 summary tables from computed Quadro 1 and Quadro 3 tables rather than
 * from SQL of its own. GeraQuadros runs both grouped statements once, with Quadro 1 on an
 * auxiliary connection in parallel. It then rebuilds a Quadro 1 and a Quadro 3 table for each
 * output divisor. Tables A and B read Quadro 1 rows by SEQ. B returns the revenue base that C
 * needs for its percentages, so B must run before C. Table C filters Quadro 3 rows by source
 * group, earmarking group and economic category.
 */
#include "statements/UClasseEnsinoQuadro5.h"

#include <future>
#include <optional>

#include "data/base_dados.h"
#include "statements/UClasseEnsinoQuadro1.h"
#include "statements/UClasseEnsinoQuadro3.h"
#include "statements/consulta_familia.h"
#include "statements/valores.h"

namespace statements {

namespace {

using Filtro = std::function<bool(const db::MemTable&, size_t)>;

// A null SEQ never matches, so rows without a line number are left out of every sum.
Filtro seqIgual(int seq) {
    return [seq](const db::MemTable& t, size_t r) {
        const db::Value& v = t.at(r, "SEQ");
        return !v.isNull() && v.asInt() == seq;
    };
}

// Null becomes "", so the code comparisons below reject null cells without a separate check.
std::string texto(const db::MemTable& t, size_t r, const char* coluna) {
    const db::Value& v = t.at(r, coluna);
    return v.isNull() ? std::string() : v.asString();
}

// F0: own resources.
bool recursoProprio(const db::MemTable& t, size_t r) {
    const std::string f = texto(t, r, "FONGRUPO");
    return f == "01" || f == "03" || f == "04";
}

// F1: own resources in earmarking group 3xx, less the groups that are not own health money.
bool proprioVinculo3(const db::MemTable& t, size_t r) {
    if (!recursoProprio(t, r)) return false;
    const std::string v = texto(t, r, "VINGRUPO");
    // The empty check comes first so that v[0] is never read on an empty string.
    if (v.empty() || v[0] != '3') return false;
    for (const char* fora : {"311", "320", "330", "340", "351", "361"})
        if (v == fora) return false;
    return true;
}

Filtro comCategoria(const std::string& prefixo) {
    return [prefixo](const db::MemTable& t, size_t r) {
        return proprioVinculo3(t, r) && texto(t, r, "CATEC").starts_with(prefixo);
    };
}

// Percentage of an amount against a base; empty when the base is exactly 0.
db::Value percentual(double x, double base) {
    // Exactly zero gives a null cell. Otherwise, for example, x = 150 and base = 1000 give 15.00.
    if (base == 0) return db::Value();
    return r2(x / base * 100);
}

// Deducao(i) indexes this array, so its order must stay 0 = retirements, 1 = pensions. Table C
// emits one row per entry, in this order.
const struct {
    const char* prefixo;
    const char* titulo;
} kDeducoes[] = {{"3.1.90.01", "(-) Despesas com Aposentadoras - (3190.01)"},
                 {"3.1.90.03", "(-) Despesas com Pensões - (3190.03)"}};

// Adds columns only to a table without fields, and never removes existing rows.
void abre(db::MemTable& CDS, std::initializer_list<db::FieldDef> colunas) {
    if (CDS.hasFields()) return;
    for (const db::FieldDef& c : colunas) CDS.addField(c.name, c.type, c.size);
}

constexpr auto I = db::FieldType::Integer;
constexpr auto T = db::FieldType::Text;
constexpr auto F = db::FieldType::Float;

}  // namespace

// A single output that uses the parameters' own divisor.
void TEnsinoQ5::GeraQuadro(const ParametrosQuadro& p, db::MemTable& A, db::MemTable& B, db::MemTable& C) {
    GeraQuadros(p, {{p.Divisor, {&A, &B, &C}}});
}

void TEnsinoQ5::GeraQuadros(const ParametrosQuadro& p, const std::vector<SaidaQuadro>& saidas,
                            db::Connection* conexao) {
    // Quadro 1 reads the journal on a connection of its own while Quadro 3, the longer of the two,
    // reads it on the current one: on a second processor the two cost the time of Quadro 3.
    data::ConexaoAuxiliar outra;
    // Launched before Quadro 3 so the two statements overlap. The lambda holds p and outra by
    // reference.
    auto q1 = std::async(std::launch::async, [&] { return TEnsinoQ1::Familia(p, &outra.conexao()); });
    std::optional<ResultadoFamilia> r3;
    try {
        r3 = TEnsinoQ3::Familia(p, conexao);
    } catch (...) {
        // Stopped (a cancel, an error): Quadro 1 is stopped too rather than waited for, and the
        // error reported is Quadro 3's.
        outra.conexao().cancel();
        q1.wait();
        throw;
    }
    std::vector<BaseReceita> bases;
    {
        // Scoped so the Quadro 1 result is released once every A and B is built. If Quadro 1
        // failed, get() rethrows here before any table is touched.
        const ResultadoFamilia r1 = q1.get();
        for (const SaidaQuadro& s : saidas) {
            db::MemTable t1("T1");
            // Each output gets its own t1 because MontaQuadro divides and rounds by that output's
            // divisor.
            TEnsinoQ1::MontaQuadro(r1, s.divisor, t1);
            GeraQuadroA(t1, *s.tabelas[0]);
            // bases is filled in the same order as saidas, so bases[i] pairs with saidas[i] below.
            bases.push_back(GeraQuadroB(t1, *s.tabelas[1]));
        }
    }
    for (size_t i = 0; i < saidas.size(); ++i) {
        db::MemTable t3("T3");
        TEnsinoQ3::MontaQuadro(*r3, saidas[i].divisor, t3);
        GeraQuadroC(t3, bases[i], *saidas[i].tabelas[2]);
    }
}

BaseReceita TEnsinoQ5::GeraQuadroDe(const db::MemTable& t1, const db::MemTable& t3, db::MemTable& A, db::MemTable& B,
                                    db::MemTable& C) {
    // Clearing first keeps repeated calls from piling rows onto earlier ones.
    A.clear();
    B.clear();
    C.clear();
    GeraQuadroA(t1, A);
    const BaseReceita base = GeraQuadroB(t1, B);
    GeraQuadroC(t3, base, C);
    return base;
}

const std::vector<TEnsinoQ5::LinhaA>& TEnsinoQ5::LinhasA() {
    // SEQ 2, 31 and 40 are Quadro 1 title rows carrying formula totals, and no detail row shares
    // those SEQs. Each sum therefore reads only that row.
    static const std::vector<LinhaA> linhas = {
        {2, 1, "Próprias"}, {31, 2, "Transferências da União"}, {40, 2, "Transferências do Estado"}};
    return linhas;
}

std::string TEnsinoQ5::ColunaQ1(const std::string& colunaQ5) {
    // Any name other than "VALOR1" maps to ACUMULADO.
    return colunaQ5 == "VALOR1" ? "PREV_ATUAL" : "ACUMULADO";
}

void TEnsinoQ5::GeraQuadroA(const db::MemTable& t1, db::MemTable& CDS) {
    abre(CDS, {{"ORDEM", I}, {"GRUPO", T, 80}, {"SUBGRUPO", T, 80}, {"TITULO", T, 80}, {"VALOR1", F}, {"VALOR2", F}});
    for (const LinhaA& l : LinhasA())
        CDS.append({{"ORDEM", l.ordem},
                    {"GRUPO", "RECEITAS DE IMPOSTOS"},
                    {"SUBGRUPO", "RECEITAS"},
                    {"TITULO", l.titulo},
                    {"VALOR1", r2(t1.sum(ColunaQ1("VALOR1"), seqIgual(l.seq)))},
                    {"VALOR2", r2(t1.sum(ColunaQ1("VALOR2"), seqIgual(l.seq)))}});
}

BaseReceita TEnsinoQ5::GeraQuadroB(const db::MemTable& t1, db::MemTable& CDS) {
    abre(CDS, {{"ORDEM", I}, {"GRUPO", T, 80}, {"COLUNA1", T, 80}, {"COLUNA2", T, 80}, {"VALOR1", F}, {"VALOR2", F}});
    const double p = t1.sum(ColunaQ1("VALOR1"), seqIgual(kLinhaTotalQ1));
    const double r = t1.sum(ColunaQ1("VALOR2"), seqIgual(kLinhaTotalQ1));
    // The base keeps the rounded totals, and C divides by these rather than the raw sums.
    const BaseReceita base{r2(p), r2(r)};
    CDS.append({{"ORDEM", 1},
                {"GRUPO", "APLICAÇÃO MÍNIMA CONSTITUCIONAL"},
                {"COLUNA1", "Para o Exercício (Prev. Atualizada)"},
                {"COLUNA2", "Até o Período (Arrecadação)"},
                {"VALOR1", p == 0 ? 0.0 : r2(p * 15 / 100)},
                {"VALOR2", r == 0 ? 0.0 : r2(r * 15 / 100)}});
    return base;
}

bool TEnsinoQ5::RecursoProprio(const db::MemTable& t3, size_t r) { return recursoProprio(t3, r); }
bool TEnsinoQ5::ProprioVinculo3(const db::MemTable& t3, size_t r) { return proprioVinculo3(t3, r); }
bool TEnsinoQ5::Deducao(int i, const db::MemTable& t3, size_t r) { return comCategoria(kDeducoes[i].prefixo)(t3, r); }

void TEnsinoQ5::GeraQuadroC(const db::MemTable& t3, const BaseReceita& base, db::MemTable& CDS) {
    abre(CDS, {{"QUADRO", I},
               {"ORDEM", I},
               {"GRUPO", T, 255},
               {"SUBGRUPO", T, 255},
               {"TITULO", T, 255},
               {"DOTACAO", F},
               {"DOTACAO_PER", F},
               {"EMPENHADO", F},
               {"EMPENHADO_PER", F},
               {"LIQUIDADO", F},
               {"LIQUIDADO_PER", F},
               {"PAGO", F},
               {"PAGO_PER", F}});

    // The appropriation uses every own-resource row, while the commitment, liquidation and payment
    // sums also require earmarking group 3xx.
    const double d = t3.sum("ATUALIZADO", recursoProprio);
    const double e = t3.sum("EMPENHADO", proprioVinculo3);
    const double l = t3.sum("LIQUIDADO", proprioVinculo3);
    const double g = t3.sum("PAGO", proprioVinculo3);
    const double bp = base.BasePrevAtualizada, ba = base.BaseArrecadacao;

    // With dot absent, both DOTACAO cells are null. The appropriation percentage uses the forecast
    // base, and the other percentages use the collection base.
    auto linha = [&](int ordem, const char* subgrupo, const char* titulo, std::optional<double> dot, double em,
                     double li, double pa) {
        CDS.append({{"QUADRO", 5},
                    {"ORDEM", ordem},
                    {"GRUPO", "APURAÇÃO DA APLICAÇÃO"},
                    {"SUBGRUPO", subgrupo},
                    {"TITULO", titulo},
                    {"DOTACAO", dot ? db::Value(r2(*dot)) : db::Value()},
                    {"DOTACAO_PER", dot ? percentual(*dot, bp) : db::Value()},
                    {"EMPENHADO", r2(em)},
                    {"EMPENHADO_PER", percentual(em, ba)},
                    {"LIQUIDADO", r2(li)},
                    {"LIQUIDADO_PER", percentual(li, ba)},
                    {"PAGO", r2(pa)},
                    {"PAGO_PER", percentual(pa, ba)}});
    };

    linha(1, "DESPESAS", "DESP. TOTAL C/ REC. PRÓPRIOS", d, e, l, g);
    double ne = r2(e), nl = r2(l), ng = r2(g);

    for (const auto& ded : kDeducoes) {
        // Each deduction is summed as a negative amount.
        const Filtro f = comCategoria(ded.prefixo);
        double ae = 0, al = 0, ag = 0;
        for (size_t r = 0; r < t3.size(); ++r) {
            if (!f(t3, r)) continue;
            // Null amounts count as zero, and the subtraction makes each deduction total negative.
            ae -= t3.at(r, "EMPENHADO").isNull() ? 0.0 : t3.at(r, "EMPENHADO").asDouble();
            al -= t3.at(r, "LIQUIDADO").isNull() ? 0.0 : t3.at(r, "LIQUIDADO").asDouble();
            ag -= t3.at(r, "PAGO").isNull() ? 0.0 : t3.at(r, "PAGO").asDouble();
        }
        linha(2, "DEDUÇÕES", ded.titulo, std::nullopt, ae, al, ag);
        // Rounded after each step, so the net line matches the sum of the rounded printed rows.
        ne = r2(ne + ae);
        nl = r2(nl + al);
        ng = r2(ng + ag);
    }

    // Uses ORDEM 2, the same as the deduction rows, so only insertion order places it last.
    linha(2, "DESPESA LÍQUIDA", "DESPESA LÍQUIDA DA SAÚDE", std::nullopt, ne, nl, ng);
}

}  // namespace statements
