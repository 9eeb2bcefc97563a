// Building the consultation's statement: fixed text plus one fragment per applied filter, with
// every typed value bound as a parameter.
#include "consult/consulta_sql.h"

#include <cctype>
#include <charconv>

#include "db/win1252.h"

namespace consult {

namespace {

constexpr const char* kFuncao = "COALESCE(P.CDFUNCAO,    P.D_FUNCAO,    SUBSTRING(P.E_CFPRO_ANT FROM 1 FOR 2))";
constexpr const char* kSubFuncao = "COALESCE(P.CDSUBFUNCAO, P.D_SUBFUNCAO, SUBSTRING(P.E_CFPRO_ANT FROM 4 FOR 3))";
constexpr const char* kCatec = "COALESCE(P.CDCATEC, P.E_CATEC, P.D_CATEC, P.E_CATEC_ANT)";

// Longest text a VARCHAR can hold; a longer prefix cannot start any stored code.
constexpr size_t kMaxVarchar = 32765;

// The journal rows with the columns of their commitment (E_) and appropriation (D_), as the
// outer joins on PKEMP and FICHA give them: one row per match, nulls when there is none. The
// record tables carry no index, so each outer join is spelled as a hashed inner join plus the rows
// whose key is missing (found by grouping, not by a nested scan per entry).
constexpr const char* kJornal =
    "WITH "
    "PJ AS (SELECT BALCO, DATAE, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, "
    "FICHA_DES, PKEMP FROM CONDIA_TCE WHERE NOT BALCO IS NULL), "
    "SEM_E AS (SELECT PKEMP FROM (SELECT PKEMP, 0 AS O FROM PJ WHERE PKEMP IS NOT NULL "
    "UNION ALL SELECT PKEMP, 1 AS O FROM DESPES WHERE PKEMP IS NOT NULL) X GROUP BY PKEMP HAVING MAX(O) = 0), "
    "PE AS ("
    "SELECT PJ.*, E.CATEC AS E_CATEC, E.CATEC_ANT AS E_CATEC_ANT, E.CFPRO_ANT AS E_CFPRO_ANT "
    "FROM PJ JOIN DESPES E ON E.PKEMP = PJ.PKEMP "
    "UNION ALL SELECT PJ.*, CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)) "
    "FROM PJ JOIN SEM_E K ON K.PKEMP = PJ.PKEMP "
    "UNION ALL SELECT PJ.*, CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)) "
    "FROM PJ WHERE PJ.PKEMP IS NULL), "
    "SEM_D AS (SELECT FICHA FROM (SELECT FICHA_DES AS FICHA, 0 AS O FROM PJ WHERE FICHA_DES IS NOT NULL "
    "UNION ALL SELECT FICHA, 1 AS O FROM DESDIS WHERE FICHA IS NOT NULL) X GROUP BY FICHA HAVING MAX(O) = 0), "
    "J AS ("
    "SELECT PE.*, D.FUNCAO AS D_FUNCAO, D.SUBFUNCAO AS D_SUBFUNCAO, D.CATEC AS D_CATEC "
    "FROM PE JOIN DESDIS D ON D.FICHA = PE.FICHA_DES "
    "UNION ALL SELECT PE.*, CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)) "
    "FROM PE JOIN SEM_D K ON K.FICHA = PE.FICHA_DES "
    "UNION ALL SELECT PE.*, CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)) "
    "FROM PE WHERE PE.FICHA_DES IS NULL) ";

// Credits minus debits, a side without entries counting as zero (a plain difference of the two
// sums is null, and then shown as 0, whenever one side has only nulls). The category name is
// looked up once per group, from one row per category, and the name-only tables are not joined,
// so a key listed twice in a name table cannot count an entry twice.
std::string cabecalho() {
    return std::string(kJornal) +
           "SELECT G.BALCO, G.DATAE, G.FUNCAO, G.SUBFUNCAO, G.FONGRUPO, G.VINGRUPO, G.VINCODIGO, G.CATEC, T.NOME, "
           "G.EMPENHADO FROM (SELECT        P.BALCO,         P.DATAE,         " +
           kFuncao + " AS \"FUNCAO\",         " + kSubFuncao +
           " AS \"SUBFUNCAO\",         P.FONGRUPO, COALESCE(P.VINGRUPO,'000') AS \"VINGRUPO\",  "
           "       COALESCE(P.VINCODIGO,'000') AS \"VINCODIGO\",         " +
           kCatec +
           " AS \"CATEC\",         "
           "CAST(COALESCE(SUM(P.CREDI),0)-COALESCE(SUM(P.DEBIT),0) AS NUMERIC(14,2)) AS \"EMPENHADO\"  "
           "       FROM J P     WHERE (NOT P.BALCO IS NULL) ";
}

// The ordering of the grid; the remaining grouped columns only settle ties, so a run is repeatable.
constexpr const char* kCauda =
    "        GROUP BY 1,2,3,4,5,6,7,8) G"
    "     LEFT JOIN (SELECT CATEC, MIN(NOME) AS NOME FROM TABCATEC GROUP BY CATEC) T ON T.CATEC = G.CATEC"
    "        ORDER BY 1,2,3,5,6,8,4,7,9";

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

// Prefix match of a code column; the typed text is compared literally.
void prefixo(Consulta& c, const char* coluna, const std::string& texto) {
    if (texto.empty()) return;
    const std::string bytes = db::utf8ToWin1252(texto);
    if (!cabeEmWin1252(texto) || bytes.size() > kMaxVarchar) {
        // No stored code can start with it.
        c.sql += " AND (1 = 0) ";
        return;
    }
    c.sql += std::string(" AND (") + coluna + " STARTING WITH CAST(? AS VARCHAR(" + std::to_string(bytes.size()) +
             "))) ";
    c.params.emplace_back(texto);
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

Montagem montaConsulta(const Filtros& f) {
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
    c.sql = cabecalho();
    prefixo(c, "P.BALCO", f.conta);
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
    prefixo(c, "P.E_CATEC", f.catec);
    prefixo(c, "P.FONGRUPO", f.fon);
    if (funcao) {
        c.sql += " AND (" + comoNumero(kFuncao) + " =  CAST(? AS BIGINT)) ";
        c.params.emplace_back(*funcao);
    }
    prefixo(c, "P.VINGRUPO", f.vinGrupo);
    prefixo(c, "P.VINCODIGO", f.vinCodigo);
    c.sql += kCauda;
    m.consulta = std::move(c);
    return m;
}

}  // namespace consult
