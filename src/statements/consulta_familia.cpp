#include "statements/consulta_familia.h"

#include "data/base_dados.h"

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

std::string sqlDaFamilia(const FormaFamilia& forma, const std::vector<CriterioPasso>& criterios,
                         const std::string& dataFim) {
    // Inner level: the journal grouped by its keys, one pair of conditional sums per criterion. A
    // null debit or credit counts as 0, so a sum is NULL only when no row met the criterion.
    std::string somas;
    std::string algum;
    for (size_t i = 0; i < criterios.size(); ++i) {
        const std::string c = "(" + criterios[i].criterio + ")";
        somas += ", SUM(CASE WHEN " + c + " THEN COALESCE(P.DEBIT,0) END) AS \"D" + std::to_string(i) + "\"";
        somas += ", SUM(CASE WHEN " + c + " THEN COALESCE(P.CREDI,0) END) AS \"C" + std::to_string(i) + "\"";
        algum += (algum.empty() ? "" : " OR ") + c;
    }
    // Every criterion carries "P.DATAE <= end" as one of its conjuncts, and rows that meet none of
    // the criteria add nothing: leaving both out before grouping changes no sum and sorts less.
    const std::string interno = "SELECT " + lista(forma.chaves, true) + somas + " FROM CONDIA_TCE P " +
                                forma.juncoesRegistro + " WHERE P.DATAE <= " + dataFim + " AND (" + algum +
                                ") GROUP BY " + lista(forma.chaves, false);

    // Middle level: the names, one look-up per grouped row (smallest name per key).
    std::string nomes;
    for (const std::string& n : forma.nomes) nomes += ", " + n;
    const std::string meio = "SELECT X.*" + nomes + " FROM (" + interno + ") X";

    // Outer level: grouped by the output columns; each amount cast as the single-line query casts it.
    std::string valores;
    for (size_t i = 0; i < criterios.size(); ++i) {
        const std::string d = "SUM(X.\"D" + std::to_string(i) + "\")";
        const std::string c = "SUM(X.\"C" + std::to_string(i) + "\")";
        valores += ", CAST(" + (criterios[i].creditoMenosDebito ? c + "-" + d : d + "-" + c) +
                   " AS NUMERIC(14,2)) AS \"" + nomeValor(i) + "\"";
    }
    return "SELECT " + lista(forma.saida, true) + valores + " FROM (" + meio + ") X GROUP BY " +
           lista(forma.saida, false) + " ORDER BY " + forma.ordem;
}

ResultadoFamilia consultaFamilia(const FormaFamilia& forma, const std::vector<CriterioPasso>& criterios,
                                 const std::string& dataFim) {
    db::MemTable rs("cdsClasse");
    data::Tdm::current().abre(rs, sqlDaFamilia(forma, criterios, dataFim));

    const size_t nSaida = forma.saida.size();
    ResultadoFamilia r;
    r.criterios = criterios;
    r.porCriterio.reserve(criterios.size());
    for (size_t i = 0; i < criterios.size(); ++i) {
        db::MemTable t("cdsClasse");
        for (size_t c = 0; c < nSaida; ++c) t.addField(rs.fields()[c].name, rs.fields()[c].type, rs.fields()[c].size);
        const db::FieldDef& v = rs.fields()[nSaida + i];
        t.addField(v.name, v.type, v.size);
        r.porCriterio.push_back(std::move(t));
    }
    for (size_t linha = 0; linha < rs.size(); ++linha) {
        for (size_t i = 0; i < criterios.size(); ++i) {
            const db::Value& valor = rs.at(linha, int(nSaida + i));
            if (valor.isNull()) continue;  // no journal row of this group met the criterion
            db::MemTable& t = r.porCriterio[i];
            std::vector<std::pair<std::string, db::Value>> campos;
            campos.reserve(nSaida + 1);
            for (size_t c = 0; c < nSaida; ++c) campos.emplace_back(t.fields()[c].name, rs.at(linha, int(c)));
            campos.emplace_back(t.fields()[nSaida].name, valor);
            t.append(campos);
        }
    }
    return r;
}

}  // namespace statements
