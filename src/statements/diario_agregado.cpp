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

TextoOpc texto(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    if (!v.isText()) throw NaoEspelhavel("coluna de texto com outro tipo");
    return db::utf8ToWin1252(std::get<std::string>(v.storage()));
}

std::optional<int64_t> inteiro(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    if (const auto* i = std::get_if<int64_t>(&v.storage())) return *i;
    throw NaoEspelhavel("chave que não é inteira");
}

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
    if (escala > 0 || escala < -2) throw NaoEspelhavel("valor com outra escala");
    const int64_t fator = escala == 0 ? 100 : escala == -1 ? 10 : 1;
    int64_t r;
    if (__builtin_mul_overflow(n, fator, &r)) throw NaoEspelhavel("valor fora da faixa");
    return r;
}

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

void poeInteiro(std::string& chave, const db::Value& v) {
    const auto i = inteiro(v);
    if (!i) {
        chave += '\0';
        return;
    }
    chave += '\1';
    chave.append(reinterpret_cast<const char*>(&*i), sizeof *i);
}

const std::vector<RegistroDesdis> kSemDesdis;
const std::vector<RegistroDespes> kSemDespes;

}  // namespace

DiarioAgregado::DiarioAgregado(db::Connection& conexao, const std::string& dataLiteral) {
    for (char c : dataLiteral)
        if (!(c == '\'' || c == '.' || (c >= '0' && c <= '9'))) throw NaoEspelhavel("data fora do formato");
    verificaColunas(conexao);
    leDiario(conexao, dataLiteral);
    leRegistros(conexao);
    leNomes(conexao, "SELECT CODRENUMERO, MIN(NOMRE) FROM RECTAB GROUP BY CODRENUMERO", 1, receitas_);
    leNomes(conexao, "SELECT FONGRUPO, MIN(FONGRUPODESC) FROM FONGRUPO GROUP BY FONGRUPO", 1, fontes_);
    leNomes(conexao, "SELECT VINGRUPO, VINCODIGO, MIN(VINCODIGONOME) FROM VINCODIGO GROUP BY VINGRUPO, VINCODIGO", 2,
            vinculos_);
    leNomes(conexao, "SELECT CATEC, MIN(NOME) FROM TABCATEC GROUP BY CATEC", 1, categorias_);
    leNomes(conexao, "SELECT SUBFUNCAO, MIN(NOME) FROM TABSUBFUNCAO GROUP BY SUBFUNCAO", 1, subfuncoes_);
    montaGraos();
}

namespace {

void poeChaveExata(std::string& k, const TextoOpc& t) {
    if (!t) {
        k += '\0';
        return;
    }
    const uint32_t n = uint32_t(t->size());
    k += '\1';
    k.append(reinterpret_cast<const char*>(&n), sizeof n);
    k += *t;
}

class Somador {
public:
    explicit Somador(std::vector<LinhaGrao>& destino) : destino_(destino) {}
    void soma(const LinhaGrao& l) {
        chave_.clear();
        for (const TextoOpc& t : l.valores) poeChaveExata(chave_, t);
        auto [it, novo] = indice_.try_emplace(chave_, destino_.size());
        if (novo) {
            destino_.push_back(l);
            return;
        }
        LinhaGrao& g = destino_[it->second];
        if (__builtin_add_overflow(g.debito, l.debito, &g.debito) ||
            __builtin_add_overflow(g.credito, l.credito, &g.credito))
            throw NaoEspelhavel("soma fora da faixa");
    }

private:
    std::vector<LinhaGrao>& destino_;
    std::unordered_map<std::string, size_t> indice_;
    std::string chave_;
};

size_t col(firebird::Coluna c) { return static_cast<size_t>(c); }

}  // namespace

void DiarioAgregado::montaGraos() {
    using C = firebird::Coluna;
    Somador receitas(graoReceitas_), despesas(graoDespesas_);
    for (const LinhaDiario& l : linhas_) {
        LinhaGrao g;
        g.debito = l.debito;
        g.credito = l.credito;
        g.valores[col(C::P_BALCO)] = l.textos[dBALCO];
        g.valores[col(C::P_FONGRUPO)] = l.textos[dFONGRUPO];
        g.valores[col(C::P_VINGRUPO)] = l.textos[dVINGRUPO];
        g.valores[col(C::P_VINCODIGO)] = l.textos[dVINCODIGO];
        LinhaGrao r = g;
        r.valores[col(C::P_CODRE)] = l.textos[dCODRE];
        receitas.soma(r);

        g.valores[col(C::P_CDFUNCAO)] = l.textos[dCDFUNCAO];
        g.valores[col(C::P_CDSUBFUNCAO)] = l.textos[dCDSUBFUNCAO];
        g.valores[col(C::P_CDCATEC)] = l.textos[dCDCATEC];
        const auto& ds = desdis(l.ficha);
        const auto& es = despes(l.pkemp);
        for (size_t i = 0; i < std::max<size_t>(ds.size(), 1); ++i) {
            const RegistroDesdis* d = i < ds.size() ? &ds[i] : nullptr;
            g.valores[col(C::D_FUNCAO)] = d ? d->funcao : std::nullopt;
            g.valores[col(C::D_SUBFUNCAO)] = d ? d->subfuncao : std::nullopt;
            g.valores[col(C::D_CATEC)] = d ? d->catec : std::nullopt;
            g.valores[col(C::D_MODALIDADE)] = d ? d->modalidade : std::nullopt;
            for (size_t j = 0; j < std::max<size_t>(es.size(), 1); ++j) {
                const RegistroDespes* e = j < es.size() ? &es[j] : nullptr;
                g.valores[col(C::E_CFPRO_ANT)] = e ? e->cfproAnt : std::nullopt;
                g.valores[col(C::E_CATEC)] = e ? e->catec : std::nullopt;
                g.valores[col(C::E_CATEC_ANT)] = e ? e->catecAnt : std::nullopt;
                despesas.soma(g);
            }
        }
    }
    linhas_.clear();
    linhas_.shrink_to_fit();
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
        const bool ehTexto = tipo == 14 || tipo == 37 || tipo == 40;
        if (!ehTexto) continue;
        const int64_t charset = rs.value(3).asInt(), collation = rs.value(4).asInt();
        if (!(charset == 0 || charset == 21 || charset == 53) || collation != 0)
            throw NaoEspelhavel("texto com outra ordenação: " + nome);
        if (tipo == 37 && kMesclados.count(nome)) ++mescladosVariaveis;
    }
    t.commit();
    coalesceSemPreenchimento_ = mescladosVariaveis == kMesclados.size();
}

void DiarioAgregado::leDiario(db::Connection& conexao, const std::string& dataLiteral) {
    db::Transaction t(conexao);
    db::ResultSet rs = t.query(
        "SELECT BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FICHA_DES, PKEMP,"
        " DEBIT, CREDI FROM CONDIA_TCE WHERE DATAE <= " +
        dataLiteral + " AND (BALCO LIKE '52%' OR BALCO LIKE '62%' OR BALCO LIKE '85%')");
    std::unordered_map<std::string, size_t> indice;
    std::string chave;
    while (rs.next()) {
        ++lidas_;
        chave.clear();
        for (int c = 0; c < kTextosDiario; ++c) poeTexto(chave, rs.value(c));
        poeInteiro(chave, rs.value(8));
        poeInteiro(chave, rs.value(9));
        auto [it, novo] = indice.try_emplace(chave, linhas_.size());
        if (novo) {
            LinhaDiario l;
            for (int c = 0; c < kTextosDiario; ++c) l.textos[size_t(c)] = texto(rs.value(c));
            l.ficha = inteiro(rs.value(8));
            l.pkemp = inteiro(rs.value(9));
            linhas_.push_back(std::move(l));
        }
        LinhaDiario& l = linhas_[it->second];
        if (__builtin_add_overflow(l.debito, centavos(rs.value(10)), &l.debito) ||
            __builtin_add_overflow(l.credito, centavos(rs.value(11)), &l.credito))
            throw NaoEspelhavel("soma fora da faixa");
    }
    t.commit();
}

void DiarioAgregado::leRegistros(db::Connection& conexao) {
    db::Transaction t(conexao);
    {
        db::ResultSet rs = t.query("SELECT FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE FROM DESDIS");
        while (rs.next()) {
            const auto ficha = inteiro(rs.value(0));
            RegistroDesdis r{texto(rs.value(1)), texto(rs.value(2)), texto(rs.value(3)), texto(rs.value(4))};
            if (ficha) desdis_[*ficha].push_back(std::move(r));
        }
    }
    {
        db::ResultSet rs = t.query("SELECT PKEMP, CFPRO_ANT, CATEC, CATEC_ANT FROM DESPES");
        while (rs.next()) {
            const auto pkemp = inteiro(rs.value(0));
            RegistroDespes r{texto(rs.value(1)), texto(rs.value(2)), texto(rs.value(3))};
            if (pkemp) despes_[*pkemp].push_back(std::move(r));
        }
    }
    t.commit();
}

void DiarioAgregado::leNomes(db::Connection& conexao, const std::string& sql, int chaves,
                             std::unordered_map<std::string, TextoOpc>& destino) {
    db::Transaction t(conexao);
    db::ResultSet rs = t.query(sql);
    while (rs.next()) {
        const TextoOpc a = texto(rs.value(0));
        const TextoOpc b = chaves == 2 ? texto(rs.value(1)) : TextoOpc("");
        if (!a || !b) continue;  // a null key matches nothing
        const std::string k = chaves == 2 ? chaveNome({*a, *b}) : chaveNome({*a});
        if (!destino.emplace(k, texto(rs.value(chaves))).second) throw NaoEspelhavel("nome repetido por chave");
    }
    t.commit();
}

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
TextoOpc busca(const std::unordered_map<std::string, TextoOpc>& m, const std::string& k) {
    const auto it = m.find(k);
    return it == m.end() ? std::nullopt : it->second;
}
}  // namespace

TextoOpc DiarioAgregado::nomeReceita(const TextoOpc& codre) const {
    if (!codre) return std::nullopt;
    return busca(receitas_, chaveNome({*codre + "00"}));
}

TextoOpc DiarioAgregado::nomeFonte(const TextoOpc& f) const {
    if (!f) return std::nullopt;
    return busca(fontes_, chaveNome({*f}));
}

TextoOpc DiarioAgregado::nomeVinculo(const TextoOpc& g, const TextoOpc& c) const {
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
