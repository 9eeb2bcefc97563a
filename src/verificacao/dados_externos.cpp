#include "verificacao/dados_externos.h"

#include "consult/consulta_dados.h"
#include "consult/consulta_sql.h"
#include "data/base_dados.h"
#include "statements/criterios_q3.h"
#include "statements/valores.h"

namespace verificacao {

const char* const kContasEmpenho[5] = {"62213", "853210000", "853220000", "853230000", "853240000"};

namespace {

// Quadro 3 reads these accounts: appropriations and the committed accounts.
const char* const kContasSaude =
    "(P.BALCO LIKE '5221%' OR P.BALCO LIKE '62213%' OR P.BALCO LIKE '853210000%' OR P.BALCO LIKE '853220000%' "
    "OR P.BALCO LIKE '853230000%' OR P.BALCO LIKE '853240000%')";

std::string numerico(const std::string& codigo) { return "TRIM(" + codigo + ") SIMILAR TO '[0-9]{1,18}'"; }

std::string semCodigoValido() {
    const std::string f = statements::kFuncaoQ3, s = statements::kSubfuncaoQ3;
    return "((" + f + ") IS NULL OR NOT " + numerico(f) + " OR ((CASE WHEN " + numerico(f) + " THEN CAST(TRIM(" + f +
           ") AS BIGINT) END) = 10 AND ((" + s + ") IS NULL OR NOT " + numerico(s) + ")))";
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
    if (std::holds_alternative<db::Date>(v.storage())) return v.asDate().toBr();
    if (std::holds_alternative<int64_t>(v.storage())) return v.asInt();
    return v.asDouble();
}

// quantidade and valor from the first row of `totais`, examples from `exemplos` (every column).
Excluidos leia(const std::string& sqlTotais, const std::string& sqlExemplos, const std::vector<db::Value>& params) {
    data::Tdm& dm = data::Tdm::current();
    Excluidos x;
    db::MemTable t("cdsTotais");
    dm.abre(t, sqlTotais, params);
    if (!t.isEmpty()) {
        x.quantidade = t.at(0, 0).isNull() ? 0 : t.at(0, 0).asInt();
        x.valor = t.at(0, 1).isNull() ? 0.0 : t.at(0, 1).asDouble();
    }
    if (x.quantidade == 0) return x;
    db::MemTable e("cdsExemplos");
    dm.abre(e, sqlExemplos, params);
    for (size_t r = 0; r < e.size() && x.exemplos.size() < kMaxExemplos; ++r) {
        Linha l;
        for (size_t c = 0; c < e.fields().size(); ++c) l.push_back({e.fields()[c].name, comoFigura(e.at(r, int(c)))});
        x.exemplos.push_back(std::move(l));
    }
    return x;
}

}  // namespace

std::optional<double> empenhadoNaConsulta(const db::Date& fim) {
    data::Tdm& dm = data::Tdm::current();
    std::optional<int64_t> total;
    for (const char* conta : kContasEmpenho) {
        consult::Filtros f;
        f.conta = conta;
        f.funcao = "10";
        f.dtIni = kInicioDiario;
        f.dtFim = fim;
        const consult::Montagem m = consult::montaConsulta(f);
        if (!m.consulta) throw std::logic_error(m.mensagem);
        const consult::Resultado r = consult::executaConsulta(dm.Conexao, *m.consulta);
        if (r.totalCentavos) total = total.value_or(0) + *r.totalCentavos;
    }
    if (!total) return std::nullopt;
    return double(*total) / 100;
}

Excluidos empenhoForaDoQuadro3(const db::Date& fim) {
    std::string contas;
    for (const char* c : kContasEmpenho) contas += std::string(contas.empty() ? "" : " OR ") + "P.BALCO STARTING WITH '" + c + "'";
    // The statement's own committed criteria of both lines; CASE makes an unknown result count as not
    // taken, as the statement's WHERE does.
    std::string tomadas;
    for (int linha : {1, 2}) {
        const std::string w = statements::criteriosQ3(linha, statements::dataSql(fim), true)[2];
        tomadas += std::string(tomadas.empty() ? "" : " OR ") + "(" + w + ")";
    }
    const std::string f = statements::kFuncaoQ3;
    // A subfunction missing or no number is a broken code, not a criterion: it stays unexplained.
    const std::string de =
        " FROM CONDIA_TCE P LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP "
        "WHERE (" + contas + ") AND P.DATAE <= CAST(? AS DATE) AND (CASE WHEN " + numerico(f) + " THEN CAST(TRIM(" + f +
        ") AS BIGINT) END) = 10 AND " + numerico(statements::kSubfuncaoQ3) + " AND (CASE WHEN " + tomadas +
        " THEN 1 ELSE 0 END) = 0";
    const std::string valor = "CAST(COALESCE(P.CREDI,0)-COALESCE(P.DEBIT,0) AS NUMERIC(18,2))";
    return leia("SELECT COUNT(*) AS QUANTIDADE, SUM(" + valor + ") AS VALOR" + de,
                "SELECT FIRST 20 P.BALCO, P.DATAE, " + std::string(statements::kSubfuncaoQ3) +
                    " AS SUBFUNCAO, D.MODALIDADE, " + statements::kCatecQ3 + " AS CATEC, P.VINGRUPO, " + valor +
                    " AS VALOR" + de + " ORDER BY P.DATAE, P.BALCO",
                {db::Value(fim)});
}

Excluidos funcaoSubfuncaoInvalida(const db::Date& fim) {
    const std::string de =
        " FROM CONDIA_TCE P LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP "
        "WHERE " + std::string(kContasSaude) + " AND P.DATAE <= CAST(? AS DATE) AND " + semCodigoValido();
    const std::string valor = "CAST(COALESCE(P.CREDI,0)-COALESCE(P.DEBIT,0) AS NUMERIC(18,2))";
    return leia("SELECT COUNT(*) AS QUANTIDADE, SUM(" + valor + ") AS VALOR" + de,
                "SELECT FIRST 20 P.BALCO, P.DATAE, " + std::string(statements::kFuncaoQ3) + " AS FUNCAO, " +
                    statements::kSubfuncaoQ3 + " AS SUBFUNCAO, " + valor + " AS VALOR" + de +
                    " ORDER BY P.DATAE, P.BALCO",
                {db::Value(fim)});
}

Excluidos receitasSemNome(const db::Date& fim) {
    // The journal grouped by code first, so the name table is searched once per code.
    const std::string grupos =
        " FROM (SELECT P.CODRE, COUNT(*) AS LANCAMENTOS, "
        "CAST(COALESCE(SUM(P.CREDI),0)-COALESCE(SUM(P.DEBIT),0) AS NUMERIC(18,2)) AS VALOR FROM CONDIA_TCE P "
        "WHERE P.CODRE IS NOT NULL AND TRIM(P.CODRE) <> '' AND P.DATAE <= CAST(? AS DATE) GROUP BY P.CODRE) G "
        "WHERE NOT EXISTS (SELECT 1 FROM RECTAB R WHERE R.CODRENUMERO = (G.CODRE||'00') AND R.NOMRE IS NOT NULL "
        "AND TRIM(R.NOMRE) <> '')";
    return leia("SELECT COUNT(*) AS QUANTIDADE, SUM(G.VALOR) AS VALOR" + grupos,
                "SELECT FIRST 20 G.CODRE, G.LANCAMENTOS, G.VALOR" + grupos + " ORDER BY G.CODRE", {db::Value(fim)});
}

Excluidos lancamentosAposPeriodo(const db::Date& fim) {
    const std::string de = " FROM CONDIA_TCE P WHERE P.DATAE > CAST(? AS DATE) AND P.DATAE <= CAST(? AS DATE)";
    return leia("SELECT COUNT(*) AS QUANTIDADE, CAST(COALESCE(SUM(P.DEBIT),0) AS NUMERIC(18,2)) AS VALOR" + de,
                "SELECT FIRST 20 P.BALCO, P.DATAE, P.CODRE, P.DEBIT, P.CREDI" + de + " ORDER BY P.DATAE, P.BALCO",
                {db::Value(fim), db::Value(ultimoDiaDoMes(fim))});
}

DadosExternos procuraDadosExternos(const statements::Periodo& periodo) {
    DadosExternos x;
    x.empenhadoConsulta = empenhadoNaConsulta(periodo.fim);
    x.empenhoForaDoQuadro3 = empenhoForaDoQuadro3(periodo.fim);
    x.funcaoInvalida = funcaoSubfuncaoInvalida(periodo.fim);
    x.receitaSemNome = receitasSemNome(periodo.fim);
    x.aposPeriodo = lancamentosAposPeriodo(periodo.fim);
    return x;
}

}  // namespace verificacao
