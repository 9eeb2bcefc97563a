#include "statements/origem_lancamentos.h"

#include <cctype>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "data/base_dados.h"
#include "statements/UClasseEnsinoQuadro1.h"
#include "statements/UClasseEnsinoQuadro2.h"
#include "statements/UClasseEnsinoQuadro3.h"
#include "statements/consulta_familia.h"
#include "statements/linhas_detalhe.h"
#include "statements/valores.h"

namespace statements {

namespace {

// What a Quadro's detail rows are made of: its grouped statement, its criteria in computing order,
// and the row key a later pass finds a row by (row-table column and the output column it is copied
// from).
struct Detalhe {
    const FormaFamilia* forma;
    std::vector<CriterioPasso> criterios;
    std::vector<std::pair<std::string, std::string>> chave;
};

Detalhe detalheDoQuadro(int quadro, const ParametrosQuadro& p) {
    switch (quadro) {
    case 1:
        // Quadro 1 finds a row by its revenue code alone, across lines.
        return {&TEnsinoQ1::Forma(), criteriosDoQuadro(1, conjuntoN(p.Exercicio), p.DataFim), {{"RECEITA", "CODRE"}}};
    case 2:
    case 3: {
        const EsquemaDetalhe& e = quadro == 2 ? TEnsinoQ2::Esquema() : TEnsinoQ3::Esquema();
        Detalhe d{quadro == 2 ? &TEnsinoQ2::Forma() : &TEnsinoQ3::Forma(), {}, {}};
        if (quadro == 2) {
            d.criterios = criteriosDoQuadro(2, conjuntoN(p.Exercicio), p.DataFim);
        } else {
            // Codes compared as numbers always guarded: where every code is one, the guarded and the
            // plain comparisons agree, and where some is not, the computation guarded them too; so
            // this needs no read of the whole journal to learn which of the two the computation sent.
            d.criterios = criteriosDoQuadro(3, true, p.DataFim);
        }
        for (const std::string& c : e.chave) d.chave.emplace_back(c, c);
        return d;
    }
    }
    throw std::invalid_argument("Quadro sem lançamentos próprios: " + std::to_string(quadro));
}

bool letraDeNome(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

// An output expression over the grouped row X rewritten over the journal row, each X.<key> by the
// key's own expression; empty when it reads a looked-up name (known only after grouping).
std::string sobreOJournal(const std::string& expressao, const FormaFamilia& forma) {
    std::string r;
    for (size_t i = 0; i < expressao.size();) {
        if (expressao.compare(i, 2, "X.") == 0 && (i == 0 || !letraDeNome(expressao[i - 1]))) {
            size_t fim = i + 2;
            while (fim < expressao.size() && letraDeNome(expressao[fim])) ++fim;
            const std::string apelido = expressao.substr(i + 2, fim - i - 2);
            const ChaveGrupo* chave = nullptr;
            for (const ChaveGrupo& k : forma.chaves)
                if (k.apelido == apelido) chave = &k;
            if (!chave) return {};
            r += "(" + chave->expressao + ")";
            i = fim;
        } else {
            r += expressao[i++];
        }
    }
    return r;
}

const ChaveGrupo& saida(const FormaFamilia& forma, const std::string& apelido) {
    for (const ChaveGrupo& s : forma.saida)
        if (s.apelido == apelido) return s;
    throw std::logic_error("coluna de saída inexistente: " + apelido);
}

// True when the expression reads only the journal row P (no record joined to it).
bool soDoJournal(const std::string& e) {
    for (size_t i = e.find('.'); i != std::string::npos; i = e.find('.', i + 1)) {
        size_t a = i;
        while (a > 0 && letraDeNome(e[a - 1])) --a;
        if (a < i && e.substr(a, i - a) != "P") return false;
    }
    return true;
}

// The conditions that keep only the journal rows of one row key, each value a bound parameter and
// an empty value also standing for a null code (the row table shows both as empty text). Rows of
// the key under the database's comparison, blank-padded, are all kept; the replay below tells them
// apart as the computation does.
//   diario: on the journal row alone (read in the same scan that reads the row), "TRUE" if none;
//   guarda: on the keys read from the records the row is joined to, "TRUE" if none.
struct FiltroChave {
    std::string diario = "TRUE";
    std::vector<db::Value> paramsDiario;
    std::string guarda = "TRUE";
    std::vector<db::Value> paramsGuarda;
};

FiltroChave filtroDaChave(const Detalhe& d, const std::vector<std::string>& valores) {
    std::string condicao[2];
    std::vector<db::Value> valoresDe[2];
    for (size_t i = 0; i < d.chave.size(); ++i) {
        const std::string e = sobreOJournal(saida(*d.forma, d.chave[i].second).expressao, *d.forma);
        if (e.empty()) continue;
        const int j = soDoJournal(e) ? 0 : 1;
        condicao[j] += std::string(condicao[j].empty() ? "" : " AND ");
        if (valores[i].empty()) {
            condicao[j] += "((" + e + ") = '' OR (" + e + ") IS NULL)";
        } else {
            condicao[j] += "(" + e + ") = CAST(? AS VARCHAR(255))";
            valoresDe[j].push_back(db::Value(valores[i]));
        }
    }
    FiltroChave f;
    if (!condicao[0].empty()) f.diario = condicao[0];
    if (!condicao[1].empty()) f.guarda = condicao[1];
    f.paramsDiario = valoresDe[0];
    f.paramsGuarda = valoresDe[1];
    return f;
}

// A grouped row: its rank among the groups of the key (the family statement's order) and its key.
struct Grupo {
    int64_t ordem;
    std::vector<std::string> chave;
};

// A grouped row of one criterion that ended in a cell, with the sign it entered with.
struct Parte {
    size_t criterio;
    int64_t grupo;
    int sinal;
};

// A row of the table as the replay builds it: its key and, per amount column, what it holds.
struct LinhaReplay {
    int quadro, seq;
    std::vector<std::string> chave;
    std::map<std::string, std::vector<Parte>> partes;
};

// The passes applied as the computation applies them, to the grouped rows each criterion met (in
// the family statement's order).
std::vector<LinhaReplay> replay(const Detalhe& d, const std::vector<std::vector<Grupo>>& porCriterio) {
    std::vector<LinhaReplay> linhas;
    for (size_t k = 0; k < d.criterios.size(); ++k) {
        const CriterioPasso& c = d.criterios[k];
        for (const Grupo& g : porCriterio[k]) {
            LinhaReplay* achada = nullptr;
            if (c.passo > 1)
                for (LinhaReplay& l : linhas)
                    if (l.quadro == c.quadro && l.chave == g.chave) {
                        achada = &l;
                        break;
                    }
            if (achada && c.subtrai) {
                achada->partes[c.coluna].push_back({k, g.ordem, -1});
            } else if (achada) {
                achada->partes[c.coluna] = {{k, g.ordem, 1}};
            } else {
                linhas.push_back({c.quadro, c.linha, g.chave, {}});
                linhas.back().partes[c.coluna] = {{k, g.ordem, c.subtrai ? -1 : 1}};
            }
        }
    }
    return linhas;
}

// The pieces of the statements that judge the criteria as the family statement does.
struct PecasSql {
    std::string flags;   // ", <one bit per criterion met> AS CRITERIOS"
    std::string chaves;  // ", <inner key> AS <alias>" each
    std::string nomes;   // ", <name look-up>" each, over X
    std::string saidas;  // ", <output column of the row key> AS S_<column>" each, over X
    std::string ordem;   // the family statement's order, over X
    std::string lidas;   // the entry's own columns (L_DATAE ... L_CREDI), over P and its records
};

PecasSql pecasSql(const Detalhe& d) {
    const FormaFamilia& forma = *d.forma;
    if (d.criterios.size() > 62) throw std::logic_error("critérios demais para a origem de um valor");
    PecasSql r;
    for (size_t k = 0; k < d.criterios.size(); ++k)
        r.flags += std::string(r.flags.empty() ? ", " : " + ") + "CASE WHEN (" + d.criterios[k].criterio + ") THEN " +
                   std::to_string(int64_t(1) << k) + " ELSE 0 END";
    r.flags += " AS \"CRITERIOS\"";
    for (const ChaveGrupo& k : forma.chaves) r.chaves += ", " + k.expressao + " AS \"" + k.apelido + "\"";
    for (const std::string& nm : forma.nomes) r.nomes += ", " + nm;
    for (const auto& [campo, deSaida] : d.chave)
        r.saidas += ", " + saida(forma, deSaida).expressao + " AS \"S_" + deSaida + "\"";
    std::stringstream posicoes(forma.ordem);
    for (std::string pos; std::getline(posicoes, pos, ',');)
        r.ordem += std::string(r.ordem.empty() ? "" : ", ") + forma.saida.at(size_t(std::stoi(pos)) - 1).expressao;
    // Function, subfunction and category as the Quadro classifies the row, where it does.
    auto classificacao = [&](const std::string& apelido, const std::string& doDiarioSo) {
        for (const ChaveGrupo& k : forma.chaves)
            if (k.apelido == apelido) return k.expressao;
        return doDiarioSo;
    };
    r.lidas = "P.DATAE AS L_DATAE, P.BALCO AS L_BALCO, P.CODRE AS L_CODRE, " + classificacao("FUNCAO", "P.CDFUNCAO") +
              " AS L_FUNCAO, " + classificacao("SUBFUNCAO", "P.CDSUBFUNCAO") + " AS L_SUBFUNCAO, " +
              classificacao("CATEC", "P.CDCATEC") +
              " AS L_CATEC, P.FONGRUPO AS L_FONGRUPO, P.VINGRUPO AS L_VINGRUPO, P.VINCODIGO AS L_VINCODIGO,"
              " P.CODIGO AS L_CODIGO, P.FICHA_DES AS L_FICHA_DES, P.PKEMP AS L_PKEMP, P.DEBIT AS L_DEBIT,"
              " P.CREDI AS L_CREDI";
    return r;
}

// One statement, one read of the journal: the key's journal rows that meet some account condition
// of the criteria, read as the family statement reads them (its record joins, keys and names), each
// with a flag per criterion and the rank of the grouped row it falls in (rows whose output columns
// the database finds equal share a rank, ranked in the family statement's order). A row that meets
// no criterion comes with no flag and is passed over.
//
// What keeps it cheap: the journal is narrowed by the key and the account conditions in the scan
// itself, so only those rows meet their records and names; each criterion is judged once per row,
// in the flags (never again in a filter); and only the criteria of the row's own part of the Quadro.
std::string sqlDosLancamentos(const Detalhe& d, const FiltroChave& filtro, const std::string& dataFim,
                              std::vector<db::Value>& params) {
    const FormaFamilia& forma = *d.forma;
    const PecasSql pc = pecasSql(d);
    // A row that meets none of the account conditions meets no criterion.
    const std::string diario = "(SELECT * FROM CONDIA_TCE P WHERE (" + filtro.diario + ") AND " +
                               filtroDoDiario(d.criterios, dataFim) + ") P";
    const std::string interno = "SELECT " + pc.lidas + pc.chaves + pc.flags + " FROM " + diario + " " +
                                forma.juncoesRegistro + " WHERE " + filtro.guarda;
    params = filtro.paramsDiario;
    params.insert(params.end(), filtro.paramsGuarda.begin(), filtro.paramsGuarda.end());
    return "SELECT X.L_DATAE, X.L_BALCO, X.L_CODRE, X.L_FUNCAO, X.L_SUBFUNCAO, X.L_CATEC, X.L_FONGRUPO,"
           " X.L_VINGRUPO, X.L_VINCODIGO, X.L_CODIGO, X.L_FICHA_DES, X.L_PKEMP, X.L_DEBIT, X.L_CREDI,"
           " X.CRITERIOS, DENSE_RANK() OVER (ORDER BY " + pc.ordem + ") AS \"GRUPO\"" + pc.saidas +
           " FROM (SELECT X.*" + pc.nomes + " FROM (" + interno + ") X) X ORDER BY X.L_DATAE, X.L_CODIGO, X.L_BALCO";
}

// Where the criteria read the journal row alone (no records), the key's journal grouped by the
// columns they read, each exact text apart, as the family statement groups it: a few groups, each
// judged once, with the criteria it meets, its row key and its rank (the columns of the per-row
// statement above, CRITERIOS, GRUPO and S_..., after the group's own columns D_... and C_...).
std::string sqlDosGrupos(const Detalhe& d, const FiltroChave& filtro, const std::string& dataFim,
                         std::vector<db::Value>& params) {
    const FormaFamilia& forma = *d.forma;
    const PecasSql pc = pecasSql(d);
    std::string colunas, grupoPor, doGrupo;
    for (const std::string& c : forma.colunasDiario) {
        colunas += "P." + c + ", ";
        grupoPor += (grupoPor.empty() ? "P." : ", P.") + c;
        doGrupo += std::string(doGrupo.empty() ? "" : ", ") + "P." + c + " AS \"D_" + c + "\"";
    }
    for (size_t i = 0; i < forma.comprimento.size(); ++i) {
        const std::string n = std::to_string(i), tamanho = "CHAR_LENGTH(P." + forma.comprimento[i] + ")";
        colunas += tamanho + " AS \"COMPRIMENTO" + n + "\", ";
        grupoPor += ", " + tamanho;
        doGrupo += ", P.\"COMPRIMENTO" + n + "\" AS \"C_" + n + "\"";
    }
    // Only the rows some criterion may meet are grouped, as the per-row statement reads them.
    const std::string agrupado = "(SELECT " + colunas + "MAX(P.DATAE) AS DATAE FROM CONDIA_TCE P WHERE (" +
                                 filtro.diario + ") AND " + filtroDoDiario(d.criterios, dataFim) + " GROUP BY " +
                                 grupoPor + ") P";
    const std::string interno = "SELECT " + doGrupo + pc.chaves + pc.flags + " FROM " + agrupado + " " +
                                forma.juncoesRegistro + " WHERE " + filtro.guarda;
    params = filtro.paramsDiario;
    params.insert(params.end(), filtro.paramsGuarda.begin(), filtro.paramsGuarda.end());
    return "SELECT X.*, DENSE_RANK() OVER (ORDER BY " + pc.ordem + ") AS \"GRUPO\"" + pc.saidas +
           " FROM (SELECT X.*" + pc.nomes + " FROM (" + interno + ") X) X";
}

// The key's journal rows of some of those groups (rows gs[i] of sqlDosGrupos), each with the
// position in `grupos` of the group it belongs to (TUPLA), the database matching a row to its group
// on the same columns (a null with a null).
std::string sqlDasTuplas(const Detalhe& d, const FiltroChave& filtro, const std::string& dataFim,
                         const db::MemTable& gs, const std::vector<size_t>& grupos, std::vector<db::Value>& params) {
    const FormaFamilia& forma = *d.forma;
    std::vector<std::string> condicoes;
    std::vector<db::Value> valores;
    for (size_t g : grupos) {
        std::string c;
        auto igual = [&](const std::string& expressao, const db::Value& v) {
            c += std::string(c.empty() ? "" : " AND ") + expressao + (v.isNull() ? " IS NULL" : " = ?");
            if (!v.isNull()) valores.push_back(v);
        };
        for (const std::string& col : forma.colunasDiario) igual("P." + col, gs.at(g, "D_" + col));
        for (size_t i = 0; i < forma.comprimento.size(); ++i)
            igual("CHAR_LENGTH(P." + forma.comprimento[i] + ")", gs.at(g, "C_" + std::to_string(i)));
        condicoes.push_back("(" + c + ")");
    }
    std::string qual = "CASE", algum;
    for (size_t i = 0; i < condicoes.size(); ++i) {
        qual += " WHEN " + condicoes[i] + " THEN " + std::to_string(i);
        algum += (i ? " OR " : "") + condicoes[i];
    }
    params = valores;
    params.insert(params.end(), filtro.paramsDiario.begin(), filtro.paramsDiario.end());
    params.insert(params.end(), valores.begin(), valores.end());
    return "SELECT " + pecasSql(d).lidas + ", " + qual + " END AS \"TUPLA\" FROM CONDIA_TCE P WHERE (" + filtro.diario +
           ") AND P.DATAE <= " + literalDeData(dataFim) + " AND (" + algum + ") ORDER BY P.DATAE, P.CODIGO, P.BALCO";
}

void defineColunasLancamento(db::MemTable& t) {
    t.setRecordsChanges(false);  // read only: a large origin is not held twice
    using F = db::FieldType;
    const std::map<std::string, F> tipos = {{"LINHA", F::Integer}, {"PASSO", F::Integer},   {"DATAE", F::Date},
                                            {"CODIGO", F::Integer}, {"FICHA_DES", F::Integer}, {"PKEMP", F::Integer},
                                            {"DEBIT", F::Float},    {"CREDI", F::Float},       {"VALOR", F::Float}};
    for (const std::string& c : kColunasLancamento) {
        const auto tipo = tipos.find(c);
        t.addField(c, tipo == tipos.end() ? F::Text : tipo->second, tipo == tipos.end() ? 255 : 0);
    }
}

}  // namespace

namespace {

// Groups of the parts beyond which their rows are read as the per-row statement reads them.
constexpr size_t kMaxGrupos = 64;

// The entries of the row, by groups (sqlDosGrupos, then sqlDasTuplas) or by rows
// (sqlDosLancamentos). False, with nothing filled, when by groups the parts have too many groups.
bool lancamentosPor(bool porGrupos, const Detalhe& d, const db::MemTable& t, size_t linha, const std::string& coluna,
                    const ParametrosQuadro& p, OrigemValor& o) {
    const int quadroLinha = int(t.at(linha, "QUADRO").asInt());
    const int seqLinha = int(t.at(linha, "SEQ").asInt());
    std::vector<std::string> chave;
    for (const auto& [campo, deSaida] : d.chave) chave.push_back(textoDe(t.at(linha, campo)));

    const FiltroChave filtro = filtroDaChave(d, chave);
    std::vector<db::Value> params;
    db::MemTable gs("cdsGrupos");
    data::Tdm::current().abre(gs, porGrupos ? sqlDosGrupos(d, filtro, p.DataFim, params)
                                            : sqlDosLancamentos(d, filtro, p.DataFim, params),
                              params);

    const int cCriterios = gs.fieldIndex("CRITERIOS");
    const int cGrupo = gs.fieldIndex("GRUPO");
    std::vector<int> colunasChave;
    for (const auto& [campo, deSaida] : d.chave) colunasChave.push_back(gs.fieldIndex("S_" + deSaida));
    auto atende = [&](size_t r, size_t k) { return (gs.at(r, cCriterios).asInt() >> k) & 1; };

    // The grouped rows each criterion met, in rank order.
    std::vector<std::map<int64_t, Grupo>> grupos(d.criterios.size());
    for (size_t r = 0; r < gs.size(); ++r) {
        const int64_t g = gs.at(r, cGrupo).asInt();
        for (size_t k = 0; k < d.criterios.size(); ++k) {
            if (!atende(r, k) || grupos[k].count(g)) continue;
            Grupo novo{g, {}};
            for (int c : colunasChave) novo.chave.push_back(textoDe(gs.at(r, c)));
            grupos[k].emplace(g, std::move(novo));
        }
    }
    std::vector<std::vector<Grupo>> porCriterio(d.criterios.size());
    for (size_t k = 0; k < d.criterios.size(); ++k)
        for (auto& [g, grupo] : grupos[k]) porCriterio[k].push_back(std::move(grupo));

    // The row is the n-th of its key in the table (rows of one key keep the order they were added
    // in), and so the n-th of the replay.
    auto mesmaLinha = [&](int q, int s, const std::vector<std::string>& k) {
        return q == quadroLinha && s == seqLinha && k == chave;
    };
    size_t n = 0;
    for (size_t r = 0; r < linha; ++r) {
        std::vector<std::string> k;
        for (const auto& [campo, deSaida] : d.chave) k.push_back(textoDe(t.at(r, campo)));
        if (mesmaLinha(int(t.at(r, "QUADRO").asInt()), int(t.at(r, "SEQ").asInt()), k)) ++n;
    }
    std::vector<Parte> partes;
    bool achada = false;
    for (const LinhaReplay& l : replay(d, porCriterio)) {
        if (!mesmaLinha(l.quadro, l.seq, l.chave) || n-- != 0) continue;
        if (auto it = l.partes.find(coluna); it != l.partes.end()) partes = it->second;
        achada = true;
        break;
    }
    if (!achada) throw std::logic_error("A linha do quadro não foi encontrada ao refazer o cálculo.");

    // The entries' rows: those of the statement above, or (by groups) those of the groups of the
    // parts, each with the row of gs it belongs to.
    db::MemTable lidas("cdsLancamentos");
    const db::MemTable* rs = &gs;
    std::vector<size_t> grupoDaLinha;  // by groups: per row of lidas, its row of gs
    if (porGrupos) {
        std::vector<size_t> dasPartes;
        for (size_t r = 0; r < gs.size(); ++r)
            for (const Parte& pt : partes)
                if (gs.at(r, cGrupo).asInt() == pt.grupo && atende(r, pt.criterio)) {
                    dasPartes.push_back(r);
                    break;
                }
        if (dasPartes.size() > kMaxGrupos) return false;
        if (!dasPartes.empty()) {
            data::Tdm::current().abre(lidas, sqlDasTuplas(d, filtro, p.DataFim, gs, dasPartes, params), params);
            const int cTupla = lidas.fieldIndex("TUPLA");
            for (size_t r = 0; r < lidas.size(); ++r) grupoDaLinha.push_back(dasPartes.at(size_t(lidas.at(r, cTupla).asInt())));
        }
        rs = &lidas;
    }
    // The entries: the rows of each part's grouped row that meet its criterion, with its sign.
    defineColunasLancamento(o.lancamentos);
    o.operacao = Operacao::Lancamentos;
    o.contribuicoes.clear();
    for (const Parte& pt : partes) {
        const CriterioPasso& c = d.criterios[pt.criterio];
        o.contribuicoes.push_back({c.linha, c.passo, pt.sinal, 0.0});
    }
    auto deGs = [&](size_t r) { return porGrupos ? grupoDaLinha[r] : r; };
    static const char* const kLidas[] = {"DATAE",  "BALCO",  "CODRE",     "FUNCAO", "SUBFUNCAO", "CATEC", "FONGRUPO",
                                         "VINGRUPO", "VINCODIGO", "CODIGO", "FICHA_DES", "PKEMP", "DEBIT", "CREDI"};
    const int nLidas = int(std::size(kLidas));
    long double soma = 0;
    for (size_t r = 0; r < rs->size(); ++r) {
        const int64_t g = gs.at(deGs(r), cGrupo).asInt();
        const double debito = valorDe(rs->at(r, 12)), credito = valorDe(rs->at(r, 13));
        for (size_t i = 0; i < partes.size(); ++i) {
            if (partes[i].grupo != g || !atende(deGs(r), partes[i].criterio)) continue;
            const CriterioPasso& c = d.criterios[partes[i].criterio];
            const double valor = partes[i].sinal * (c.creditoMenosDebito ? credito - debito : debito - credito);
            // In the order of kColunasLancamento: LINHA, PASSO, the columns read (kLidas), VALOR.
            std::vector<db::Value> campos = {db::Value(c.linha), db::Value(c.passo)};
            campos.reserve(size_t(nLidas) + 3);
            for (int k = 0; k < nLidas; ++k) {
                const db::Value& v = rs->at(r, k);
                // Amounts as the row tables keep them (the record keys and the date as they come).
                campos.push_back(k >= 12 && !v.isNull() ? db::Value(v.asDouble()) : v);
            }
            campos.emplace_back(valor);
            o.lancamentos.appendRow(std::move(campos));
            o.contribuicoes[i].soma += partes[i].sinal * valor;
            soma += valor;
        }
    }
    o.soma = double(soma);
    return true;
}

}  // namespace

void lancamentosDoDetalhe(int quadro, const db::MemTable& t, size_t linha, const std::string& coluna,
                          const ParametrosQuadro& p, OrigemValor& o) {
    Detalhe d = detalheDoQuadro(quadro, p);
    // A pass finds rows of its own QUADRO only (Quadro 3: typical or other subfunctions), so the
    // criteria that fill the other one never reach this row.
    const int quadroLinha = int(t.at(linha, "QUADRO").asInt());
    std::erase_if(d.criterios, [&](const CriterioPasso& c) { return c.quadro != quadroLinha; });
    // Where the criteria read the journal row alone, they are judged on the key's few groups of
    // journal rows first and the entries read after, by their groups; else (or when the groups are
    // many) on each of the key's rows, in one read.
    if (d.forma->juncoesRegistro.empty() && lancamentosPor(true, d, t, linha, coluna, p, o)) return;
    lancamentosPor(false, d, t, linha, coluna, p, o);
}

}  // namespace statements
