#include "statements/indice_linhas.h"

#include <cstring>

namespace statements {

namespace {

// One field of a key, spelt so that equal values (as locate compares them) give equal texts.
void acrescenta(std::string& chave, const db::Value& v) {
    if (v.isNull()) {
        chave += 'N';
    } else if (v.isNumber()) {
        double d = v.asDouble();
        if (d == 0) d = 0;  // -0 and 0 are one number
        char bytes[sizeof d];
        std::memcpy(bytes, &d, sizeof d);
        chave += 'D';
        chave.append(bytes, sizeof d);
    } else {
        const std::string s = v.asString();
        chave += 'S';
        chave += std::to_string(s.size());
        chave += ':';
        chave += s;
    }
}

}  // namespace

IndiceLinhas::IndiceLinhas(const db::MemTable& tabela, const std::vector<std::string>& campos) : tabela_(tabela) {
    for (const std::string& c : campos) colunas_.push_back(tabela.fieldIndex(c));
}

void IndiceLinhas::acompanha() {
    for (; indexadas_ < tabela_.size(); ++indexadas_) {
        std::string chave;
        for (int c : colunas_) acrescenta(chave, tabela_.at(indexadas_, c));
        primeira_.emplace(std::move(chave), indexadas_);
    }
}

std::optional<size_t> IndiceLinhas::procura(const std::vector<db::Value>& valores) {
    acompanha();
    std::string chave;
    for (size_t k = 0; k < colunas_.size(); ++k) acrescenta(chave, k < valores.size() ? valores[k] : db::Value());
    const auto achada = primeira_.find(chave);
    if (achada == primeira_.end()) return std::nullopt;
    return achada->second;
}

}  // namespace statements
