// Journal generator of the demo year. Double entries: each event writes the account that the statements
// read and its counterpart, which no statement reads.
#include "demo/diario.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "demo/catalogo.h"

namespace demo {

namespace {

using Meses = std::array<int64_t, 12>;

// Accounts of the journal.
constexpr const char* kPrevisaoInicial = "521110000";
// Revenue-forecast accounts: the initial forecast, its education-fund deduction, the June
// additional forecast and the re-estimate used only under the new chart. Each is posted in a pair
// against kReceitaARealizar, apart from the single blank row written in brancos.
constexpr const char* kDeducaoPrevisaoFundeb = "521120101";
constexpr const char* kPrevisaoAdicional = "521210100";
constexpr const char* kReestimativaOutras = "521210301";
// Counterpart of every revenue pair. Forecasts, collections, deductions, refunds and the tax
// relief all post their other side here.
constexpr const char* kReceitaARealizar = "621100000";
// Credited by each collection part. Two of the one-sided rows written in brancos also fall on this
// account.
constexpr const char* kReceitaRealizada = "621200000";
constexpr const char* kRenunciaReceita = "621310000";
constexpr const char* kDeducaoFundeb = "621320000";
constexpr const char* kOutrasDeducoes = "621390000";
// Appropriation accounts: initial appropriation, May supplement, March special reopening and
// November annulment. All of them are paired with kCreditoDisponivel.
constexpr const char* kDotacaoInicial = "522110100";
constexpr const char* kSuplementacao = "522120101";
constexpr const char* kReaberturaEspecial = "522130100";
constexpr const char* kAnulacaoDotacao = "522190101";
// Credited by appropriations, supplements and the reopening, and debited by annulments and by each
// commitment.
constexpr const char* kCreditoDisponivel = "622110000";
// Commitment chain. A commitment moves its amount from available credit to kEmpenhadoALiquidar,
// liquidation moves it on to kLiquidadoAPagar, and payment moves it to kPago. Each step is one
// debit-and-credit pair on the same budget line and pkemp.
constexpr const char* kEmpenhadoALiquidar = "622130100";
constexpr const char* kLiquidadoAPagar = "622130300";
constexpr const char* kPago = "622130400";
// Carried-commitment chain, posted on kFichaRestos. The opening in January goes from control to
// to-liquidate, liquidation follows in February and payment in March.
constexpr const char* kRestosControle = "853100000";
constexpr const char* kRestosALiquidar = "853210000";
constexpr const char* kRestosLiquidados = "853230000";
constexpr const char* kRestosPagos = "853240000";
// Used only by the one-sided filler rows that gera writes on 31 December.
constexpr const char* kDisponibilidade = "821110000";

// Day count of a month through std::chrono's last-day-of-month. mes must be 1 to 12, and leap
// years come out right: February 2024 gives 29.
int diasNoMes(int ano, int mes) {
    using namespace std::chrono;
    return int(unsigned(year_month_day_last(year(ano), month_day_last(month(unsigned(mes)))).day()));
}

// Moves a Saturday or Sunday to the nearest working day of the same month.
db::Date diaUtil(int ano, int mes, int dia) {
    using namespace std::chrono;
    const int ultimo = diasNoMes(ano, mes);
    // Clamping first keeps the date valid when a caller passes day 30 in a short month or a day
    // past the end.
    dia = std::clamp(dia, 1, ultimo);
    // c_encoding numbers the weekdays from Sunday 0 through Saturday 6.
    const unsigned sem = weekday(sys_days(year(ano) / month(unsigned(mes)) / day(unsigned(dia)))).c_encoding();
    // Saturday goes back to Friday and Sunday forward to Monday, unless that would leave the
    // month. A Saturday 1st goes to Monday the 3rd, and a Sunday on the last day goes back to the
    // Friday two days earlier. Holidays are not considered.
    if (sem == 6) dia = dia > 1 ? dia - 1 : dia + 2;
    else if (sem == 0) dia = dia < ultimo ? dia + 1 : dia - 2;
    return {ano, mes, dia};
}

// Splits total into parts proportional to weights, exactly, the remainder going to the largest fractions.
std::vector<int64_t> reparte(int64_t total, const std::vector<int64_t>& pesos) {
    // Each part starts as floor(total * weight / sum). The shortfall, which is always smaller than
    // the number of weights, goes one cent at a time to the parts with the largest remainders. For
    // example, reparte(10, {1, 1, 1}) gives floors 3, 3, 3 with remainder 1 each, and the single
    // leftover cent goes to the first part: {4, 3, 3}.
    std::vector<int64_t> out(pesos.size(), 0);
    // Sums and products are taken in 128 bits, so totals in cents times the weights cannot
    // overflow.
    const __int128 soma = std::accumulate(pesos.begin(), pesos.end(), __int128(0));
    // If all weights are zero, or there are none, every part is zero and the total is not
    // distributed at all.
    if (soma == 0 || pesos.empty()) return out;
    std::vector<std::pair<int64_t, size_t>> frac;
    int64_t usado = 0;
    for (size_t i = 0; i < pesos.size(); ++i) {
        const __int128 p = __int128(total) * pesos[i];
        out[i] = int64_t(p / soma);
        usado += out[i];
        frac.push_back({int64_t(p % soma), i});
    }
    // The sort is stable, so equal remainders keep index order, ties favour earlier entries, and
    // the split is reproducible.
    std::stable_sort(frac.begin(), frac.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // A zero weight has a zero remainder, and every leftover cent lands on a part with a positive
    // remainder, so zero weights always get zero. The modulo only guards the index.
    for (int64_t r = total - usado, j = 0; r > 0; --r, ++j) ++out[frac[size_t(j) % frac.size()].second];
    return out;
}

// Turns a yearly amount into twelve monthly parts that sum exactly to it, with zero wherever the
// profile's weight is zero.
Meses porMes(int64_t total, Sazonalidade s) {
    const auto& p = pesosMensais(s);
    auto v = reparte(total, std::vector<int64_t>(p.begin(), p.end()));
    Meses m{};
    std::copy(v.begin(), v.end(), m.begin());
    return m;
}

// Parts of `total` proportional to `base`, none above its base part (total <= sum of base).
std::vector<int64_t> limitado(int64_t total, const std::vector<int64_t>& base) {
    // When total <= sum of base, the proportional split already stays within base, so the clamp
    // below only acts past that limit.
    auto out = reparte(total, base);
    int64_t excesso = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] > base[i]) excesso += out[i] - base[i], out[i] = base[i];
    for (size_t i = 0; excesso > 0 && i < out.size(); ++i) {
        const int64_t folga = std::min(base[i] - out[i], excesso);
        out[i] += folga;
        excesso -= folga;
    }
    return out;
}

// Month-by-month form that the generator uses to cap liquidation by commitment and payment by
// liquidation within each month.
Meses limitadoMeses(int64_t total, const Meses& base) {
    auto v = limitado(total, std::vector<int64_t>(base.begin(), base.end()));
    Meses m{};
    std::copy(v.begin(), v.end(), m.begin());
    return m;
}

// Deterministic uneven weights for the parts of one month (same on every platform).
std::vector<int64_t> pesosParcelas(long k, uint64_t semente) {
    std::vector<int64_t> w(static_cast<size_t>(k));
    uint64_t x = semente * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull;
    for (auto& v : w) {
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        v = 70 + int64_t(x % 61);
    }
    return w;
}

std::vector<int64_t> parcelas(int64_t total, long k, uint64_t semente) {
    // Each part must be at least one cent, so total must be at least k; otherwise std::logic_error
    // is thrown. With a very large requested journal, a month can be assigned more parts than it
    // has cents, and generation stops here.
    if (total < k) throw std::logic_error("demo: parcelas menores que um centavo");
    auto v = reparte(total, pesosParcelas(k, semente));
    for (auto x : v)
        if (x <= 0) return reparte(total, std::vector<int64_t>(size_t(k), 1));
    return v;
}

// Zero-pads a month number, turning 3 into 03, for the MM/AAAA text in the histories.
std::string doisDigitos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Only counts rows: finds the size of the smallest journal.
class Contador : public DestinoDiario {
public:
    long linhas = 0;
    void lancamento(const Lancamento&) override { ++linhas; }
    // Commitment records are not journal rows, so they do not count toward the minimum.
    void empenho(const Empenho&) override {}
};

// The constructor fixes the monthly amounts and one part per non-empty month, distribui optionally
// adds parts, and gera writes everything. gera draws keys from pkemp_ and numemp_ without
// resetting them, and distribui adds to the counts it finds, so a second call of either changes
// the output.
class Gerador {
public:
    // novo_ selects each revenue's journal code: the new chart applies to years after 2017.
    Gerador(int ano, DestinoDiario& destino) : ano_(ano), novo_(ano > 2017), d_(destino) {
        // The monthly arrays run parallel to receitas() and fichas(). Liquidation is capped by the
        // month's commitment and payment by the month's liquidation, which keeps every later
        // per-part split within its cap.
        for (const Receita& r : receitas()) arrecadacao_.push_back(porMes(r.arrecadado, r.sazonalidade));
        for (const Ficha& f : fichas()) {
            empenhado_.push_back(porMes(f.empenhado, f.sazonalidade));
            liquidado_.push_back(limitadoMeses(f.liquidado, empenhado_.back()));
            pago_.push_back(limitadoMeses(f.pago, liquidado_.back()));
        }
        parcRec_.assign(receitas().size(), Meses{});
        parcDesp_.assign(fichas().size(), Meses{});
        // The minimum is one collection part, or one commitment, in each month that has an amount,
        // so months with a zero amount write nothing.
        for (size_t i = 0; i < receitas().size(); ++i)
            for (int m = 0; m < 12; ++m) parcRec_[i][size_t(m)] = arrecadacao_[i][size_t(m)] > 0 ? 1 : 0;
        for (size_t i = 0; i < fichas().size(); ++i)
            for (int m = 0; m < 12; ++m) parcDesp_[i][size_t(m)] = empenhado_[i][size_t(m)] > 0 ? 1 : 0;
    }

    // Spreads the rows beyond the minimum: half to more collections, half to more commitments (each
    // commitment is six rows: commitment, liquidation, payment), proportional to the monthly amounts.
    void distribui(long extra) {
        // Each collection part costs two rows and each commitment six, so this split uses all but
        // at most five rows, which become filler rows. With extra 100 there are 25 collection
        // parts (50 rows), (100 - 50) / 6 = 8 commitments (48 rows) and 2 filler rows.
        const long unidadesRec = extra / 4;
        const long unidadesDesp = (extra - 2 * unidadesRec) / 6;
        avulsos_ = extra - 2 * unidadesRec - 6 * unidadesDesp;
        somaParcelas(parcRec_, arrecadacao_, unidadesRec);
        somaParcelas(parcDesp_, empenhado_, unidadesDesp);
    }

    void gera() {
        // The carried commitments are reported first, as Empenho records dated 15 December of the
        // previous year on kFichaRestos, with only their old classification.
        for (const RestoPagar& rp : restosPagar()) {
            Empenho e;
            e.pkemp = rp.pkemp;
            e.numemp = rp.numemp;
            e.data = {ano_ - 1, 12, 15};
            e.ficha = kFichaRestos;
            e.catecAnt = rp.catecAnt;
            e.cfproAnt = rp.cfproAnt;
            e.fornecedor = rp.credor;
            e.valor = rp.inscrito;
            e.historico = "Empenho " + std::to_string(rp.numemp) + "/" + std::to_string(ano_ - 1) + " inscrito em restos a pagar";
            d_.empenho(e);
        }
        for (int mes = 1; mes <= 12; ++mes) geraMes(mes);
        const db::Date fim{ano_, 12, 31};
        // Filler rows are one-sided 100'00 debits on kDisponibilidade, zero to five of them, which
        // bring the row count exactly to the requested total.
        for (long i = 0; i < avulsos_; ++i) {
            Lancamento l = base(fim, kDisponibilidade, "Controle da disponibilidade de recursos");
            l.debito = 100'00;
            l.credito = 0;
            d_.lancamento(l);
        }
    }

private:
    // The twelve months of every item are flattened into one weight vector, with item i, month m
    // at index i*12+m. The extra parts therefore follow the cents across all items and months
    // together. A month with no amount has weight zero and so never gets an extra part.
    void somaParcelas(std::vector<Meses>& parc, const std::vector<Meses>& valores, long unidades) {
        std::vector<int64_t> pesos;
        for (const auto& v : valores) pesos.insert(pesos.end(), v.begin(), v.end());
        auto extra = reparte(unidades, pesos);
        for (size_t i = 0; i < extra.size(); ++i) parc[i / 12][i % 12] += extra[i];
    }

    Lancamento base(db::Date data, const char* conta, std::string historico) {
        Lancamento l;
        l.data = data;
        l.balco = conta;
        l.historico = std::move(historico);
        return l;
    }

    void classificaReceita(Lancamento& l, const Receita& r) {
        // Picks the old or new journal code according to novo_; the rest of the classification is
        // the same under both charts.
        l.codre = r.codigo(novo_);
        l.fongrupo = r.fongrupo;
        l.vingrupo = r.vingrupo;
        l.vincodigo = r.vincodigo;
    }

    // A pair of rows of a revenue: `conta` takes the amount on its debit (debito) or credit side,
    // the counterpart the other side.
    void parReceita(const Receita& r, db::Date data, const char* conta, bool debito, int64_t valor,
                    const char* contrapartida, const std::string& historico) {
        Lancamento a = base(data, conta, historico);
        classificaReceita(a, r);
        par(a, contrapartida, debito, valor);
    }

    // Records `a` and its counterpart on `contrapartida`: `a` takes the amount on its debit side when
    // `debito`, otherwise on its credit side; the counterpart takes the other side.
    void par(Lancamento a, const char* contrapartida, bool debito, int64_t valor) {
        // b is copied from a before the amounts are set, so both rows share date, history and
        // classification and differ only in account and side. With debito true and a value of 500,
        // a gets debit 500 and credit 0, and b the reverse. a is written before b.
        Lancamento b = a;
        b.balco = contrapartida;
        a.debito = debito ? valor : 0;
        a.credito = debito ? 0 : valor;
        b.debito = debito ? 0 : valor;
        b.credito = debito ? valor : 0;
        d_.lancamento(a);
        d_.lancamento(b);
    }

    void classificaFicha(Lancamento& l, const Ficha& f, bool despesa) {
        l.fichaDes = f.ficha;
        l.fongrupo = f.fongrupo;
        // On expense rows the expense-side earmarking overrides the appropriation's. A null
        // earmarking is written as an empty string, so ficha 117's appropriation rows carry none
        // while its commitment rows carry 310 and 000.
        const char* vg = despesa && f.vingrupoDespesa ? f.vingrupoDespesa : f.vingrupo;
        const char* vc = despesa && f.vincodigoDespesa ? f.vincodigoDespesa : f.vincodigo;
        l.vingrupo = vg ? vg : "";
        l.vincodigo = vc ? vc : "";
        // Function, subfunction and category go on the row only for fichas flagged
        // classificaNoDiario. On such expense rows the commitment category replaces the line's
        // category when one is set.
        if (f.classificaNoDiario) {
            l.cdfuncao = f.funcao;
            l.cdsubfuncao = f.subfuncao;
            l.cdcatec = despesa && f.catecEmpenho ? f.catecEmpenho : f.catec;
        }
    }

    // `debitada` takes the amount on its debit side, `creditada` on its credit side.
    void parFicha(const Ficha& f, bool despesa, int pkemp, db::Date data, const char* debitada,
                  const char* creditada, int64_t valor, const std::string& historico) {
        Lancamento a = base(data, debitada, historico);
        classificaFicha(a, f, despesa);
        a.pkemp = pkemp;
        // Always a debit on debitada and a credit on creditada. pkemp is 0 on appropriation rows
        // and the commitment key on expense rows.
        par(a, creditada, true, valor);
    }

    void parResto(const RestoPagar& rp, db::Date data, const char* debitada, const char* creditada, int64_t valor,
                  const std::string& historico) {
        // Carried commitments post on kFichaRestos under their own source and earmarking, with no
        // function, subfunction or category.
        Lancamento a = base(data, debitada, historico);
        a.fichaDes = kFichaRestos;
        a.pkemp = rp.pkemp;
        a.fongrupo = rp.fongrupo;
        a.vingrupo = rp.vingrupo;
        a.vincodigo = rp.vincodigo;
        par(a, creditada, true, valor);
    }

    void geraMes(int mes) {
        // Order within a month: the opening (January only), collection parts, commitments,
        // fixed-date events, then the education-fund closing.
        const size_t m = size_t(mes - 1);
        const auto& rs = receitas();
        const auto& fs = fichas();
        const std::string mmaaaa = doisDigitos(mes) + "/" + std::to_string(ano_);

        if (mes == 1) abertura();

        for (size_t i = 0; i < rs.size(); ++i) {
            const long k = long(parcRec_[i][m]);
            if (k == 0) continue;
            // The seed i*12+m is distinct for each revenue and month. The commitments use 1000
            // plus the same formula, which keeps the two seed ranges apart while receitas() has
            // fewer than 84 entries.
            const auto partes = parcelas(arrecadacao_[i][m], k, i * 12 + m);
            for (long p = 0; p < k; ++p)
                parReceita(rs[i], diaDaParcela(mes, p, k, 0), kReceitaRealizada, false, partes[size_t(p)],
                           kReceitaARealizar, "Arrecadação - " + std::string(rs[i].nome));
        }

        for (size_t i = 0; i < fs.size(); ++i) {
            const long k = long(parcDesp_[i][m]);
            if (k == 0) continue;
            const auto e = parcelas(empenhado_[i][m], k, 1000 + i * 12 + m);
            // The month's liquidation and payment are split over the parts, capped by each part's
            // commitment and liquidation. The monthly caps set in the constructor make the totals
            // fit, so nothing is dropped.
            const auto l = limitado(liquidado_[i][m], e);
            const auto g = limitado(pago_[i][m], l);
            for (long p = 0; p < k; ++p) commitment(fs[i], mes, p, k, e[size_t(p)], l[size_t(p)], g[size_t(p)], mmaaaa);
        }

        eventosDoMes(mes);

        // Month closing: the education fund's share of the transfers collected in the month.
        const db::Date ultimo{ano_, mes, diasNoMes(ano_, mes)};
        for (size_t i = 0; i < rs.size(); ++i) {
            if (rs[i].percentualFundeb == 0 || arrecadacao_[i][m] == 0) continue;
            // Truncates to whole cents each month. A monthly collection of 1'000'000'01 at 20
            // percent gives 200'000'00, so the twelve deductions can fall short of the yearly
            // percentage by up to a cent per month.
            const int64_t v = arrecadacao_[i][m] * rs[i].percentualFundeb / 100;
            parReceita(rs[i], ultimo, kDeducaoFundeb, false, v, kReceitaARealizar,
                       "Dedução para formação do FUNDEB - " + std::string(rs[i].nome) + " - " + mmaaaa);
        }
    }

    db::Date diaDaParcela(int mes, long p, long k, int deslocamento) {
        const int dim = diasNoMes(ano_, mes);
        // Puts part p at the middle of the p-th of k equal slices of the month, plus the offset.
        // With k 1 in a 31-day month this gives 1 + 31/2 = 16, so liquidation falls on day 21 and
        // payment on day 28, before any weekend shift.
        int dia = 1 + int(((2 * p + 1) * dim) / (2 * k)) + deslocamento;
        // Day 1 of January is reached only when the first slice's midpoint rounds to zero; in a
        // 31-day month that needs k of 16 or more.
        if (mes == 1 && dia == 1) dia = 2;  // New Year's Day: nothing is collected or paid
        // The offset can push the day past the month end, so it is capped at the last day before
        // diaUtil moves it off a weekend.
        return diaUtil(ano_, mes, std::min(dia, dim));
    }

    void commitment(const Ficha& f, int mes, long p, long k, int64_t e, int64_t l, int64_t g, const std::string& mmaaaa) {
        Empenho emp;
        // Keys start at 1001, above the carried commitments' 1 to 3. Commitment numbers start at 1
        // and follow generation order through the year.
        emp.pkemp = ++pkemp_;
        emp.numemp = ++numemp_;
        emp.data = diaDaParcela(mes, p, k, 0);
        emp.ficha = f.ficha;
        emp.catec = f.catecEmpenho ? f.catecEmpenho : f.catec;
        emp.fornecedor = f.credor;
        emp.valor = e;
        // Lines on the Folha profile cite the month of competence; the others cite a process
        // number equal to the commitment number.
        emp.historico = f.sazonalidade == Sazonalidade::Folha ? "Competência " + mmaaaa
                                                               : "Conforme processo nº " + std::to_string(emp.numemp) + "/" + std::to_string(ano_);
        d_.empenho(emp);
        const std::string n = std::to_string(emp.numemp) + "/" + std::to_string(ano_);
        // All three pairs are written even when the liquidated or paid part is zero, because
        // distribui counts six rows for every commitment.
        parFicha(f, true, emp.pkemp, emp.data, kCreditoDisponivel, kEmpenhadoALiquidar, e, "Empenho nº " + n + " - " + f.credor);
        parFicha(f, true, emp.pkemp, diaDaParcela(mes, p, k, 5), kEmpenhadoALiquidar, kLiquidadoAPagar, l,
                 "Liquidação do empenho nº " + n);
        parFicha(f, true, emp.pkemp, diaDaParcela(mes, p, k, 12), kLiquidadoAPagar, kPago, g, "Pagamento do empenho nº " + n);
    }

    // Budget opening on the first working day: forecasts, appropriations, last year's commitments.
    void abertura() {
        const db::Date dia = diaUtil(ano_, 1, 2);
        for (const Receita& r : receitas()) {
            parReceita(r, dia, kPrevisaoInicial, true, r.previsaoInicial, kReceitaARealizar,
                       "Previsão inicial da receita - " + std::string(r.nome));
            // For example, the FPM forecast of 28'000'000'00 at 20 percent credits 5'600'000'00 to
            // the forecast deduction.
            if (r.percentualFundeb > 0)
                parReceita(r, dia, kDeducaoPrevisaoFundeb, false, r.previsaoInicial * r.percentualFundeb / 100, kReceitaARealizar,
                           "Dedução da previsão para formação do FUNDEB - " + std::string(r.nome));
        }
        // Appropriations use the appropriation-side earmarking (despesa false) and carry pkemp 0.
        for (const Ficha& f : fichas())
            parFicha(f, false, 0, dia, kDotacaoInicial, kCreditoDisponivel, f.dotacao, "Dotação inicial - ficha " + std::to_string(f.ficha));
        for (const RestoPagar& rp : restosPagar())
            parResto(rp, dia, kRestosControle, kRestosALiquidar, rp.inscrito,
                     "Restos a pagar não processados - empenho nº " + std::to_string(rp.numemp) + "/" + std::to_string(ano_ - 1));
    }

    // Looks up by new journal code and source group, whatever the year's chart. It returns the
    // first match in table order and throws std::logic_error if there is none. Each code passed
    // below is unique together with its group.
    const Receita& receita(const char* codigoNovo, const char* fongrupo) {
        for (const Receita& r : receitas())
            if (std::string(r.codigoNovo) == codigoNovo && std::string(r.fongrupo) == fongrupo) return r;
        throw std::logic_error(std::string("demo: receita ") + codigoNovo);
    }

    // Returns the first ficha with that number, or throws std::logic_error, which stops
    // generation.
    const Ficha& ficha(int n) {
        for (const Ficha& f : fichas())
            if (f.ficha == n) return f;
        throw std::logic_error("demo: ficha " + std::to_string(n));
    }

    void eventosDoMes(int mes) {
        const std::string ano = std::to_string(ano_);
        // Months 1, 7, 8 and 9 have no events beyond the regular rows.
        switch (mes) {
            case 2:
                for (const RestoPagar& rp : restosPagar())
                    parResto(rp, diaUtil(ano_, 2, 12), kRestosALiquidar, kRestosLiquidados, rp.liquidado,
                             "Liquidação de restos a pagar - empenho nº " + std::to_string(rp.numemp) + "/" + std::to_string(ano_ - 1));
                break;
            case 3: {
                for (const RestoPagar& rp : restosPagar())
                    parResto(rp, diaUtil(ano_, 3, 12), kRestosLiquidados, kRestosPagos, rp.pago,
                             "Pagamento de restos a pagar - empenho nº " + std::to_string(rp.numemp) + "/" + std::to_string(ano_ - 1));
                // Special credit reopened from last year: not part of the updated appropriation.
                const Ficha& f = ficha(103);
                // Reopens 100'000'00 of credit on ficha 103. It is paired with available credit
                // like a supplement, but posted on kReaberturaEspecial.
                parFicha(f, false, 0, diaUtil(ano_, 3, 10), kReaberturaEspecial, kCreditoDisponivel, 100'000'00,
                         "Reabertura de crédito especial - Decreto nº 12/" + ano);
                break;
            }
            case 4: brancos(); break;
            case 5:
                for (const Ficha& f : fichas())
                    if (f.suplementacao > 0)
                        parFicha(f, false, 0, diaUtil(ano_, 5, 15), kSuplementacao, kCreditoDisponivel, f.suplementacao,
                                 "Crédito adicional suplementar - ficha " + std::to_string(f.ficha) + " - Decreto nº 45/" + ano);
                break;
            case 6: {
                const db::Date dia = diaUtil(ano_, 6, 14);
                for (const Receita& r : receitas()) {
                    if (r.previsaoAdicional == 0) continue;
                    // The sign chooses the side. An increase debits the additional forecast, and a
                    // decrease credits it with the absolute value, so the ICMS relief entry's
                    // -10'000'00 posts a credit of 10'000'00.
                    const bool aumenta = r.previsaoAdicional > 0;
                    parReceita(r, dia, kPrevisaoAdicional, aumenta, aumenta ? r.previsaoAdicional : -r.previsaoAdicional,
                               kReceitaARealizar, "Reestimativa da previsão - " + std::string(r.nome));
                }
                // Only under the new chart is an extra 40'000'00 re-estimate posted on the FPM
                // entry. It adds a pair of rows, so it also raises the minimum for those years.
                if (novo_)
                    parReceita(receita("17180121", "01"), dia, kReestimativaOutras, true, 40'000'00, kReceitaARealizar,
                               "Reestimativa de outras receitas - Cota-Parte do FPM");
                break;
            }
            case 10:
                for (const Receita& r : receitas())
                    if (r.restituicao > 0)
                        parReceita(r, diaUtil(ano_, 10, 20), kOutrasDeducoes, false, r.restituicao, kReceitaARealizar,
                                   "Restituição de receita - " + std::string(r.nome));
                break;
            case 11:
                for (const Ficha& f : fichas())
                    if (f.anulacao > 0) {
                        Lancamento a = base(diaUtil(ano_, 11, 18), kAnulacaoDotacao,
                                            "Anulação de dotação - ficha " + std::to_string(f.ficha) + " - Decreto nº 98/" + ano);
                        classificaFicha(a, f, false);
                        // With debito false the annulment goes to the credit side of
                        // kAnulacaoDotacao and the debit to available credit, the reverse of a
                        // supplement.
                        par(a, kCreditoDisponivel, false, f.anulacao);
                    }
                break;
            case 12:
                // Tax relief granted: recorded, but not a deduction of the collection.
                parReceita(receita("11180231", "01"), diaUtil(ano_, 12, 20), kRenunciaReceita, false, 15'000'00, kReceitaARealizar,
                           "Renúncia de receita - ISS - Lei nº 1.234/" + ano);
                break;
            default: break;
        }
    }

    // Rows whose amounts were left blank: they add nothing to any figure.
    void brancos() {
        // Five single rows with no counterpart, counted in the minimum like any others. a, b and c
        // set neither amount. e sets only its debit to zero and f only its credit, leaving the
        // other side at Lancamento's default.
        const db::Date dia = diaUtil(ano_, 4, 30);
        Lancamento a = base(dia, kReceitaRealizada, "Arrecadação estornada - valor em branco");
        classificaReceita(a, receita("11120111", "01"));
        d_.lancamento(a);
        Lancamento b = base(dia, kPrevisaoInicial, "Previsão sem valor");
        classificaReceita(b, receita("17280111", "01"));
        d_.lancamento(b);
        Lancamento c = base(dia, kPago, "Pagamento cancelado - valor em branco");
        classificaFicha(c, ficha(101), true);
        d_.lancamento(c);
        Lancamento e = base(dia, kLiquidadoAPagar, "Liquidação sem crédito informado");
        classificaFicha(e, ficha(103), true);
        e.debito = 0;
        d_.lancamento(e);
        Lancamento f = base(dia, kReceitaRealizada, "Arrecadação sem débito informado");
        classificaReceita(f, receita("11180231", "01"));
        f.credito = 0;
        d_.lancamento(f);
    }

    int ano_;
    bool novo_;
    // The destination is held by reference and must outlive the generator.
    DestinoDiario& d_;
    // Indexed [item][month], with items in the order of receitas() or fichas().
    std::vector<Meses> arrecadacao_, empenhado_, liquidado_, pago_;
    // Number of parts per item and month; zero means that month writes no rows for the item.
    std::vector<Meses> parcRec_, parcDesp_;
    long avulsos_ = 0;
    int pkemp_ = 1000;
    int numemp_ = 0;
};

}  // namespace

// Runs the whole generation once into a Contador, with one part per non-empty month. The result
// depends on the year, because only years after 2017 get the June re-estimate pair.
long lancamentosMinimos(int ano) {
    Contador c;
    Gerador g(ano, c);
    g.gera();
    return c.linhas;
}

// Generation runs twice: once to count the minimum, then for real with the surplus spread by
// distribui, so the destination receives exactly total journal rows plus the commitment records. A
// total below the minimum throws std::invalid_argument naming the minimum. A total so large that a
// month needs more parts than cents throws std::logic_error from parcelas, possibly after some
// rows have already been written.
void geraDiario(int ano, long total, DestinoDiario& destino) {
    const long minimo = lancamentosMinimos(ano);
    if (total < minimo)
        throw std::invalid_argument("O diário de demonstração precisa de pelo menos " + std::to_string(minimo) + " lançamentos.");
    Gerador g(ano, destino);
    g.distribui(total - minimo);
    g.gera();
}

}  // namespace demo
