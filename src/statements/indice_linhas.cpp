/*
 * Hashes each key with 64-bit FNV-1a over every field's kind plus its number bits or
 * length-prefixed text. It maps each hash to the first row holding each distinct key. procura
 * indexes any rows appended since the last call, then confirms candidates field by field with
 * iguais, so hash collisions never give a wrong row.
 */
#include "statements/indice_linhas.h"

#include <cstring>

namespace statements {

namespace {

// The key fields compared as locate compares them: null matches null only, numbers as numbers (-0 and
// 0 are one number), anything else by its text, byte for byte.
enum class Forma { Nulo, Numero, Texto };

Forma forma(const db::Value& v) {
    if (v.isNull()) return Forma::Nulo;
    return v.isNumber() ? Forma::Numero : Forma::Texto;
}

// Numbers are compared by the bit pattern of their double, so an integer 1 and a float 1.0 match.
// Zero is normalised first so that -0 and 0 share one pattern.
uint64_t bitsDoNumero(const db::Value& v) {
    double d = v.asDouble();
    if (d == 0) d = 0;  // -0 and 0 are one number
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Calls f with the value's text: a text value's own bytes, or the spelling of a date or a timestamp.
template <class F>
auto comTexto(const db::Value& v, F f) {
    if (v.isText()) return f(v.text());
    const std::string s = v.asString();
    return f(std::string_view(s));
}

constexpr uint64_t kFnvBase = 1469598103934665603ull, kFnvPrimo = 1099511628211ull;

void mistura(uint64_t& h, const void* dados, size_t n) {
    const auto* p = static_cast<const unsigned char*>(dados);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrimo;
}

void misturaCampo(uint64_t& h, const db::Value& v) {
    const Forma f = forma(v);
    // Mixing in the kind makes a null, the number 0 and the text "0" hash differently, though
    // iguais alone decides equality.
    mistura(h, &f, sizeof f);
    if (f == Forma::Numero) {
        const uint64_t bits = bitsDoNumero(v);
        mistura(h, &bits, sizeof bits);
    } else if (f == Forma::Texto) {
        comTexto(v, [&](std::string_view s) {
            // The length prefix makes the keys ("AB","C") and ("A","BC") feed different bytes.
            const uint64_t n = s.size();
            mistura(h, &n, sizeof n);
            mistura(h, s.data(), s.size());
        });
    }
}

bool iguais(const db::Value& a, const db::Value& b) {
    const Forma f = forma(a);
    if (f != forma(b)) return false;
    if (f == Forma::Nulo) return true;
    if (f == Forma::Numero) return bitsDoNumero(a) == bitsDoNumero(b);
    return comTexto(a, [&](std::string_view x) { return comTexto(b, [&](std::string_view y) { return x == y; }); });
}

const db::Value kNulo;

}  // namespace

IndiceLinhas::IndiceLinhas(const db::MemTable& tabela, const std::vector<std::string>& campos) : tabela_(tabela) {
    for (const std::string& c : campos) colunas_.push_back(tabela.fieldIndex(c));
}

template <class Campo>
uint64_t IndiceLinhas::hash(Campo campo) const {
    uint64_t h = kFnvBase;
    for (size_t k = 0; k < colunas_.size(); ++k) misturaCampo(h, campo(k));
    return h;
}

template <class Campo>
std::optional<size_t> IndiceLinhas::primeiraCom(uint64_t h, Campo campo) const {
    const auto [de, ate] = primeira_.equal_range(h);
    for (auto it = de; it != ate; ++it) {
        bool todos = true;
        for (size_t k = 0; k < colunas_.size() && todos; ++k) todos = iguais(tabela_.at(it->second, colunas_[k]), campo(k));
        if (todos) return it->second;
    }
    return std::nullopt;
}

void IndiceLinhas::acompanha() {
    for (; indexadas_ < tabela_.size(); ++indexadas_) {
        auto campo = [&](size_t k) -> const db::Value& { return tabela_.at(indexadas_, colunas_[k]); };
        const uint64_t h = hash(campo);
        // A later row with a key already recorded is skipped, so procura returns the lowest row
        // index, as locate does.
        if (!primeiraCom(h, campo)) primeira_.emplace(h, indexadas_);
    }
}

std::optional<size_t> IndiceLinhas::procura(const std::vector<db::Value>& valores) {
    acompanha();
    // Key values missing at the end of the list are read as null.
    auto campo = [&](size_t k) -> const db::Value& { return k < valores.size() ? valores[k] : kNulo; };
    return primeiraCom(hash(campo), campo);
}

}  // namespace statements
