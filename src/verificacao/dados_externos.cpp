#include "verificacao/dados_externos.h"

#include <chrono>

#include "consult/consulta_dados.h"
#include "consult/consulta_sql.h"
#include "data/base_dados.h"
#include "data/consulta.h"
#include "data/processo.h"
#include "statements/criterios_q3.h"
#include "statements/valores.h"

namespace verificacao {

const char* const kContasEmpenho[5] = {"62213", "853210000", "853220000", "853230000", "853240000"};

namespace {

// Quadro 3 reads these accounts: appropriations and the committed accounts.
const char* const kContasSaude =
    "(P.BALCO STARTING WITH '5221' OR P.BALCO STARTING WITH '62213' OR P.BALCO STARTING WITH '853210000' OR "
    "P.BALCO STARTING WITH '853220000' OR P.BALCO STARTING WITH '853230000' OR P.BALCO STARTING WITH '853240000')";

std::string numerico(const std::string& codigo) { return "TRIM(" + codigo + ") SIMILAR TO '[0-9]{1,18}'"; }

// A function missing or no number, or function 10 with a subfunction missing or no number. Each code
// is matched against the pattern once per entry (the match is what the condition costs).
std::string semCodigoValido() {
    const std::string f = statements::kFuncaoQ3, s = statements::kSubfuncaoQ3;
    return "(CASE WHEN (" + f + ") IS NULL OR NOT " + numerico(f) + " THEN TRUE WHEN CAST(TRIM(" + f +
           ") AS BIGINT) <> 10 THEN FALSE ELSE (" + s + ") IS NULL OR NOT " + numerico(s) + " END)";
}

// Everything from the start of the journal: the statements add every entry up to the period's end.
const db::Date kInicioDiario{1900, 1, 1};

db::Date ultimoDiaDoMes(const db::Date& d) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return {d.year, d.month, dias[d.month - 1] + (d.month == 2 && bissexto ? 1 : 0)};
}

ValorFigura comoFigura(const db::Value& v) {
    if (v.isNull()) return std::monostate{};
    if (v.isText()) return v.asString();
    if (v.kind() == db::Value::Kind::Date) return v.asDate().toBr();
    if (v.kind() == db::Value::Kind::Integer) return v.asInt();
    return v.asDouble();
}

// quantidade and valor from two columns of a row (null counts as 0).
Excluidos totais(const db::MemTable& t, int colQuantidade, int colValor) {
    Excluidos x;
    if (t.isEmpty()) return x;
    x.quantidade = t.at(0, colQuantidade).isNull() ? 0 : t.at(0, colQuantidade).asInt();
    x.valor = t.at(0, colValor).isNull() ? 0.0 : t.at(0, colValor).asDouble();
    return x;
}

// The examples: the first kMaxExemplos rows of `t`, the columns before `colunas` only.
void exemplos(Excluidos& x, const db::MemTable& t, size_t colunas) {
    for (size_t r = 0; r < t.size() && x.exemplos.size() < kMaxExemplos; ++r) {
        Linha l;
        for (size_t c = 0; c < colunas; ++c) l.push_back({t.fields()[c].name, comoFigura(t.at(r, int(c)))});
        x.exemplos.push_back(std::move(l));
    }
}

// The rows `de` selects: their count, the sum of `valor` and the first kMaxExemplos of them (the
// `colunas`) ordered by `ordem`. With `umaPassada` all come in one pass, the window columns carrying
// the count and the sum of every row whatever FIRST keeps; only for an order without ties, since
// the window changes the order in which tied rows reach the sort. Otherwise the totals come first
// and the examples, when there are any, from their own query as they always came.
Excluidos leiaComExemplos(db::Connection& conexao, const std::string& colunas, const std::string& valor,
                          const std::string& de, const std::string& ordem, const std::vector<db::Value>& params,
                          bool umaPassada) {
    const std::string soma = "CAST(SUM(" + valor + ")";
    const std::string primeiras = "SELECT FIRST " + std::to_string(kMaxExemplos) + " " + colunas;
    db::MemTable t("cdsExemplos");
    if (umaPassada) {
        data::abreConsulta(conexao, t,
                           primeiras + ", COUNT(*) OVER () AS QUANTIDADE_, " + soma +
                               " OVER () AS NUMERIC(18,2)) AS VALOR_" + de + " ORDER BY " + ordem,
                           params);
        const size_t n = t.fields().size();
        Excluidos x = totais(t, int(n) - 2, int(n) - 1);
        exemplos(x, t, n - 2);
        return x;
    }
    data::abreConsulta(conexao, t, "SELECT COUNT(*) AS QUANTIDADE, " + soma + " AS NUMERIC(18,2)) AS VALOR" + de,
                       params);
    Excluidos x = totais(t, 0, 1);
    if (x.quantidade == 0) return x;
    db::MemTable e("cdsExemplos");
    data::abreConsulta(conexao, e, primeiras + de + " ORDER BY " + ordem, params);
    exemplos(x, e, e.fields().size());
    return x;
}

const char* const kValorLancamento = "CAST(COALESCE(P.CREDI,0)-COALESCE(P.DEBIT,0) AS NUMERIC(18,2))";
const char* const kJuncoes =
    " FROM CONDIA_TCE P LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP ";

std::string contasEmpenho() {
    std::string contas;
    for (const char* c : kContasEmpenho)
        contas += std::string(contas.empty() ? "" : " OR ") + "P.BALCO STARTING WITH '" + c + "'";
    return "(" + contas + ")";
}

// Of the committed accounts' entries, those the consultation finds and Quadro 3 leaves out: function
// 10, a subfunction that is a number, and neither line taking the entry by its own committed
// criteria (CASE makes an unknown result count as not taken, as the statement's WHERE does). A
// subfunction missing or no number is a broken code, not a criterion: it stays unexplained.
std::string naoTomadoPeloQuadro3(const db::Date& fim) {
    std::string tomadas;
    for (int linha : {1, 2}) {
        const std::string w = statements::criteriosQ3(linha, statements::dataSql(fim))[2];
        tomadas += std::string(tomadas.empty() ? "" : " OR ") + "(" + w + ")";
    }
    const std::string f = statements::kFuncaoQ3;
    return "(CASE WHEN " + numerico(f) + " THEN CAST(TRIM(" + f + ") AS BIGINT) END) = 10 AND " +
           numerico(statements::kSubfuncaoQ3) + " AND (CASE WHEN " + tomadas + " THEN 1 ELSE 0 END) = 0";
}

const std::string& saudeAte() {
    static const std::string w = " WHERE " + std::string(kContasSaude) + " AND P.DATAE <= CAST(? AS DATE)";
    return w;
}

}  // namespace

std::optional<double> empenhadoNaConsulta(db::Connection& conexao, const db::Date& fim) {
    consult::Filtros f;
    f.funcao = "10";
    f.dtIni = kInicioDiario;
    f.dtFim = fim;
    // One run with the five prefixes together: no prefix starts another, so every row of the run is
    // the row of exactly one prefix, and the total is what the five consultations add up to.
    const consult::Montagem m =
        consult::montaConsultaContas(f, std::vector<std::string>(std::begin(kContasEmpenho), std::end(kContasEmpenho)));
    if (!m.consulta) throw std::logic_error(m.mensagem);
    const consult::Resultado r = consult::executaConsulta(conexao, *m.consulta);
    if (!r.totalCentavos) return std::nullopt;
    return double(*r.totalCentavos) / 100;
}

// The entries' order, made total by the row's own position in the table (a journal may repeat an
// entry's code on the same day and account), so their count, sum and first examples come in one pass.
const char* const kOrdemSemEmpates = "P.DATAE, P.BALCO, P.CODIGO, P.RDB$DB_KEY";

// The two kinds of health entries that Quadro 3 leaves out are read apart: their conditions are
// costly per entry, and one pass adding both up evaluates each of them once per conditional sum.
Excluidos empenhoForaDoQuadro3(db::Connection& conexao, const db::Date& fim) {
    return leiaComExemplos(conexao,
                           "P.BALCO, P.DATAE, " + std::string(statements::kSubfuncaoQ3) + " AS SUBFUNCAO, D.MODALIDADE, " +
                               statements::kCatecQ3 + " AS CATEC, P.VINGRUPO, " + kValorLancamento + " AS VALOR",
                           kValorLancamento,
                           kJuncoes + std::string("WHERE ") + contasEmpenho() + " AND P.DATAE <= CAST(? AS DATE) AND " +
                               naoTomadoPeloQuadro3(fim),
                           kOrdemSemEmpates, {db::Value(fim)}, true);
}

Excluidos funcaoSubfuncaoInvalida(db::Connection& conexao, const db::Date& fim) {
    return leiaComExemplos(conexao,
                           "P.BALCO, P.DATAE, " + std::string(statements::kFuncaoQ3) + " AS FUNCAO, " +
                               statements::kSubfuncaoQ3 + " AS SUBFUNCAO, " + kValorLancamento + " AS VALOR",
                           kValorLancamento, kJuncoes + saudeAte() + " AND " + semCodigoValido(),
                           kOrdemSemEmpates, {db::Value(fim)}, true);
}

Excluidos receitasSemNome(db::Connection& conexao, const db::Date& fim) {
    // The journal grouped by code first, so the name table is searched once per code; one row per
    // code, so the examples' order has no ties.
    return leiaComExemplos(
        conexao, "G.CODRE, G.LANCAMENTOS, G.VALOR", "G.VALOR",
        " FROM (SELECT P.CODRE, COUNT(*) AS LANCAMENTOS, "
        "CAST(COALESCE(SUM(P.CREDI),0)-COALESCE(SUM(P.DEBIT),0) AS NUMERIC(18,2)) AS VALOR FROM CONDIA_TCE P "
        "WHERE P.CODRE IS NOT NULL AND TRIM(P.CODRE) <> '' AND P.DATAE <= CAST(? AS DATE) GROUP BY P.CODRE) G "
        "WHERE NOT EXISTS (SELECT 1 FROM RECTAB R WHERE R.CODRENUMERO = (G.CODRE||'00') AND R.NOMRE IS NOT NULL "
        "AND TRIM(R.NOMRE) <> '')",
        "G.CODRE", {db::Value(fim)}, true);
}

Excluidos lancamentosAposPeriodo(db::Connection& conexao, const db::Date& fim) {
    // A period that ends with its month leaves no day of the month after it: nothing to read.
    const db::Date fimDoMes = ultimoDiaDoMes(fim);
    if (fim == fimDoMes) return {};
    return leiaComExemplos(conexao, "P.BALCO, P.DATAE, P.CODRE, P.DEBIT, P.CREDI", "P.DEBIT",
                           " FROM CONDIA_TCE P WHERE P.DATAE > CAST(? AS DATE) AND P.DATAE <= CAST(? AS DATE)",
                           "P.DATAE, P.BALCO, P.CODIGO", {db::Value(fim), db::Value(fimDoMes)}, false);
}

namespace {

// What does not read the revenue names (the consultation and the journal alone), in two halves of
// about the same cost: the health entries Quadro 3 leaves out, and the rest.
void procuraExcluidosDaSaude(db::Connection& conexao, const db::Date& fim, DadosExternos& x) {
    x.empenhoForaDoQuadro3 = empenhoForaDoQuadro3(conexao, fim);
    x.funcaoInvalida = funcaoSubfuncaoInvalida(conexao, fim);
}

void procuraConsultaEAposPeriodo(db::Connection& conexao, const db::Date& fim, DadosExternos& x) {
    x.empenhadoConsulta = empenhadoNaConsulta(conexao, fim);
    x.aposPeriodo = lancamentosAposPeriodo(conexao, fim);
}

}  // namespace

DadosExternos procuraDadosExternos(db::Connection& conexao, const statements::Periodo& periodo) {
    DadosExternos x;
    procuraConsultaEAposPeriodo(conexao, periodo.fim, x);
    procuraExcluidosDaSaude(conexao, periodo.fim, x);
    x.receitaSemNome = receitasSemNome(conexao, periodo.fim);
    return x;
}

DadosExternos procuraDadosExternos(const statements::Periodo& periodo) {
    return procuraDadosExternos(data::Tdm::current().Conexao, periodo);
}

DadosEmParalelo::DadosEmParalelo(const statements::Periodo& periodo) : periodo_(periodo) {
    // Opened here, on the caller's thread, with the current connection's options (database, time
    // limits); the search then runs in two halves of about the same cost, each on a thread and a
    // connection of its own, so it lasts about as long as the statements beside it.
    conexao_.open(data::Tdm::current().Conexao.options());
    conexaoSaude_.open(data::Tdm::current().Conexao.options());
    cancelamento_ = data::registraCancelamento([this](bool derruba) {
        conexao_.cancel(derruba);
        conexaoSaude_.cancel(derruba);
    });
    try {
        buscaSaude_ = std::async(std::launch::async, [this] {
            DadosExternos x;
            procuraExcluidosDaSaude(conexaoSaude_, periodo_.fim, x);
            return x;
        });
        busca_ = std::async(std::launch::async, [this, receitas = receitas_.get_future()]() mutable {
            DadosExternos x;
            procuraConsultaEAposPeriodo(conexao_, periodo_.fim, x);
            if (receitas.get()) x.receitaSemNome = receitasSemNome(conexao_, periodo_.fim);
            return x;
        });
    } catch (...) {
        espera(buscaSaude_, conexaoSaude_);
        data::retiraCancelamento(cancelamento_);
        throw;
    }
}

void DadosEmParalelo::espera(std::future<DadosExternos>& busca, db::Connection& conexao) {
    if (!busca.valid()) return;
    for (int vez = 0; busca.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++vez)
        conexao.cancel(vez >= 40);
}

DadosEmParalelo::~DadosEmParalelo() {
    // Left before its result (a refused period, an error of the statements): nobody waits for it, so
    // it is cancelled. A cancel reaches only the statement running at that moment, so it is repeated
    // until the search ends; a server that does not answer the request has the connection dropped.
    avisa(false);
    espera(busca_, conexao_);
    espera(buscaSaude_, conexaoSaude_);
    data::retiraCancelamento(cancelamento_);
}

void DadosEmParalelo::avisa(bool receitas) {
    if (avisado_) return;
    avisado_ = true;
    receitas_.set_value(receitas);
}

void DadosEmParalelo::quadro1Calculado() { avisa(true); }

void DadosEmParalelo::cancela() noexcept {
    conexao_.cancel(false);
    conexaoSaude_.cancel(false);
}

DadosExternos DadosEmParalelo::resultado() {
    avisa(true);
    DadosExternos x = busca_.get();
    DadosExternos saude = buscaSaude_.get();
    x.empenhoForaDoQuadro3 = std::move(saude.empenhoForaDoQuadro3);
    x.funcaoInvalida = std::move(saude.funcaoInvalida);
    return x;
}

}  // namespace verificacao
