/*
 * Answers a recognised grouped request from the aggregated journal instead of the database.
 * Resposta evaluates the request's criterion on each grain row, groups the rows that are true by
 * their output text columns (keys ignore trailing blanks), sums net amounts in hundredths, and
 * sorts the groups as the statement's ORDER BY would. FonteUmaPassagem::consulta keeps answers by
 * SQL text and builds one DiarioAgregado per end-date literal on first use. It sends a request to
 * the literal source when recognition fails, the journal could not be read, or NaoEspelhavel is
 * thrown while building the answer. FonteDoCalculo installs a fresh instance only over a FonteSql,
 * and only when the literal switch is off.
 */
#include "statements/fonte_uma_passagem.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "data/base_dados.h"
#include "db/win1252.h"
#include "statements/consulta_reconhecida.h"
#include "statements/criterios_q3.h"
#include "statements/diario_agregado.h"
#include "statements/texto_firebird.h"

namespace statements {

namespace {

using firebird::Coluna;
using firebird::Linha;
using firebird::NaoEspelhavel;

// One output row: its text columns in the order of Forma::colunas, and its net amount in
// hundredths (written with exponent -2).
struct Grupo {
    std::vector<TextoOpc> valores;
    int64_t soma = 0;
};

// ordem and desempate hold indexes into colunas.
struct Forma {
    std::vector<std::string> colunas;  // output text columns
    std::vector<size_t> ordem;         // columns the database orders the rows by
    std::vector<size_t> desempate;     // further columns: rows tied above are told apart by these
};

// Any quadro other than 1 or 2 gets the Quadro 3 shape. For that shape, rows equal on the six
// order columns are then sorted by FONGRUPO, VINCODIGO, CATEC, NOME and MODALIDADE.
const Forma& forma(int quadro) {
    static const Forma q1{{"CODRE", "NOMRE"}, {0, 1}, {}};
    static const Forma q2{{"FONGRUPO", "FONGRUPODESC", "VINGRUPO", "VINCODIGO", "VINCODIGONOME", "CODRE", "NOMRE"},
                          {0, 1, 2, 3, 4, 5, 6}, {}};
    static const Forma q3{{"FUNCAO", "SUBFUNCAO", "FUNCAONOME", "FONGRUPO", "FONGRUPODESC", "VINGRUPO", "VINCODIGO",
                           "VINCODIGONOME", "CATEC", "NOME", "MODALIDADE"},
                          {0, 1, 2, 4, 5, 7}, {3, 6, 8, 9, 10}};
    return quadro == 1 ? q1 : quadro == 2 ? q2 : q3;
}

// Columns of the Quadro 3 rows that the computation keys its rows by (null read as empty text).
const std::vector<size_t> kChaveQ3 = {0, 1, 3, 5, 6, 8, 10};

// Parsed expressions are cached by pointer address rather than by text, so each constant is parsed
// once. A text that fails to parse is not cached and throws again on every call.
const firebird::Expressao& expressao(const char* texto) {
    static std::unordered_map<const char*, firebird::Expressao> cache;
    auto it = cache.find(texto);
    if (it == cache.end()) {
        auto e = firebird::Expressao::analisa(texto);
        if (!e) throw NaoEspelhavel(std::string("expressão não lida: ") + texto);
        it = cache.emplace(texto, std::move(*e)).first;
    }
    return it->second;
}

// Integers are refused because the output columns hold text only. The bytes are copied out, so the
// result does not depend on the row's views.
TextoOpc comoTexto(const firebird::Valor& v) {
    if (v.nulo()) return std::nullopt;
    if (v.tipo != firebird::Valor::Tipo::Texto) throw NaoEspelhavel("valor que não é texto");
    return std::string(v.texto);
}


// NULL first, then text with blank padding.
int compara(const TextoOpc& a, const TextoOpc& b) {
    // A null sorts before any text and two nulls are equal. For example, compara(nullopt, "A") is
    // -1.
    if (!a || !b) return a ? 1 : b ? -1 : 0;
    return firebird::comparaComBrancos(*a, *b);
}

// Key pieces are marked and length-prefixed so adjacent fields cannot run together. Trailing
// blanks are dropped, matching blank-padded '='. For example, "AB " adds '\1' then "2:AB", the
// same piece as "AB"; a null adds '\0'.
void poeChave(std::string& k, const TextoOpc& v) {
    if (!v) {
        k += '\0';
        return;
    }
    const std::string_view s = firebird::semBrancosFinais(*v);
    k += '\1';
    k += std::to_string(s.size());
    k += ':';
    k += s;
}

class Resposta {
public:
    // Holds references only, so c and d must outlive the Resposta.
    Resposta(const ConsultaReconhecida& c, const DiarioAgregado& d) : c_(c), d_(d), forma_(forma(c.quadro)) {}

    db::MemTable monta() {
        const bool despesa = c_.quadro == 3;
        // The grain holds only the columns its statements name.
        const Coluna fora[] = {Coluna::P_CDFUNCAO, Coluna::P_CDSUBFUNCAO, Coluna::P_CDCATEC};
        // Quadro 3 reads the expense grain, which lacks P_CODRE. The other Quadros read the
        // revenue grain, which lacks the function, subfunction and category codes. A criterion
        // naming a missing column cannot be mirrored.
        if (despesa ? c_.criterio.usaColuna(Coluna::P_CODRE)
                    : std::any_of(std::begin(fora), std::end(fora), [&](Coluna c) { return c_.criterio.usaColuna(c); }))
            throw NaoEspelhavel("coluna fora do grão");
        for (const LinhaGrao& g : despesa ? d_.graoDespesas() : d_.graoReceitas()) soma(g);
        ordena();
        db::MemTable t("cdsClasse");
        for (const std::string& n : forma_.colunas) t.addField(n, db::FieldType::Text);
        t.addField(c_.coluna, db::FieldType::Float);
        // Emits the groups in sorted order, with the amount column last.
        for (const size_t i : ordem_) {
            const Grupo& g = grupos_[i];
            std::vector<std::pair<std::string, db::Value>> linha;
            for (size_t k = 0; k < forma_.colunas.size(); ++k)
                linha.emplace_back(forma_.colunas[k], g.valores[k] ? db::Value(db::win1252ToUtf8(*g.valores[k]))
                                                                    : db::Value());
            // NUMERIC(14,2) holds at most 14 digits, so any sum whose absolute value reaches 10^14
            // hundredths is refused.
            if (g.soma >= kLimite || g.soma <= -kLimite) throw NaoEspelhavel("valor acima de NUMERIC(14,2)");
            // A sum of 12345 is written as 123.45.
            linha.emplace_back(c_.coluna, db::Decimal{g.soma, -2});
            t.append(linha);
        }
        t.clearChanges();
        return t;
    }

private:
    static constexpr int64_t kLimite = 100'000'000'000'000;  // 10^14 cents

    // The Linha views point into g's strings, so it is used only while g is alive. Only Verdadeiro
    // keeps a row: an unknown result, from a comparison with NULL, drops it as a WHERE clause
    // would.
    void soma(const LinhaGrao& g) {
        Linha linha;
        for (size_t c = 0; c < linha.size(); ++c) {
            linha[c].nulo = !g.valores[c];
            if (g.valores[c]) linha[c].texto = *g.valores[c];
        }
        if (c_.criterio.avalia(linha) == firebird::Logico::Verdadeiro) acumula(g, linha);
    }

    static const TextoOpc& v(const LinhaGrao& g, Coluna c) { return g.valores[static_cast<size_t>(c)]; }

    // Quadros 1 and 2 copy grain columns and looked-up names. Quadro 3 computes function,
    // subfunction and category by evaluating the statement's own expressions on the row. It shows
    // a null VINGRUPO or VINCODIGO as "000", while the name look-up still gets the raw values.
    std::vector<TextoOpc> valores(const LinhaGrao& g, const Linha& linha) const {
        const TextoOpc& fon = v(g, Coluna::P_FONGRUPO);
        const TextoOpc& vg = v(g, Coluna::P_VINGRUPO);
        const TextoOpc& vc = v(g, Coluna::P_VINCODIGO);
        const TextoOpc& codre = v(g, Coluna::P_CODRE);
        if (c_.quadro == 1) return {codre, d_.nomeReceita(codre)};
        if (c_.quadro == 2)
            return {fon, d_.nomeFonte(fon), vg, vc, d_.nomeVinculo(vg, vc), codre, d_.nomeReceita(codre)};
        const TextoOpc funcao = comoTexto(expressao(kFuncaoQ3).avalia(linha));
        const TextoOpc subfuncao = comoTexto(expressao(kSubfuncaoQ3).avalia(linha));
        const TextoOpc catec = comoTexto(expressao(kCatecQ3).avalia(linha));
        return {funcao,
                subfuncao,
                d_.nomeSubfuncao(subfuncao),
                fon,
                d_.nomeFonte(fon),
                vg ? vg : TextoOpc("000"),
                vc ? vc : TextoOpc("000"),
                d_.nomeVinculo(vg, vc),
                catec,
                d_.nomeCategoria(catec),
                v(g, Coluna::D_MODALIDADE)};
    }

    // Net amount example: credito 500 and debito 200 give +300 when creditoMenosDebito is set, and
    // -300 otherwise. Any overflow in the subtraction or the running sum throws.
    void acumula(const LinhaGrao& l, const Linha& linha) {
        std::vector<TextoOpc> v = valores(l, linha);
        chave_.clear();
        for (const TextoOpc& t : v) poeChave(chave_, t);
        auto [it, novo] = indice_.try_emplace(chave_, grupos_.size());
        if (novo) {
            grupos_.push_back({std::move(v), 0});
        } else if (grupos_[it->second].valores != v) {
            // Values equal only up to trailing blanks: which one the database shows is not ours to guess.
            throw NaoEspelhavel("valores iguais a menos de brancos finais");
        }
        Grupo& g = grupos_[it->second];
        int64_t liquido;
        if (__builtin_sub_overflow(c_.creditoMenosDebito ? l.credito : l.debito,
                                   c_.creditoMenosDebito ? l.debito : l.credito, &liquido) ||
            __builtin_add_overflow(g.soma, liquido, &g.soma))
            throw NaoEspelhavel("soma fora da faixa");
    }

    // Compares lexicographically over the listed columns and returns false when they are all
    // equal, which keeps std::sort's strict weak ordering.
    bool antes(size_t a, size_t b, const std::vector<size_t>& colunas) const {
        for (size_t c : colunas) {
            const int r = compara(grupos_[a].valores[c], grupos_[b].valores[c]);
            if (r != 0) return r < 0;
        }
        return false;
    }

    // Sorts indexes rather than groups, first by the order columns and then, among rows tied on
    // those, by the tie-break columns.
    void ordena() {
        ordem_.resize(grupos_.size());
        for (size_t i = 0; i < ordem_.size(); ++i) ordem_[i] = i;
        std::sort(ordem_.begin(), ordem_.end(), [&](size_t a, size_t b) {
            if (antes(a, b, forma_.ordem)) return true;
            if (antes(b, a, forma_.ordem)) return false;
            return antes(a, b, forma_.desempate);
        });
        if (c_.quadro != 3) return;
        // Rows the database leaves in no particular order must not meet in the computation's keys,
        // where the first one found takes the amounts.
        for (size_t i = 0; i < ordem_.size();) {
            // Because the list is sorted, the rows that are not after ordem_[i] on the order
            // columns form its run of ties, ending at j.
            size_t j = i + 1;
            while (j < ordem_.size() && !antes(ordem_[i], ordem_[j], forma_.ordem)) ++j;
            if (j - i > 1) {
                std::unordered_set<std::string> vistas;
                for (size_t k = i; k < j; ++k) {
                    std::string chave;
                    for (size_t c : kChaveQ3) {
                        const TextoOpc& t = grupos_[ordem_[k]].valores[c];
                        // Null and empty text give the same piece here, because the computation
                        // reads a null as empty.
                        chave += t ? *t : std::string();
                        chave += '\0';
                    }
                    if (!vistas.insert(chave).second) throw NaoEspelhavel("linhas empatadas com a mesma chave");
                }
            }
            i = j;
        }
    }

    const ConsultaReconhecida& c_;
    const DiarioAgregado& d_;
    const Forma& forma_;
    std::unordered_map<std::string, size_t> indice_;
    std::vector<Grupo> grupos_;
    std::vector<size_t> ordem_;
    std::string chave_;
};

// Empty until defineConsultaLiteral is called; once set, it overrides the environment variable.
std::optional<bool> literalDefinido;

}  // namespace

FonteUmaPassagem::FonteUmaPassagem(FonteAgrupada& literal) : literal_(literal) {}
FonteUmaPassagem::~FonteUmaPassagem() = default;

// A construction failure is stored as a null entry, so that date is not read again and all its
// requests go to the literal source.
const DiarioAgregado* FonteUmaPassagem::diario(const std::string& dataLiteral) {
    auto it = diarios_.find(dataLiteral);
    if (it == diarios_.end()) {
        std::unique_ptr<DiarioAgregado> d;
        try {
            d = std::make_unique<DiarioAgregado>(data::Tdm::current().Conexao, dataLiteral);
        } catch (const std::exception&) {
            // Whatever failed here fails, or is answered, the same way on the literal queries.
            d.reset();
        }
        it = diarios_.emplace(dataLiteral, std::move(d)).first;
    }
    return it->second.get();
}

// The reference returned points into respostas_, whose map nodes do not move, so it stays valid
// for this instance's life. A request that threw NaoEspelhavel is not stored, so repeating it
// repeats the attempt; other exceptions propagate.
const db::MemTable& FonteUmaPassagem::consulta(const ConsultaAgrupada& pedido) {
    if (const auto it = respostas_.find(pedido.sql); it != respostas_.end()) {
        ++respondidas_;
        return it->second;
    }
    if (auto c = reconhece(pedido)) {
        const DiarioAgregado* d = diario(c->dataLiteral);
        // Quadro 3 is answered here only when the journal reports coalesceSemPreenchimento.
        if (d && (c->quadro != 3 || d->coalesceSemPreenchimento())) {
            try {
                db::MemTable t = Resposta(*c, *d).monta();
                ++respondidas_;
                return respostas_.emplace(pedido.sql, std::move(t)).first->second;
            } catch (const NaoEspelhavel&) {
            }
        }
    }
    ++repassadas_;
    return literal_.consulta(pedido);
}

// Only the exact value "1" selects the literal queries; an unset variable or any other value does
// not.
bool consultaLiteral() {
    if (literalDefinido) return *literalDefinido;
    const char* v = std::getenv("SAUDE_CONSULTA_LITERAL");
    return v && std::string(v) == "1";
}

void defineConsultaLiteral(bool literal) { literalDefinido = literal; }

// Steps aside when a source other than the literal one is installed (a test's or a caller's own).
FonteDoCalculo::FonteDoCalculo() {
    // When the switch is on, or the current source is not a FonteSql, both members stay null and
    // nothing is installed.
    if (consultaLiteral() || !dynamic_cast<FonteSql*>(&fonteAtual())) return;
    fonte_ = std::make_unique<FonteUmaPassagem>(fonteAtual());
    // ativa_ is declared after fonte_, so it is destroyed first: the previous source is restored
    // before the FonteUmaPassagem it pointed to is freed.
    ativa_ = std::make_unique<FonteAtiva>(*fonte_);
}

FonteDoCalculo::~FonteDoCalculo() = default;

}  // namespace statements
