#include "statements/consulta_familia.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "data/base_dados.h"
#include "data/consulta.h"
#include "db/error.h"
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

}  // namespace

std::string literalDeData(const std::string& dataFim) {
    auto digitoOuPonto = [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); };
    const bool formato = dataFim.size() == 12 && dataFim.front() == '\'' && dataFim.back() == '\'' &&
                         dataFim[3] == '.' && dataFim[6] == '.' &&
                         std::all_of(dataFim.begin() + 1, dataFim.end() - 1, digitoOuPonto);
    if (!formato) return dataFim;
    return "DATE '" + dataFim.substr(7, 4) + "-" + dataFim.substr(4, 2) + "-" + dataFim.substr(1, 2) + "'";
}

namespace {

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

// The journal rows joined to their records, grouped by the family's keys and the further columns its
// criteria read (BALCO's exact length kept, as in the grouping of the journal alone): the rows no
// criterion can tell apart, with their latest date and their amount.
std::string agrupadoAposJuncoes(const FormaFamilia& forma, const std::string& filtro) {
    std::vector<ChaveGrupo> colunas = forma.chaves;
    colunas.insert(colunas.end(), forma.lidasPelosCriterios.begin(), forma.lidasPelosCriterios.end());
    for (size_t i = 0; i < forma.comprimento.size(); ++i)
        colunas.push_back({"CHAR_LENGTH(P." + forma.comprimento[i] + ")", "COMPRIMENTO" + std::to_string(i)});
    return "SELECT " + lista(colunas, true) + ", MAX(P.DATAE) AS DATAE, SUM(COALESCE(P.DEBIT,0)-COALESCE(P.CREDI,0))" +
           " AS SALDO FROM CONDIA_TCE P " + forma.juncoesRegistro + filtro + " GROUP BY " + lista(colunas, false);
}

// True when `texto` still reads a column of the journal or its records (P., D., E.) outside quotes.
bool leLinhaDoDiario(const std::string& texto) {
    bool aspas = false;
    for (size_t i = 0; i + 1 < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\'') aspas = !aspas;
        if (aspas || texto[i + 1] != '.' || (c != 'P' && c != 'D' && c != 'E')) continue;
        const char antes = i == 0 ? ' ' : texto[i - 1];
        if (!std::isalnum(static_cast<unsigned char>(antes)) && antes != '_' && antes != '"') return true;
    }
    return false;
}

// The criteria as they judge a grouped row: each expression the grouping keeps read as its column
// (the longest first, so none is split), the date as the group's latest. A criterion that reads
// anything else is a fault of the family's definition.
std::vector<std::string> lidosDoGrupo(const FormaFamilia& forma, std::vector<std::string> textos) {
    std::vector<ChaveGrupo> colunas = forma.chaves;
    colunas.insert(colunas.end(), forma.lidasPelosCriterios.begin(), forma.lidasPelosCriterios.end());
    colunas.push_back({"P.DATAE", "DATAE"});
    std::stable_sort(colunas.begin(), colunas.end(),
                     [](const ChaveGrupo& a, const ChaveGrupo& b) { return a.expressao.size() > b.expressao.size(); });
    for (std::string& t : textos) {
        for (const ChaveGrupo& c : colunas) {
            const std::string por = "G.\"" + c.apelido + "\"";
            for (size_t at = t.find(c.expressao); at != std::string::npos; at = t.find(c.expressao, at + por.size()))
                t.replace(at, c.expressao.size(), por);
        }
        if (leLinhaDoDiario(t)) throw std::logic_error("Critério lê coluna que o agrupamento não guarda: " + t);
    }
    return textos;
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
    std::vector<ChaveGrupo> chaves = forma.chaves;
    std::vector<std::string> textos;
    for (const CriterioPasso& c : criterios) textos.push_back(c.criterio);
    if (!forma.lidasPelosCriterios.empty()) {
        origem = "(" + agrupadoAposJuncoes(forma, filtro) + ") G";
        textos = lidosDoGrupo(forma, textos);
        for (ChaveGrupo& k : chaves) k.expressao = "G.\"" + k.apelido + "\"";
        saldo = "G.SALDO";
    }
    std::string somas;
    for (size_t i = 0; i < criterios.size(); ++i) {
        somas += ", SUM(CASE WHEN (" + textos[i] + ") THEN " +
                 (criterios[i].creditoMenosDebito ? "-(" + saldo + ")" : saldo) + " END) AS \"S" + std::to_string(i) +
                 "\"";
    }
    const std::string interno = "SELECT " + lista(chaves, true) + somas + " FROM " + origem + " GROUP BY " +
                                lista(chaves, false);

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

LinhasDoCriterio::LinhasDoCriterio(std::shared_ptr<const db::MemTable> linhas, size_t nSaida, int valor,
                                   std::vector<uint32_t> quais)
    : linhas_(std::move(linhas)), valor_(valor), quais_(std::move(quais)) {
    campos_.assign(linhas_->fields().begin(), linhas_->fields().begin() + long(nSaida));
    campos_.push_back(linhas_->fields().at(size_t(valor)));
}

LinhasDoCriterio::LinhasDoCriterio(db::MemTable tabela)
    : linhas_(std::make_shared<const db::MemTable>(std::move(tabela))),
      campos_(linhas_->fields()),
      valor_(int(campos_.size()) - 1) {
    quais_.reserve(linhas_->size());
    for (size_t i = 0; i < linhas_->size(); ++i) quais_.push_back(uint32_t(i));
}

int LinhasDoCriterio::fieldIndex(const std::string& nome) const {
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].name == nome) return int(i);
    throw db::DatasetError(linhas_->name() + ": Field '" + nome + "' not found");
}

db::MemTable LinhasDoCriterio::comoTabela() const {
    db::MemTable t(linhas_->name());
    for (const db::FieldDef& f : campos_) t.addField(f.name, f.type, f.size);
    for (size_t i = 0; i < size(); ++i) {
        std::vector<db::Value> v;
        for (size_t c = 0; c < campos_.size(); ++c) v.push_back(at(i, int(c)));
        t.appendRow(std::move(v));
    }
    return t;
}

ResultadoFamilia consultaFamilia(const FormaFamilia& forma, const std::vector<CriterioPasso>& criterios,
                                 const std::string& dataFim, db::Connection* conexao) {
    const size_t nSaida = forma.saida.size();
    ResultadoFamilia r;
    r.criterios = criterios;
    // Each row of the statement is kept once, with every amount; a criterion keeps the positions of
    // the rows whose amount for it is not null (no journal row of the others met it).
    auto linhas = std::make_shared<db::MemTable>("cdsClasse");
    linhas->setRecordsChanges(false);  // read only
    std::vector<std::vector<uint32_t>> quais(criterios.size());
    data::percorreConsulta(
        conexao ? *conexao : data::Tdm::current().Conexao, sqlDaFamilia(forma, criterios, dataFim), {},
        [&](const db::MemTable& campos) {
            for (const db::FieldDef& f : campos.fields()) linhas->addField(f.name, f.type, f.size);
        },
        [&](const std::vector<db::Value>& valores) {
            const uint32_t linha = uint32_t(linhas->size());
            bool alguma = false;
            for (size_t i = 0; i < criterios.size(); ++i)
                if (!valores[nSaida + i].isNull()) {
                    quais[i].push_back(linha);
                    alguma = true;
                }
            if (alguma) linhas->appendRow(valores);
        });
    r.porCriterio.reserve(criterios.size());
    for (size_t i = 0; i < criterios.size(); ++i)
        r.porCriterio.emplace_back(linhas, nSaida, int(nSaida + i), std::move(quais[i]));
    return r;
}

}  // namespace statements
