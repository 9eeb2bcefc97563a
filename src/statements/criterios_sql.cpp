#include "statements/criterios_sql.h"

#include <algorithm>

namespace statements::sql {

std::string algumLike(const std::string& coluna, std::initializer_list<const char*> padroes) {
    std::string s = "(";
    bool primeiro = true;
    for (const char* p : padroes) {
        if (!primeiro) s += " OR ";
        s += coluna + " LIKE '" + p + "'";
        primeiro = false;
    }
    return s + ")";
}

std::string nenhumLike(const std::string& coluna, std::initializer_list<const char*> padroes) {
    std::string s;
    for (const char* p : padroes) {
        if (!s.empty()) s += " AND ";
        s += coluna + " NOT LIKE '" + p + "'";
    }
    return s;
}

std::string e(std::initializer_list<std::string> partes) {
    std::string s;
    for (const std::string& p : partes) {
        if (p.empty()) continue;
        if (!s.empty()) s += " AND ";
        s += "(" + p + ")";
    }
    return s;
}

namespace {

// A reader of the conditions above: "(" ... ")", " AND ", " OR ", "<col> LIKE '<p>'" and
// "<col> NOT LIKE '<p>'". Each part answers the prefixes that cover it, or none.
class LeitorCondicao {
public:
    LeitorCondicao(const std::string& texto, const std::string& coluna) : t_(texto), col_(coluna) {}

    std::optional<std::vector<std::string>> le() {
        auto r = disjuncao();
        if (!ok_ || i_ != t_.size()) return std::nullopt;
        return r;
    }

private:
    using Cobertura = std::optional<std::vector<std::string>>;

    bool consome(const std::string& s) {
        if (t_.compare(i_, s.size(), s) != 0) return false;
        i_ += s.size();
        return true;
    }
    // OR: met through any side, so every side must be covered.
    Cobertura disjuncao() {
        Cobertura r = conjuncao();
        while (ok_ && consome(" OR ")) {
            Cobertura o = conjuncao();
            if (r && o) r->insert(r->end(), o->begin(), o->end());
            else r.reset();
        }
        return r;
    }
    // AND: met only when every side is, so one covered side covers it.
    Cobertura conjuncao() {
        Cobertura r = termo();
        while (ok_ && consome(" AND ")) {
            Cobertura o = termo();
            if (!r || (o && o->size() < r->size())) r = o;
        }
        return r;
    }
    Cobertura termo() {
        if (consome("(")) {
            Cobertura r = disjuncao();
            if (!consome(")")) ok_ = false;
            return r;
        }
        const bool nega = consome(col_ + " NOT LIKE '");
        if (!nega && !consome(col_ + " LIKE '")) {
            ok_ = false;
            return std::nullopt;
        }
        const size_t fim = t_.find('\'', i_);
        if (fim == std::string::npos) {
            ok_ = false;
            return std::nullopt;
        }
        const std::string padrao = t_.substr(i_, fim - i_);
        i_ = fim + 1;
        if (nega) return std::nullopt;
        // Any text that meets "LIKE padrao" starts with the pattern's literal start.
        return std::vector<std::string>{padrao.substr(0, padrao.find_first_of("%_"))};
    }

    const std::string& t_;
    const std::string col_;
    size_t i_ = 0;
    bool ok_ = true;
};

}  // namespace

std::optional<std::vector<std::string>> prefixosQueCobrem(const std::string& condicao, const std::string& coluna) {
    auto r = LeitorCondicao(condicao, coluna).le();
    if (!r) return r;
    // A prefix that starts with another one adds nothing.
    std::sort(r->begin(), r->end());
    std::vector<std::string> minimos;
    for (const std::string& p : *r)
        if (minimos.empty() || p.compare(0, minimos.back().size(), minimos.back()) != 0) minimos.push_back(p);
    return minimos;
}

}  // namespace statements::sql
