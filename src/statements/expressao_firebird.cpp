/*
 * Parses a small subset of Firebird SQL (values and WHERE conditions over the P, D and E columns)
 * into trees of No nodes and evaluates them against a Linha with three-valued logic. tokens()
 * splits the text, and Leitor builds the tree by recursive descent, with OR binding loosest, then
 * AND, then NOT, then single predicates. Any token outside the subset makes analisa return
 * nullopt. During evaluation, a case the database would refuse or convert in a way this code
 * cannot copy raises NaoEspelhavel. Condicao also offers queries on its tree: removing the
 * end-date conjunct, spotting account prefixes, and asking which columns or tables are named.
 */
#include "statements/expressao_firebird.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "statements/texto_firebird.h"

namespace statements::firebird {

// One node serves both values and conditions; tipo decides which fields are read. Compara has two
// children, In has the tested value followed by its items, Coalesce has at least two, and
// NumeroGuardado, Substring, Nao and EhNulo have one.
struct No {
    enum class Tipo { Coluna, Texto, Inteiro, NumeroGuardado, Coalesce, Substring, E, Ou, Nao, Like, In, EhNulo, Compara } tipo = Tipo::E;
    Coluna coluna = Coluna::Total;
    std::string texto;    // literal text, LIKE pattern or comparison operator
    int64_t inteiro = 0;  // literal number; SUBSTRING start
    int64_t quantos = 0;  // SUBSTRING length
    bool negado = false;  // IS NOT NULL
    std::vector<std::shared_ptr<No>> filhos;
};

namespace {

using NoPtr = std::shared_ptr<No>;

NoPtr novo(No::Tipo t) {
    auto n = std::make_shared<No>();
    n->tipo = t;
    return n;
}

// The token list always ends in one Fim token, which has an empty valor, so the parser's t_[i_]
// lookahead stays in bounds and no keyword matches it.
struct Token {
    enum class Tipo { Nome, Texto, Numero, Simbolo, Fim } tipo = Tipo::Fim;
    std::string valor;  // names in upper case
};

// Spaces, tabs and line breaks are skipped. An unterminated quote, a number of more than 15 digits
// or any character outside the ones handled here gives nullopt, so the whole parse fails.
std::optional<std::vector<Token>> tokens(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '\'') {
            std::string v;
            ++i;
            for (;;) {
                if (i >= s.size()) return std::nullopt;
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        v += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (static_cast<unsigned char>(s[i]) >= 0x80) return std::nullopt;  // literals are plain ASCII
                v += s[i++];
            }
            out.push_back({Token::Tipo::Texto, v});
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::string v;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) v += s[i++];
            // At most 15 digits, so the std::stoll calls in the parser can never overflow int64_t.
            if (v.size() > 15) return std::nullopt;
            out.push_back({Token::Tipo::Numero, v});
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::string v;
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '.'))
                v += char(std::toupper(static_cast<unsigned char>(s[i++])));
            out.push_back({Token::Tipo::Nome, v});
        } else if (c == '(' || c == ')' || c == ',' || c == '=') {
            out.push_back({Token::Tipo::Simbolo, std::string(1, c)});
            ++i;
        } else if (c == '<' || c == '>') {
            std::string v(1, c);
            // This makes "<=", ">=" or "<>" one token; a lone '<' or '>' stays one character.
            if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) v += s[++i];
            ++i;
            out.push_back({Token::Tipo::Simbolo, v});
        } else {
            return std::nullopt;
        }
    }
    out.push_back({});
    return out;
}

// The name must match exactly, qualifier included; an unknown name makes valor() fail.
std::optional<Coluna> colunaDe(const std::string& nome) {
    static const std::pair<const char*, Coluna> kNomes[] = {
        {"P.BALCO", Coluna::P_BALCO},         {"P.CODRE", Coluna::P_CODRE},
        {"P.FONGRUPO", Coluna::P_FONGRUPO},   {"P.VINGRUPO", Coluna::P_VINGRUPO},
        {"P.VINCODIGO", Coluna::P_VINCODIGO}, {"P.CDFUNCAO", Coluna::P_CDFUNCAO},
        {"P.CDSUBFUNCAO", Coluna::P_CDSUBFUNCAO}, {"P.CDCATEC", Coluna::P_CDCATEC},
        {"D.FUNCAO", Coluna::D_FUNCAO},       {"D.SUBFUNCAO", Coluna::D_SUBFUNCAO},
        {"D.CATEC", Coluna::D_CATEC},         {"D.MODALIDADE", Coluna::D_MODALIDADE},
        {"E.CFPRO_ANT", Coluna::E_CFPRO_ANT}, {"E.CATEC", Coluna::E_CATEC},
        {"E.CATEC_ANT", Coluna::E_CATEC_ANT}, {"P.DATAE", Coluna::P_DATAE},
    };
    for (const auto& [n, c] : kNomes)
        if (nome == n) return c;
    return std::nullopt;
}

// Only literal integers and the CASE conversion are numeric; every other value counts as text.
bool ehTexto(const No& n) { return n.tipo != No::Tipo::Inteiro && n.tipo != No::Tipo::NumeroGuardado; }

// Which tables a value names: bit 0 P, bit 1 D, bit 2 E.
unsigned tabelas(const No& n) {
    unsigned m = 0;
    if (n.tipo == No::Tipo::Coluna) {
        const int c = static_cast<int>(n.coluna);
        // The range checks rely on the order of Coluna. P_DATAE is excluded from both ranges so it
        // always counts as table P.
        m = c >= static_cast<int>(Coluna::E_CFPRO_ANT) && n.coluna != Coluna::P_DATAE ? 4u
            : c >= static_cast<int>(Coluna::D_FUNCAO) && n.coluna != Coluna::P_DATAE   ? 2u
                                                                                       : 1u;
    }
    // Children add their bits, so COALESCE(D.CATEC, E.CATEC) gives 6, and a bare literal gives 0.
    for (const NoPtr& f : n.filhos) m |= tabelas(*f);
    return m;
}

// Each parsing method returns nullptr on the first unexpected token, and that failure propagates
// up to analisa. i_ is the cursor into t_.
class Leitor {
public:
    explicit Leitor(std::vector<Token> t) : t_(std::move(t)) {}

    bool fim() const { return t_[i_].tipo == Token::Tipo::Fim; }

    // A single conjunction is returned as is; an Ou node is only built when at least one OR
    // follows.
    NoPtr condicao() {
        NoPtr a = conjuncao();
        if (!a || !eh("OR")) return a;
        auto ou = novo(No::Tipo::Ou);
        ou->filhos.push_back(a);
        while (aceita("OR")) {
            NoPtr b = conjuncao();
            if (!b) return nullptr;
            ou->filhos.push_back(b);
        }
        return ou;
    }

    // Reads a quoted text, a number, one of three forms (COALESCE, the CASE conversion, SUBSTRING)
    // or a known column; anything else yields nullptr.
    NoPtr valor() {
        const Token t = t_[i_];
        if (t.tipo == Token::Tipo::Texto) {
            ++i_;
            auto n = novo(No::Tipo::Texto);
            n->texto = t.valor;
            return n;
        }
        if (t.tipo == Token::Tipo::Numero) {
            ++i_;
            auto n = novo(No::Tipo::Inteiro);
            n->inteiro = std::stoll(t.valor);
            return n;
        }
        if (t.tipo != Token::Tipo::Nome) return nullptr;
        if (t.valor == "COALESCE") {
            ++i_;
            if (!aceita("(")) return nullptr;
            // Every argument must be text and there must be at least two, so COALESCE(P.BALCO, 5)
            // is refused.
            auto n = novo(No::Tipo::Coalesce);
            do {
                NoPtr f = valor();
                if (!f || !ehTexto(*f)) return nullptr;
                n->filhos.push_back(f);
            } while (aceita(","));
            if (!aceita(")") || n->filhos.size() < 2) return nullptr;
            return n;
        }
        if (t.valor == "CASE") {
            // CASE WHEN TRIM(x) SIMILAR TO '[0-9]+' THEN CAST(TRIM(x) AS INTEGER) END: x as a number, or null.
            ++i_;
            if (!aceita("WHEN") || !aceita("TRIM") || !aceita("(")) return nullptr;
            // Marks the token span of x so that the second TRIM(x) can be checked to repeat it
            // exactly.
            const size_t inicio = i_;
            NoPtr f = valor();
            const size_t fim = i_;
            if (!f || !ehTexto(*f) || !aceita(")") || !aceita("SIMILAR") || !aceita("TO")) return nullptr;
            if (t_[i_].tipo != Token::Tipo::Texto || t_[i_].valor != "[0-9]+") return nullptr;
            ++i_;
            if (!aceita("THEN") || !aceita("CAST") || !aceita("(") || !aceita("TRIM") || !aceita("(")) return nullptr;
            // Token-by-token match: CASE WHEN TRIM(P.CODRE) ... CAST(TRIM(P.CODRE) AS INTEGER) END
            // is accepted, while a different column inside CAST is refused.
            for (size_t k = inicio; k < fim; ++k, ++i_)
                if (t_[i_].tipo != t_[k].tipo || t_[i_].valor != t_[k].valor) return nullptr;
            if (!aceita(")") || !aceita("AS") || !aceita("INTEGER") || !aceita(")") || !aceita("END")) return nullptr;
            auto n = novo(No::Tipo::NumeroGuardado);
            n->filhos.push_back(f);
            return n;
        }
        if (t.valor == "SUBSTRING") {
            ++i_;
            if (!aceita("(")) return nullptr;
            // FROM and FOR must both be integer literals. A start below 1 is refused, but a length
            // of 0 is allowed.
            auto n = novo(No::Tipo::Substring);
            NoPtr f = valor();
            if (!f || !ehTexto(*f) || !aceita("FROM") || t_[i_].tipo != Token::Tipo::Numero) return nullptr;
            n->inteiro = std::stoll(t_[i_++].valor);
            if (!aceita("FOR") || t_[i_].tipo != Token::Tipo::Numero) return nullptr;
            n->quantos = std::stoll(t_[i_++].valor);
            if (!aceita(")") || n->inteiro < 1) return nullptr;
            n->filhos.push_back(f);
            return n;
        }
        const auto c = colunaDe(t.valor);
        if (!c) return nullptr;
        ++i_;
        auto n = novo(No::Tipo::Coluna);
        n->coluna = *c;
        return n;
    }

private:
    // A quoted literal never counts as a keyword, so the text 'AND' is not mistaken for the
    // operator.
    bool eh(const char* s) const { return t_[i_].tipo != Token::Tipo::Texto && t_[i_].valor == s; }
    bool aceita(const char* s) {
        if (!eh(s)) return false;
        ++i_;
        return true;
    }

    NoPtr conjuncao() {
        NoPtr a = negacao();
        if (!a || !eh("AND")) return a;
        auto e = novo(No::Tipo::E);
        e->filhos.push_back(a);
        while (aceita("AND")) {
            NoPtr b = negacao();
            if (!b) return nullptr;
            e->filhos.push_back(b);
        }
        // Nested conjunctions read as one list, so the date and account conditions are found at the top.
        std::vector<NoPtr> planos;
        // One level of flattening is enough, because each nested conjunction was already flattened
        // when it was built. So a AND (b AND c) becomes [a, b, c].
        for (const NoPtr& f : e->filhos) {
            if (f->tipo == No::Tipo::E) planos.insert(planos.end(), f->filhos.begin(), f->filhos.end());
            else planos.push_back(f);
        }
        e->filhos = std::move(planos);
        return e;
    }

    // Recursion allows stacked NOTs, for example NOT NOT x.
    NoPtr negacao() {
        if (!aceita("NOT")) return predicado();
        NoPtr a = negacao();
        if (!a) return nullptr;
        auto n = novo(No::Tipo::Nao);
        n->filhos.push_back(a);
        return n;
    }

    // A text compared with a number is converted by the database, which may refuse it; that is
    // mirrored only on the joined records, whose rows this source evaluates in full.
    static bool conversaoAceita(const No& a, const No& b) {
        // Operands of the same kind need no conversion. Otherwise the text side must name a D or E
        // column: D.CATEC = 5 passes, while P.BALCO = 5 and '5' = 5 are refused.
        if (ehTexto(a) == ehTexto(b)) return true;
        const No& t = ehTexto(a) ? a : b;
        return (tabelas(t) & 6u) != 0;
    }

    NoPtr predicado() {
        // An opening parenthesis here always starts a nested condition; parenthesised values are
        // not accepted.
        if (aceita("(")) {
            NoPtr c = condicao();
            if (!c || !aceita(")")) return nullptr;
            return c;
        }
        NoPtr v = valor();
        if (!v) return nullptr;
        if (aceita("IS")) {
            auto n = novo(No::Tipo::EhNulo);
            n->negado = aceita("NOT");
            if (!aceita("NULL")) return nullptr;
            n->filhos.push_back(v);
            return n;
        }
        // NOT is accepted only before LIKE or IN, and wraps the result in a Nao node; "x NOT = y"
        // is refused by the !negado test below.
        const bool negado = aceita("NOT");
        NoPtr n;
        if (aceita("LIKE")) {
            // The pattern must be a literal and the operand text; an ESCAPE clause after the
            // pattern is refused.
            if (t_[i_].tipo != Token::Tipo::Texto || !ehTexto(*v) || eh("ESCAPE")) return nullptr;
            n = novo(No::Tipo::Like);
            n->texto = t_[i_++].valor;
            if (eh("ESCAPE")) return nullptr;
            n->filhos.push_back(v);
        } else if (aceita("IN")) {
            if (!aceita("(")) return nullptr;
            n = novo(No::Tipo::In);
            n->filhos.push_back(v);
            do {
                NoPtr item = valor();
                // Each item must pass conversaoAceita against the tested value, as a comparison
                // would.
                if (!item || !conversaoAceita(*v, *item)) return nullptr;
                n->filhos.push_back(item);
            } while (aceita(","));
            if (!aceita(")")) return nullptr;
        } else if (!negado && t_[i_].tipo == Token::Tipo::Simbolo && t_[i_].valor != "(" && t_[i_].valor != ")" &&
                   t_[i_].valor != ",") {
            n = novo(No::Tipo::Compara);
            n->texto = t_[i_++].valor;
            NoPtr b = valor();
            if (!b || !conversaoAceita(*v, *b)) return nullptr;
            n->filhos = {v, b};
        } else {
            return nullptr;
        }
        if (!negado) return n;
        auto nao = novo(No::Tipo::Nao);
        nao->filhos.push_back(n);
        return nao;
    }

    std::vector<Token> t_;
    size_t i_ = 0;
};

// A null column leaves v as default-constructed, which nulo() then reports, so nulls flow through
// every value form.
Valor avaliaValor(const No& n, const Linha& l) {
    Valor v;
    switch (n.tipo) {
    case No::Tipo::Coluna: {
        const Campo& c = l[static_cast<size_t>(n.coluna)];
        if (!c.nulo) {
            v.tipo = Valor::Tipo::Texto;
            v.texto = c.texto;
        }
        return v;
    }
    case No::Tipo::Texto:
        v.tipo = Valor::Tipo::Texto;
        v.texto = n.texto;
        return v;
    case No::Tipo::Inteiro:
        v.tipo = Valor::Tipo::Inteiro;
        v.inteiro = n.inteiro;
        return v;
    // Only spaces are trimmed. An empty or non-digit text gives null, like the CASE without ELSE,
    // so ' 042 ' gives 42 and '4a' gives null. Digits beyond 2147483647 raise NaoEspelhavel, as
    // the INTEGER cast would fail.
    case No::Tipo::NumeroGuardado: {
        const Valor t = avaliaValor(*n.filhos[0], l);
        if (t.nulo()) return t;
        std::string_view s = t.texto;
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return v;
        const auto numero = inteiroSimples(s);
        if (!numero || *numero > 2147483647) throw NaoEspelhavel("número acima de INTEGER");
        v.tipo = Valor::Tipo::Inteiro;
        v.inteiro = *numero;
        return v;
    }
    // Returns the first non-null child, or null when every child is null.
    case No::Tipo::Coalesce:
        for (const NoPtr& f : n.filhos) {
            v = avaliaValor(*f, l);
            if (!v.nulo()) return v;
        }
        return v;
    // The start is 1-based: SUBSTRING('52110' FROM 1 FOR 2) gives inicio 0 and '52'. A start past
    // the end gives an empty text, not null.
    case No::Tipo::Substring: {
        v = avaliaValor(*n.filhos[0], l);
        if (v.nulo()) return v;
        const size_t inicio = size_t(n.inteiro - 1);
        v.texto = inicio >= v.texto.size() ? std::string_view() : v.texto.substr(inicio, size_t(n.quantos));
        return v;
    }
    default: throw std::logic_error("expressão sem valor");
    }
}

// A text that inteiroSimples cannot read raises NaoEspelhavel, because the database would raise a
// conversion error there.
int64_t comoNumero(const Valor& v) {
    if (v.tipo == Valor::Tipo::Inteiro) return v.inteiro;
    const auto n = inteiroSimples(v.texto);
    if (!n) throw NaoEspelhavel("texto comparado com número");
    return *n;
}

// Null when either side is null; otherwise <0, 0, >0.
std::optional<int> compara(const Valor& a, const Valor& b) {
    if (a.nulo() || b.nulo()) return std::nullopt;
    if (a.tipo == Valor::Tipo::Texto && b.tipo == Valor::Tipo::Texto) return comparaComBrancos(a.texto, b.texto);
    const int64_t x = comoNumero(a), y = comoNumero(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

Logico deBool(bool b) { return b ? Logico::Verdadeiro : Logico::Falso; }

// Every operand is evaluated (no short cut), so a value the database could refuse is always seen.
Logico avaliaCond(const No& n, const Linha& l) {
    switch (n.tipo) {
    case No::Tipo::E:
    // decidido marks a child holding the settling value (false for AND, true for OR), and that
    // outranks unknown. So AND(true, unknown, false) gives Falso, while AND(true, unknown) gives
    // Desconhecido.
    case No::Tipo::Ou: {
        const bool e = n.tipo == No::Tipo::E;
        bool desconhecido = false, decidido = false;
        for (const NoPtr& f : n.filhos) {
            const Logico r = avaliaCond(*f, l);
            if (r == Logico::Desconhecido) desconhecido = true;
            else if ((r == Logico::Verdadeiro) != e) decidido = true;
        }
        if (decidido) return e ? Logico::Falso : Logico::Verdadeiro;
        if (desconhecido) return Logico::Desconhecido;
        return e ? Logico::Verdadeiro : Logico::Falso;
    }
    case No::Tipo::Nao: {
        const Logico r = avaliaCond(*n.filhos[0], l);
        if (r == Logico::Desconhecido) return r;
        return r == Logico::Verdadeiro ? Logico::Falso : Logico::Verdadeiro;
    }
    case No::Tipo::Like: {
        const Valor v = avaliaValor(*n.filhos[0], l);
        if (v.nulo()) return Logico::Desconhecido;
        return deBool(like(v.texto, n.texto));
    }
    // IS [NOT] NULL is never unknown.
    case No::Tipo::EhNulo: {
        const bool nulo = avaliaValor(*n.filhos[0], l).nulo();
        return deBool(nulo != n.negado);
    }
    // As in SQL, any match gives true even beside a null item. Without a match, any null
    // comparison gives unknown, so 5 IN (3, NULL) is Desconhecido.
    case No::Tipo::In: {
        const Valor v = avaliaValor(*n.filhos[0], l);
        bool achou = false, desconhecido = false;
        for (size_t i = 1; i < n.filhos.size(); ++i) {
            const auto c = compara(v, avaliaValor(*n.filhos[i], l));
            if (!c) desconhecido = true;
            else if (*c == 0) achou = true;
        }
        if (achou) return Logico::Verdadeiro;
        return desconhecido ? Logico::Desconhecido : Logico::Falso;
    }
    case No::Tipo::Compara: {
        const auto c = compara(avaliaValor(*n.filhos[0], l), avaliaValor(*n.filhos[1], l));
        if (!c) return Logico::Desconhecido;
        const std::string& op = n.texto;
        if (op == "=") return deBool(*c == 0);
        if (op == "<>") return deBool(*c != 0);
        if (op == "<") return deBool(*c < 0);
        if (op == "<=") return deBool(*c <= 0);
        if (op == ">") return deBool(*c > 0);
        if (op == ">=") return deBool(*c >= 0);
        throw NaoEspelhavel("operador " + op);
    }
    default: throw std::logic_error("expressão sem valor lógico");
    }
}

// Lets Condicao::analisa refuse a bare value such as P.BALCO given as a whole condition.
bool ehCondicao(const No& n) {
    switch (n.tipo) {
    case No::Tipo::E: case No::Tipo::Ou: case No::Tipo::Nao: case No::Tipo::Like: case No::Tipo::In:
    case No::Tipo::EhNulo: case No::Tipo::Compara: return true;
    default: return false;
    }
}

bool nomeia(const No& n, Coluna c) {
    if (n.tipo == No::Tipo::Coluna && n.coluna == c) return true;
    for (const NoPtr& f : n.filhos)
        if (nomeia(*f, c)) return true;
    return false;
}

// True for P.BALCO LIKE a pattern that starts with one of the prefixes, or for an OR whose every
// branch is such a LIKE. AND and NOT never qualify. With prefixes {"52","62"}, P.BALCO LIKE '52%'
// OR P.BALCO LIKE '62%' is true.
bool balcoComPrefixo(const No& n, std::initializer_list<std::string_view> prefixos) {
    if (n.tipo == No::Tipo::Like) {
        const No& v = *n.filhos[0];
        if (v.tipo != No::Tipo::Coluna || v.coluna != Coluna::P_BALCO) return false;
        for (std::string_view p : prefixos)
            if (n.texto.starts_with(p)) return true;
        return false;
    }
    if (n.tipo == No::Tipo::Ou) {
        for (const NoPtr& f : n.filhos)
            if (!balcoComPrefixo(*f, prefixos)) return false;
        return !n.filhos.empty();
    }
    return false;
}

}  // namespace

// The whole text must be exactly one value; trailing tokens give nullopt.
std::optional<Expressao> Expressao::analisa(std::string_view texto) {
    auto t = tokens(texto);
    if (!t) return std::nullopt;
    Leitor leitor(std::move(*t));
    NoPtr n = leitor.valor();
    if (!n || !leitor.fim()) return std::nullopt;
    Expressao e;
    e.raiz_ = n;
    return e;
}

Valor Expressao::avalia(const Linha& linha) const { return avaliaValor(*raiz_, linha); }

std::optional<Condicao> Condicao::analisa(std::string_view texto) {
    auto t = tokens(texto);
    if (!t) return std::nullopt;
    Leitor leitor(std::move(*t));
    NoPtr n = leitor.condicao();
    if (!n || !leitor.fim() || !ehCondicao(*n)) return std::nullopt;
    Condicao c;
    c.raiz_ = n;
    return c;
}

Logico Condicao::avalia(const Linha& linha) const { return avaliaCond(*raiz_, linha); }

// Wraps a non-AND root in an E node and removes every top-level P.DATAE <= 'literal'. A second
// such conjunct, none at all, or any other remaining use of P.DATAE (inside an OR, or with >=)
// gives nullopt. The wrapping and removals stay in place even when nullopt is returned.
std::optional<std::string> Condicao::retiraDataAte() {
    if (raiz_->tipo != No::Tipo::E) {
        auto e = novo(No::Tipo::E);
        e->filhos.push_back(raiz_);
        raiz_ = e;
    }
    std::optional<std::string> data;
    auto& f = raiz_->filhos;
    for (size_t i = 0; i < f.size(); ++i) {
        const No& c = *f[i];
        if (c.tipo == No::Tipo::Compara && c.texto == "<=" && c.filhos[0]->tipo == No::Tipo::Coluna &&
            c.filhos[0]->coluna == Coluna::P_DATAE && c.filhos[1]->tipo == No::Tipo::Texto) {
            if (data) return std::nullopt;
            data = c.filhos[1]->texto;
            f.erase(f.begin() + long(i));
            // Steps back so the element that moved into slot i is checked; when i is 0 the
            // unsigned value wraps around and the loop's ++i brings it back to 0.
            --i;
        }
    }
    if (!data || nomeia(*raiz_, Coluna::P_DATAE)) return std::nullopt;
    return data;
}

// Under a top-level AND one restricting conjunct is enough, since the other conjuncts can only
// narrow the rows further; any other root must itself be the restriction.
bool Condicao::contaRestrita(std::initializer_list<std::string_view> prefixos) const {
    if (raiz_->tipo != No::Tipo::E) return balcoComPrefixo(*raiz_, prefixos);
    for (const NoPtr& f : raiz_->filhos)
        if (balcoComPrefixo(*f, prefixos)) return true;
    return false;
}

bool Condicao::usaColuna(Coluna coluna) const { return nomeia(*raiz_, coluna); }

bool Condicao::usaColunaDe(char tabela) const {
    // Any letter other than 'P' or 'D' is taken as table E.
    const unsigned bit = tabela == 'P' ? 1u : tabela == 'D' ? 2u : 4u;
    return (tabelas(*raiz_) & bit) != 0;
}

}  // namespace statements::firebird
