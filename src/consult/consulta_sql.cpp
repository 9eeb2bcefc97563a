// Building the consultation's statement: fixed text plus one fragment per applied filter, with
// every typed value bound as a parameter.
#include "consult/consulta_sql.h"

#include <cctype>
#include <charconv>

#include "db/win1252.h"

namespace consult {

namespace {

constexpr const char* kFuncao = "COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2))";
constexpr const char* kSubFuncao = "COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))";
constexpr const char* kCatec = "COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)";

// Longest text a VARCHAR parameter can hold.
constexpr size_t kMaxVarchar = 32765;

// Each entry takes its classification from its appropriation (FICHA) and its commitment (PKEMP),
// one row per match as outer joins give them, nulls when there is none. The engine runs an outer
// join as one lookup per entry, which needs an index on the record key and is a scan of the whole
// record table per entry without one. So each record table is met in a hashed inner join instead,
// completed to give every key of the journal at least one row: its records, one row of nulls for
// each journal key without a record (found by grouping, not by a lookup per entry), and one row
// of nulls for the entries without a key. The same rows, whatever indexes the database keeps.
std::string registros(const char* tabela, const char* chave, const char* colunas, const char* chaveDiario) {
    const std::string t(tabela), k(chave), d(chaveDiario);
    return "(SELECT " + k + " AS CHAVE, " + colunas + " FROM " + t + " WHERE " + k + " IS NOT NULL" +
           " UNION ALL SELECT CHAVE, NULL, NULL, NULL FROM (SELECT CHAVE, MAX(O) AS O FROM (SELECT " + d +
           " AS CHAVE, 0 AS O FROM CONDIA_TCE WHERE " + d + " IS NOT NULL AND BALCO IS NOT NULL" +
           " UNION ALL SELECT " + k + ", 1 FROM " + t + " WHERE " + k + " IS NOT NULL) X GROUP BY CHAVE) Y" +
           " WHERE Y.O = 0 UNION ALL SELECT NULL, NULL, NULL, NULL FROM RDB$DATABASE)";
}

// Then one grouping. Only the name table is met after it: the category name is looked up once
// per listed row, the smallest name of that category, so a category listed twice never repeats a
// row. Credits minus debits sum as one value per entry, a missing side counting as zero (a plain
// difference of the two sums would be null, and then shown as 0, whenever one side has only
// nulls).
constexpr const char* kCabecalho =
    "SELECT G.BALCO, G.DATAE, G.FUNCAO, G.SUBFUNCAO, G.FONGRUPO, G.VINGRUPO, G.VINCODIGO, G.CATEC, "
    "(SELECT MIN(T.NOME) FROM TABCATEC T WHERE T.CATEC = G.CATEC) AS NOME, G.EMPENHADO FROM ("
    "SELECT P.BALCO, P.DATAE, ";

std::string somaEJuncoes() {
    return std::string("CAST(SUM(COALESCE(P.CREDI,0)-COALESCE(P.DEBIT,0)) AS NUMERIC(14,2)) AS \"EMPENHADO\" ") +
           "FROM CONDIA_TCE P JOIN " + registros("DESDIS", "FICHA", "FUNCAO, SUBFUNCAO, CATEC", "FICHA_DES") +
           " D ON D.CHAVE IS NOT DISTINCT FROM P.FICHA_DES JOIN " +
           registros("DESPES", "PKEMP", "CATEC, CATEC_ANT, CFPRO_ANT", "PKEMP") +
           " E ON E.CHAVE IS NOT DISTINCT FROM P.PKEMP WHERE (NOT P.BALCO IS NULL) ";
}

// The ordering of the grid; the remaining columns only settle ties, so a run is repeatable.
constexpr const char* kCauda = " GROUP BY 1,2,3,4,5,6,7,8) G ORDER BY 1,2,3,5,6,8,4,7,9";

std::string colunasListadas() {
    return std::string(kFuncao) + " AS \"FUNCAO\", " + kSubFuncao +
           " AS \"SUBFUNCAO\", P.FONGRUPO, COALESCE(P.VINGRUPO,'000') AS \"VINGRUPO\", "
           "COALESCE(P.VINCODIGO,'000') AS \"VINCODIGO\", " +
           kCatec + " AS \"CATEC\", ";
}

// A stored code read as a number: codes that are not plain digits match no number (instead of
// stopping the whole consultation with a conversion error).
std::string comoNumero(const char* expr) {
    return std::string("(CASE WHEN TRIM(") + expr + ") SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(" + expr +
           ") AS BIGINT) END)";
}

std::string apara(const std::string& s) {
    size_t i = 0, j = s.size();
    while (i < j && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    while (j > i && std::isspace(static_cast<unsigned char>(s[j - 1]))) --j;
    return s.substr(i, j - i);
}

// Prefix match of a code column: LIKE text + '%', so a "%" or "_" typed by the user is a wildcard,
// as users of the window search; the text itself is bound, never part of the statement.
std::string condicaoPrefixo(std::vector<db::Value>& params, const char* coluna, const std::string& texto) {
    // "%%" means what "%" means; collapsing the runs keeps a pattern of wildcards bindable.
    std::string padrao;
    for (char ch : texto)
        if (!(ch == '%' && !padrao.empty() && padrao.back() == '%')) padrao += ch;
    const std::string bytes = db::utf8ToWin1252(padrao);
    // A character the database cannot store, or more characters than any code column holds: no
    // stored code matches.
    if (!cabeEmWin1252(padrao) || bytes.size() > kMaxVarchar) return "1 = 0";
    params.emplace_back(padrao);
    const std::string tipo = "CAST(? AS VARCHAR(" + std::to_string(bytes.size()) + "))";
    // Without a wildcard, the same rows as LIKE text || '%', found by a plain comparison of the start
    // instead of a pattern matched on every entry.
    if (padrao.find_first_of("%_") == std::string::npos) return std::string(coluna) + " STARTING WITH " + tipo;
    return std::string(coluna) + " LIKE " + tipo + " || '%'";
}

void prefixo(std::string& sql, std::vector<db::Value>& params, const char* coluna, const std::string& texto) {
    if (texto.empty()) return;
    sql += " AND (" + condicaoPrefixo(params, coluna, texto) + ") ";
}

// Any of several prefixes of the same column; empty texts are left out, none left means no filter.
void algumPrefixo(std::string& sql, std::vector<db::Value>& params, const char* coluna,
                  const std::vector<std::string>& textos) {
    std::string ou;
    for (const std::string& t : textos)
        if (!t.empty()) ou += (ou.empty() ? "" : " OR ") + condicaoPrefixo(params, coluna, t);
    if (!ou.empty()) sql += " AND (" + ou + ") ";
}

bool bissexto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

}  // namespace

const std::vector<std::string>& colunasConsulta() {
    static const std::vector<std::string> c = {"BALCO",     "DATAE",    "FUNCAO", "SUBFUNCAO", "FONGRUPO",
                                               "VINGRUPO",  "VINCODIGO", "CATEC", "NOME",      "EMPENHADO"};
    return c;
}

std::optional<int64_t> inteiroDoTexto(const std::string& texto) {
    std::string t = apara(texto);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    size_t inicio = t[0] == '-' ? 1 : 0;
    if (inicio == t.size()) return std::nullopt;
    for (size_t i = inicio; i < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<db::Date> dataDoTexto(const std::string& texto) {
    const std::string t = apara(texto);
    int partes[3] = {0, 0, 0};
    size_t k = 0, digitos = 0;
    for (char ch : t) {
        if (ch == '/') {
            if (digitos == 0 || ++k > 2) return std::nullopt;
            digitos = 0;
        } else if (std::isdigit(static_cast<unsigned char>(ch))) {
            if (++digitos > (k == 2 ? 4u : 2u)) return std::nullopt;
            partes[k] = partes[k] * 10 + (ch - '0');
        } else {
            return std::nullopt;
        }
    }
    if (k != 2 || digitos != 4) return std::nullopt;
    const int dia = partes[0], mes = partes[1], ano = partes[2];
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return std::nullopt;
    if (dia > dias[mes - 1] + (mes == 2 && bissexto(ano) ? 1 : 0)) return std::nullopt;
    return db::Date{ano, mes, dia};
}

bool cabeEmWin1252(const std::string& utf8) {
    // The conversion writes '?' for what it cannot carry; any '?' it adds marks such a character.
    size_t antes = 0, depois = 0;
    for (char ch : utf8) antes += ch == '?';
    for (char ch : db::utf8ToWin1252(utf8)) depois += ch == '?';
    return antes == depois;
}

Montagem montaConsulta(const Filtros& f) { return montaConsultaContas(f, {f.conta}); }

Montagem montaConsultaContas(const Filtros& f, const std::vector<std::string>& contas) {
    Montagem m;
    const bool periodo = f.dtIni && f.dtFim;
    if (periodo && *f.dtFim < *f.dtIni) {
        m.mensagem = kMsgPeriodo;
        m.componente = "EvDtFIM";
        return m;
    }
    std::optional<int64_t> funcao, sub1, sub2;
    if (!apara(f.funcao).empty() && !(funcao = inteiroDoTexto(f.funcao))) {
        m.mensagem = kMsgFuncao;
        m.componente = "edFuncao";
        return m;
    }
    if (!apara(f.sub1).empty() && !(sub1 = inteiroDoTexto(f.sub1))) {
        m.mensagem = kMsgSubFuncao;
        m.componente = "edSub1";
        return m;
    }
    if (!apara(f.sub2).empty() && !(sub2 = inteiroDoTexto(f.sub2))) {
        m.mensagem = kMsgSubFuncao;
        m.componente = "edSub2";
        return m;
    }

    Consulta c;
    c.sql = kCabecalho + colunasListadas() + somaEJuncoes();
    algumPrefixo(c.sql, c.params, "P.BALCO", contas);
    if (periodo) {
        c.sql += " AND (P.DATAE >= CAST(? AS DATE) AND P.DATAE <= CAST(? AS DATE))";
        c.params.emplace_back(*f.dtIni);
        c.params.emplace_back(*f.dtFim);
    }
    if (sub1 && sub2) {
        const std::string sub = comoNumero(kSubFuncao);
        c.sql += " AND (((" + sub + " >= CAST(? AS BIGINT))   AND  (" + sub + " <= CAST(? AS BIGINT)))) ";
        c.params.emplace_back(*sub1);
        c.params.emplace_back(*sub2);
    }
    prefixo(c.sql, c.params, "E.CATEC", f.catec);
    prefixo(c.sql, c.params, "P.FONGRUPO", f.fon);
    if (funcao) {
        c.sql += " AND (" + comoNumero(kFuncao) + " =  CAST(? AS BIGINT)) ";
        c.params.emplace_back(*funcao);
    }
    prefixo(c.sql, c.params, "P.VINGRUPO", f.vinGrupo);
    prefixo(c.sql, c.params, "P.VINCODIGO", f.vinCodigo);
    c.sql += kCauda;
    m.consulta = std::move(c);
    return m;
}

}  // namespace consult
