#include "statements/consulta_familia.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "data/base_dados.h"
#include "data/consulta.h"
#include "statements/criterios_sql.h"

namespace statements {

namespace {

std::string lista(const std::vector<ChaveGrupo>& colunas, bool comApelido) {
    std::string s;
    for (const ChaveGrupo& c : colunas) {
        if (!s.empty()) s += ", ";
        s += c.expressao;
        if (comApelido) s += " AS \"" + c.apelido + "\"";
    }
    return s;
}

std::string nomeValor(size_t i) { return "V" + std::to_string(i); }

// The end date as a date literal: the database reads it once, where the quoted text the criteria
// carry ('dd.mm.yyyy') is converted again for each entry it is compared with.
std::string literalDeData(const std::string& dataFim) {
    auto digitoOuPonto = [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); };
    const bool formato = dataFim.size() == 12 && dataFim.front() == '\'' && dataFim.back() == '\'' &&
                         dataFim[3] == '.' && dataFim[6] == '.' &&
                         std::all_of(dataFim.begin() + 1, dataFim.end() - 1, digitoOuPonto);
    if (!formato) return dataFim;
    return "DATE '" + dataFim.substr(7, 4) + "-" + dataFim.substr(4, 2) + "-" + dataFim.substr(1, 2) + "'";
}

// The journal rows that may meet some criterion: those that meet its account condition. Where
// every account condition is covered by account prefixes, the rows whose account starts with one
// of them: a wider set, read far faster than the patterns themselves (which the criteria still
// judge on every row that passes); otherwise the account conditions as they stand.
std::string filtroDeContas(const std::vector<CriterioPasso>& criterios) {
    std::set<std::string> prefixos;  // sorted: a prefix comes before the texts that start with it
    bool cobertos = true;
    for (const CriterioPasso& c : criterios) {
        const auto p = sql::prefixosQueCobrem(c.preFiltro, "P.BALCO");
        if (!p) cobertos = false;
        else prefixos.insert(p->begin(), p->end());
    }
    std::string algum;
    if (cobertos) {
        // Only the shortest: an account that starts with a longer prefix starts with a shorter one.
        std::string ultimo;
        bool primeiro = true;
        for (const std::string& p : prefixos) {
            if (!primeiro && p.compare(0, ultimo.size(), ultimo) == 0) continue;
            algum += (primeiro ? "" : " OR ") + std::string("P.BALCO STARTING WITH '") + p + "'";
            ultimo = p;
            primeiro = false;
        }
        return algum;
    }
    std::set<std::string> filtros;
    for (const CriterioPasso& c : criterios) {
        const std::string f = c.preFiltro.empty() ? c.criterio : c.preFiltro;
        if (filtros.insert(f).second) algum += (algum.empty() ? "(" : " OR (") + f + ")";
    }
    return algum;
}

}  // namespace

std::string filtroDoDiario(const std::vector<CriterioPasso>& criterios, const std::string& dataFim) {
    return "P.DATAE <= " + literalDeData(dataFim) + " AND (" + filtroDeContas(criterios) + ")";
}

std::string sqlDaFamilia(const FormaFamilia& forma, const std::vector<CriterioPasso>& criterios,
                         const std::string& dataFim) {
    // Inner level: the journal grouped by its keys, one pair of conditional sums per criterion. A
    // null debit or credit counts as 0, so a sum is NULL only when no row met the criterion.
    // Every criterion carries "P.DATAE <= end" as one of its conjuncts, and rows that meet none of
    // the criteria (none of their account conditions) add nothing: leaving them out before grouping
    // changes no sum and sorts less.
    const std::string filtro = " WHERE " + filtroDoDiario(criterios, dataFim);

    // The amounts are exact decimals, so the sum of (debit - credit) is the difference of the sums.
    std::string saldo = "COALESCE(P.DEBIT,0)-COALESCE(P.CREDI,0)";
    std::string origem = "CONDIA_TCE P " + forma.juncoesRegistro + filtro;
    if (!forma.colunasDiario.empty()) {
        // The journal grouped by its own columns first; its DATAE is the latest date of the group,
        // which the criterion's date condition still meets, as every entry of the group does.
        std::string colunas;
        for (const std::string& c : forma.colunasDiario) colunas += (colunas.empty() ? "" : ", ") + ("P." + c);
        for (const std::string& c : forma.comprimento) colunas += ", CHAR_LENGTH(P." + c + ")";
        std::string apelidos;
        for (const std::string& c : forma.colunasDiario) apelidos += "P." + c + ", ";
        for (size_t i = 0; i < forma.comprimento.size(); ++i)
            apelidos += "CHAR_LENGTH(P." + forma.comprimento[i] + ") AS \"COMPRIMENTO" + std::to_string(i) + "\", ";
        origem = "(SELECT " + apelidos + "MAX(P.DATAE) AS DATAE, SUM(" + saldo + ") AS SALDO FROM CONDIA_TCE P" + filtro +
                 " GROUP BY " + colunas + ") P " + forma.juncoesRegistro;
        saldo = "P.SALDO";
    }
    std::string somas;
    for (size_t i = 0; i < criterios.size(); ++i) {
        const CriterioPasso& c = criterios[i];
        somas += ", SUM(CASE WHEN (" + c.criterio + ") THEN " + (c.creditoMenosDebito ? "-(" + saldo + ")" : saldo) +
                 " END) AS \"S" + std::to_string(i) + "\"";
    }
    const std::string interno = "SELECT " + lista(forma.chaves, true) + somas + " FROM " + origem + " GROUP BY " +
                                lista(forma.chaves, false);

    // Middle level: the names, one look-up per grouped row (smallest name per key), for the rows
    // that met some criterion only (a row that met none adds nothing to any amount).
    std::string nomes;
    for (const std::string& n : forma.nomes) nomes += ", " + n;
    std::string algumValor;
    for (size_t i = 0; i < criterios.size(); ++i)
        algumValor += (i ? " OR X.\"S" : "X.\"S") + std::to_string(i) + "\" IS NOT NULL";
    const std::string meio = "SELECT X.*" + nomes + " FROM (" + interno + ") X WHERE " + algumValor;

    // Outer level: grouped by the output columns; each amount cast as the single-line query casts it.
    std::string valores;
    for (size_t i = 0; i < criterios.size(); ++i)
        valores += ", CAST(SUM(X.\"S" + std::to_string(i) + "\") AS NUMERIC(14,2)) AS \"" + nomeValor(i) + "\"";
    return "SELECT " + lista(forma.saida, true) + valores + " FROM (" + meio + ") X GROUP BY " +
           lista(forma.saida, false) + " ORDER BY " + forma.ordem;
}

ResultadoFamilia consultaFamilia(const FormaFamilia& forma, const std::vector<CriterioPasso>& criterios,
                                 const std::string& dataFim) {
    const size_t nSaida = forma.saida.size();
    ResultadoFamilia r;
    r.criterios = criterios;
    // The rows go straight into the table of each criterion they meet: the statement's result is
    // never held whole beside them.
    data::percorreConsulta(
        data::Tdm::current().Conexao, sqlDaFamilia(forma, criterios, dataFim), {},
        [&](const db::MemTable& campos) {
            r.porCriterio.reserve(criterios.size());
            for (size_t i = 0; i < criterios.size(); ++i) {
                db::MemTable t("cdsClasse");
                for (size_t c = 0; c < nSaida; ++c)
                    t.addField(campos.fields()[c].name, campos.fields()[c].type, campos.fields()[c].size);
                const db::FieldDef& v = campos.fields()[nSaida + i];
                t.addField(v.name, v.type, v.size);
                r.porCriterio.push_back(std::move(t));
            }
        },
        [&](const std::vector<db::Value>& valores) {
            for (size_t i = 0; i < criterios.size(); ++i) {
                const db::Value& valor = valores[nSaida + i];
                if (valor.isNull()) continue;  // no journal row of this group met the criterion
                db::MemTable& t = r.porCriterio[i];
                std::vector<std::pair<std::string, db::Value>> campos;
                campos.reserve(nSaida + 1);
                for (size_t c = 0; c < nSaida; ++c) campos.emplace_back(t.fields()[c].name, valores[c]);
                campos.emplace_back(t.fields()[nSaida].name, valor);
                t.append(campos);
                // These tables are read only: their insert records would hold every row a second time.
                if (t.size() % 4096 == 0) t.clearChanges();
            }
        });
    for (db::MemTable& t : r.porCriterio) t.clearChanges();
    return r;
}

}  // namespace statements
