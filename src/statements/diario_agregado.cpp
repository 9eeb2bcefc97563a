/*
 * Loads, once, everything needed to evaluate the criteria in memory. That covers the journal rows
 * up to the end date on accounts starting 52, 62 or 85, their appropriation (DESDIS) and
 * commitment (DESPES) records, and the name tables. The constructor checks the date text, checks
 * the text columns' character sets and collations, loads records and names, and only then reads
 * the journal, since that read looks up the records. Each journal row's debit and credit, in
 * cents, are summed into a revenue grain keyed by five journal columns and an expense grain keyed
 * by seven columns crossed with every matching D and E record. Anything that cannot be reproduced
 * exactly throws NaoEspelhavel.
 */
#include "statements/diario_agregado.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "db/connection.h"
#include "db/win1252.h"
#include "statements/expressao_firebird.h"
#include "statements/texto_firebird.h"

namespace statements {

namespace {

using firebird::NaoEspelhavel;

// Null becomes an empty optional and text is converted from UTF-8 to Windows-1252; any other type
// throws.
TextoOpc texto(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    if (!v.isText()) throw NaoEspelhavel("coluna de texto com outro tipo");
    return db::utf8ToWin1252(std::get<std::string>(v.storage()));
}

std::optional<int64_t> inteiro(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    // Only values stored as 64-bit integers are accepted as keys.
    if (const auto* i = std::get_if<int64_t>(&v.storage())) return *i;
    throw NaoEspelhavel("chave que não é inteira");
}

// Converts an exact numeric to a whole number of hundredths, with null counting as 0 as
// COALESCE(...,0) does. For example, Decimal 1234 at scale -1 (123.4) is multiplied by 10, giving
// 12340.
int64_t centavos(const db::Value& v) {
    if (v.isNull()) return 0;
    int64_t n = 0;
    int escala = 0;
    if (const auto* i = std::get_if<int64_t>(&v.storage())) {
        n = *i;
    } else if (const auto* d = std::get_if<db::Decimal>(&v.storage())) {
        n = d->value;
        escala = d->scale;
    } else {
        throw NaoEspelhavel("valor que não é numérico exato");
    }
    // A positive scale or one finer than two decimals cannot be held in cents, so it throws rather
    // than round.
    if (escala > 0 || escala < -2) throw NaoEspelhavel("valor com outra escala");
    const int64_t fator = escala == 0 ? 100 : escala == -1 ? 10 : 1;
    int64_t r;
    if (__builtin_mul_overflow(n, fator, &r)) throw NaoEspelhavel("valor fora da faixa");
    return r;
}

// Trailing blanks are dropped and each part is prefixed with its length, so parts cannot run
// together: {"1","23"} gives "1:12:23" and {"12","3"} gives "2:121:3". Codes that differ only in
// trailing blanks therefore share a name key.
std::string chaveNome(std::initializer_list<std::string_view> partes) {
    std::string k;
    for (std::string_view p : partes) {
        const std::string_view s = firebird::semBrancosFinais(p);
        k += std::to_string(s.size());
        k += ':';
        k += s;
    }
    return k;
}

// Unlike chaveNome, this keeps the exact bytes. A marker byte tells null from text (so null
// differs from empty text), and a 4-byte length delimits the text, so trailing blanks keep rows
// apart.
void poeTexto(std::string& chave, const db::Value& v) {
    if (v.isNull()) {
        chave += '\0';
        return;
    }
    if (!v.isText()) throw NaoEspelhavel("coluna de texto com outro tipo");
    const std::string& s = std::get<std::string>(v.storage());
    const uint32_t n = uint32_t(s.size());
    chave += '\1';
    chave.append(reinterpret_cast<const char*>(&n), sizeof n);
    chave += s;
}

// Empty lists returned by reference when no record matches, so desdis() and despes() can always
// return a reference.
const std::vector<RegistroDesdis> kSemDesdis;
const std::vector<RegistroDespes> kSemDespes;

}  // namespace

DiarioAgregado::DiarioAgregado(db::Connection& conexao, const std::string& dataLiteral) {
    // The date text is spliced into the journal query, so anything but quotes, dots and digits is
    // refused before any query runs.
    for (char c : dataLiteral)
        if (!(c == '\'' || c == '.' || (c >= '0' && c <= '9'))) throw NaoEspelhavel("data fora do formato");
    verificaColunas(conexao);
    // Records must be loaded before leDiario, which crosses each journal row with them.
    leRegistros(conexao);
    leNomes(conexao, "SELECT CODRENUMERO, MIN(NOMRE) FROM RECTAB GROUP BY CODRENUMERO", 1, receitas_);
    leNomes(conexao, "SELECT FONGRUPO, MIN(FONGRUPODESC) FROM FONGRUPO GROUP BY FONGRUPO", 1, fontes_);
    leNomes(conexao, "SELECT VINGRUPO, VINCODIGO, MIN(VINCODIGONOME) FROM VINCODIGO GROUP BY VINGRUPO, VINCODIGO", 2,
            vinculos_);
    leNomes(conexao, "SELECT CATEC, MIN(NOME) FROM TABCATEC GROUP BY CATEC", 1, categorias_);
    leNomes(conexao, "SELECT SUBFUNCAO, MIN(NOME) FROM TABSUBFUNCAO GROUP BY SUBFUNCAO", 1, subfuncoes_);
    leDiario(conexao, dataLiteral);
}



// Text is compared byte by byte with blank padding only under the single-byte character sets'
// default collation; the merged record columns must be VARCHAR for COALESCE to keep values as stored.
void DiarioAgregado::verificaColunas(db::Connection& conexao) {
    db::Transaction t(conexao);
    db::ResultSet rs = t.query(
        "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE,"
        " COALESCE(F.RDB$CHARACTER_SET_ID, 0), COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0)"
        " FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
        " WHERE RF.RDB$RELATION_NAME IN ('CONDIA_TCE', 'DESDIS', 'DESPES', 'RECTAB', 'FONGRUPO', 'VINCODIGO',"
        " 'TABCATEC', 'TABSUBFUNCAO')");
    static const std::set<std::string> kMesclados = {
        "CONDIA_TCE.CDFUNCAO", "CONDIA_TCE.CDSUBFUNCAO", "CONDIA_TCE.CDCATEC", "CONDIA_TCE.VINGRUPO",
        "CONDIA_TCE.VINCODIGO", "DESDIS.FUNCAO",  "DESDIS.SUBFUNCAO", "DESDIS.CATEC",
        "DESPES.CFPRO_ANT",   "DESPES.CATEC",   "DESPES.CATEC_ANT"};
    size_t mescladosVariaveis = 0;
    while (rs.next()) {
        const std::string nome = rs.value(0).asString() + "." + rs.value(1).asString();
        const int64_t tipo = rs.value(2).asInt();
        // Only the three text type codes are checked; other columns are skipped.
        const bool ehTexto = tipo == 14 || tipo == 37 || tipo == 40;
        if (!ehTexto) continue;
        const int64_t charset = rs.value(3).asInt(), collation = rs.value(4).asInt();
        // A single text column of these tables with another character set or a non-default
        // collation stops the whole load.
        if (!(charset == 0 || charset == 21 || charset == 53) || collation != 0)
            throw NaoEspelhavel("texto com outra ordenação: " + nome);
        if (tipo == 37 && kMesclados.count(nome)) ++mescladosVariaveis;
    }
    t.commit();
    // Set only when the count of merged columns of the variable-length type reaches the size of
    // kMesclados, that is, all eleven.
    coalesceSemPreenchimento_ = mescladosVariaveis == kMesclados.size();
}

namespace {

// Sums rows into a grain by their exact values (as read: texts that differ in trailing blanks stay
// apart, for LIKE tells them apart).
class Grao {
public:
    // destino_ is the caller's vector and must outlive the Grao. indice_ maps each key to its
    // row's position there, so rows appear in order of first sighting.
    explicit Grao(std::vector<LinhaGrao>& destino) : destino_(destino) {}
    // The row with this key, made by `monta` the first time.
    template <class Monta>
    LinhaGrao& linha(const std::string& chave, Monta monta) {
        // The index stored is the size before the push, which is exactly where the new row lands.
        auto [it, novo] = indice_.try_emplace(chave, destino_.size());
        if (novo) destino_.push_back(monta());
        // The reference is used at once by soma, before the next call can add a row and move the
        // vector's contents.
        return destino_[it->second];
    }

private:
    std::vector<LinhaGrao>& destino_;
    std::unordered_map<std::string, size_t> indice_;
};

void soma(LinhaGrao& g, int64_t debito, int64_t credito) {
    // Both sums are checked for overflow, and an overflow throws instead of wrapping.
    if (__builtin_add_overflow(g.debito, debito, &g.debito) || __builtin_add_overflow(g.credito, credito, &g.credito))
        throw NaoEspelhavel("soma fora da faixa");
}

size_t col(firebird::Coluna c) { return static_cast<size_t>(c); }

}  // namespace

void DiarioAgregado::leDiario(db::Connection& conexao, const std::string& dataLiteral) {
    using C = firebird::Coluna;
    db::Transaction t(conexao);
    db::ResultSet rs = t.query(
        "SELECT BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FICHA_DES, PKEMP,"
        " DEBIT, CREDI FROM CONDIA_TCE WHERE DATAE <= " +
        dataLiteral + " AND (BALCO LIKE '52%' OR BALCO LIKE '62%' OR BALCO LIKE '85%')");
    Grao receitas(graoReceitas_), despesas(graoDespesas_);
    // Result-column indexes paired element by element with the Coluna slots they fill; each pair
    // of arrays must keep the same length and order.
    static const int kReceita[] = {dBALCO, dCODRE, dFONGRUPO, dVINGRUPO, dVINCODIGO};
    static const C kColReceita[] = {C::P_BALCO, C::P_CODRE, C::P_FONGRUPO, C::P_VINGRUPO, C::P_VINCODIGO};
    static const int kDespesa[] = {dBALCO, dFONGRUPO, dVINGRUPO, dVINCODIGO, dCDFUNCAO, dCDSUBFUNCAO, dCDCATEC};
    static const C kColDespesa[] = {C::P_BALCO,    C::P_FONGRUPO,    C::P_VINGRUPO, C::P_VINCODIGO,
                                    C::P_CDFUNCAO, C::P_CDSUBFUNCAO, C::P_CDCATEC};
    std::string chave;
    while (rs.next()) {
        ++lidas_;
        const int64_t debito = centavos(rs.value(10)), credito = centavos(rs.value(11));

        chave.clear();
        // The revenue key is the five exact texts, so every distinct combination gets its own
        // grain row.
        for (int c : kReceita) poeTexto(chave, rs.value(c));
        soma(receitas.linha(chave,
                            [&] {
                                LinhaGrao g;
                                for (size_t k = 0; k < std::size(kReceita); ++k)
                                    g.valores[col(kColReceita[k])] = texto(rs.value(kReceita[k]));
                                return g;
                            }),
             debito, credito);

        // Every joined record is a row of its own, as the outer joins give them; records with equal
        // columns fall in the same row of the grain.
        chave.clear();
        for (int c : kDespesa) poeTexto(chave, rs.value(c));
        // base marks where the seven texts end; each record combination truncates back to it
        // before appending its pair of ids.
        const size_t base = chave.size();
        const auto& ds = desdis(inteiro(rs.value(8)));
        const auto& es = despes(inteiro(rs.value(9)));
        // Each loop runs at least once, so a row with no records still gives one grain row with
        // absent records, as outer joins keep it with nulls. A row with 2 D and 3 E records adds
        // its amounts to 6 combinations, as the joins would multiply it.
        for (size_t i = 0; i < std::max<size_t>(ds.size(), 1); ++i) {
            const RegistroDesdis* d = i < ds.size() ? &ds[i] : nullptr;
            for (size_t j = 0; j < std::max<size_t>(es.size(), 1); ++j) {
                const RegistroDespes* e = j < es.size() ? &es[j] : nullptr;
                chave.resize(base);
                // The ids are content ids, so records with equal columns share a grain row. -1
                // marks an absent record and never equals an id, since ids count up from 0.
                const int ids[2] = {d ? d->conteudo : -1, e ? e->conteudo : -1};
                chave.append(reinterpret_cast<const char*>(ids), sizeof ids);
                soma(despesas.linha(chave,
                                    [&] {
                                        LinhaGrao g;
                                        for (size_t k = 0; k < std::size(kDespesa); ++k)
                                            g.valores[col(kColDespesa[k])] = texto(rs.value(kDespesa[k]));
                                        if (d) {
                                            g.valores[col(C::D_FUNCAO)] = d->funcao;
                                            g.valores[col(C::D_SUBFUNCAO)] = d->subfuncao;
                                            g.valores[col(C::D_CATEC)] = d->catec;
                                            g.valores[col(C::D_MODALIDADE)] = d->modalidade;
                                        }
                                        if (e) {
                                            g.valores[col(C::E_CFPRO_ANT)] = e->cfproAnt;
                                            g.valores[col(C::E_CATEC)] = e->catec;
                                            g.valores[col(C::E_CATEC_ANT)] = e->catecAnt;
                                        }
                                        return g;
                                    }),
                     debito, credito);
            }
        }
    }
    t.commit();
}

void DiarioAgregado::leRegistros(db::Connection& conexao) {
    // Gives each distinct tuple of record columns a small id in order of first sighting. In the
    // key, null is a zero byte and text is length-prefixed, so trailing blanks keep tuples apart.
    std::unordered_map<std::string, int> conteudos;
    auto conteudo = [&](std::initializer_list<const TextoOpc*> colunas) {
        std::string k;
        for (const TextoOpc* c : colunas) {
            if (!*c) {
                k += '\0';
                continue;
            }
            k += '\1';
            k += std::to_string((*c)->size());
            k += ':';
            k += **c;
        }
        return conteudos.try_emplace(k, int(conteudos.size())).first->second;
    };
    db::Transaction t(conexao);
    {
        db::ResultSet rs = t.query("SELECT FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE FROM DESDIS");
        while (rs.next()) {
            const auto ficha = inteiro(rs.value(0));
            RegistroDesdis r{texto(rs.value(1)), texto(rs.value(2)), texto(rs.value(3)), texto(rs.value(4)), 0};
            r.conteudo = conteudo({&r.funcao, &r.subfuncao, &r.catec, &r.modalidade});
            // Records with a null key are dropped, since no journal row joins on null; several
            // records under one key are all kept, in read order.
            if (ficha) desdis_[*ficha].push_back(std::move(r));
        }
    }
    {
        db::ResultSet rs = t.query("SELECT PKEMP, CFPRO_ANT, CATEC, CATEC_ANT FROM DESPES");
        while (rs.next()) {
            const auto pkemp = inteiro(rs.value(0));
            RegistroDespes r{texto(rs.value(1)), texto(rs.value(2)), texto(rs.value(3)), 0};
            r.conteudo = conteudo({&r.cfproAnt, &r.catec, &r.catecAnt});
            if (pkemp) despes_[*pkemp].push_back(std::move(r));
        }
    }
    t.commit();
}

// The query's first `chaves` columns (1 or 2) are the key and the next column is the name. Rows
// with a null key part are skipped, and a second name for the same trimmed key throws rather than
// picking one.
void DiarioAgregado::leNomes(db::Connection& conexao, const std::string& sql, int chaves,
                             std::unordered_map<std::string, TextoOpc>& destino) {
    db::Transaction t(conexao);
    db::ResultSet rs = t.query(sql);
    while (rs.next()) {
        const TextoOpc a = texto(rs.value(0));
        // With a single key column, b is a non-null empty text so the null check passes and is
        // ignored.
        const TextoOpc b = chaves == 2 ? texto(rs.value(1)) : TextoOpc("");
        if (!a || !b) continue;  // a null key matches nothing
        const std::string k = chaves == 2 ? chaveNome({*a, *b}) : chaveNome({*a});
        if (!destino.emplace(k, texto(rs.value(chaves))).second) throw NaoEspelhavel("nome repetido por chave");
    }
    t.commit();
}

// No key or an unknown key gives the empty list, as a LEFT JOIN finding nothing would.
const std::vector<RegistroDesdis>& DiarioAgregado::desdis(const std::optional<int64_t>& ficha) const {
    if (!ficha) return kSemDesdis;
    const auto it = desdis_.find(*ficha);
    return it == desdis_.end() ? kSemDesdis : it->second;
}

const std::vector<RegistroDespes>& DiarioAgregado::despes(const std::optional<int64_t>& pkemp) const {
    if (!pkemp) return kSemDespes;
    const auto it = despes_.find(*pkemp);
    return it == despes_.end() ? kSemDespes : it->second;
}

namespace {
// An absent key gives an empty optional, the null an outer join would give.
TextoOpc busca(const std::unordered_map<std::string, TextoOpc>& m, const std::string& k) {
    const auto it = m.find(k);
    return it == m.end() ? std::nullopt : it->second;
}
}  // namespace

TextoOpc DiarioAgregado::nomeReceita(const TextoOpc& codre) const {
    if (!codre) return std::nullopt;
    // "00" is appended to the code, as the statements join R.CODRENUMERO = P.CODRE||'00'.
    return busca(receitas_, chaveNome({*codre + "00"}));
}

TextoOpc DiarioAgregado::nomeFonte(const TextoOpc& f) const {
    if (!f) return std::nullopt;
    return busca(fontes_, chaveNome({*f}));
}

TextoOpc DiarioAgregado::nomeVinculo(const TextoOpc& g, const TextoOpc& c) const {
    // Both parts of the key are needed; a null in either gives no name.
    if (!g || !c) return std::nullopt;
    return busca(vinculos_, chaveNome({*g, *c}));
}

TextoOpc DiarioAgregado::nomeCategoria(const TextoOpc& c) const {
    if (!c) return std::nullopt;
    return busca(categorias_, chaveNome({*c}));
}

TextoOpc DiarioAgregado::nomeSubfuncao(const TextoOpc& s) const {
    if (!s) return std::nullopt;
    return busca(subfuncoes_, chaveNome({*s}));
}

}  // namespace statements
