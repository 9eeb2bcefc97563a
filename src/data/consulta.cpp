#include "data/consulta.h"

#include <algorithm>

namespace data {
namespace {

db::FieldType tipoDoCampo(const db::Column& c) {
    using T = db::Column::Type;
    switch (c.type) {
    case T::Integer:
    case T::Boolean: return db::FieldType::Integer;
    case T::Decimal:
    case T::Double: return db::FieldType::Float;
    case T::Date: return db::FieldType::Date;
    case T::Timestamp: return db::FieldType::Timestamp;
    case T::Blob: return db::FieldType::Blob;
    case T::Text:
    case T::Time:
    case T::Other: return db::FieldType::Text;
    }
    return db::FieldType::Text;
}

}  // namespace

void abreConsulta(db::Connection& conexao, db::MemTable& destino, const std::string& sql,
                  const std::vector<db::Value>& params) {
    db::Transaction t(conexao);
    db::ResultSet rs = t.query(sql, params);
    db::MemTable novo(destino.name());
    std::vector<std::string> nomes;
    for (const db::Column& c : rs.columns()) {
        std::string nome = c.name;
        for (int n = 1; std::find(nomes.begin(), nomes.end(), nome) != nomes.end(); ++n)
            nome = c.name + "_" + std::to_string(n);
        nomes.push_back(nome);
        novo.addField(nome, tipoDoCampo(c), c.type == db::Column::Type::Text ? c.length : 0);
    }
    while (rs.next()) {
        std::vector<std::pair<std::string, db::Value>> linha;
        linha.reserve(nomes.size());
        for (size_t c = 0; c < nomes.size(); ++c) linha.emplace_back(nomes[c], rs.value(int(c)));
        novo.append(linha);
    }
    t.commit();
    novo.clearChanges();
    destino = std::move(novo);
}

}  // namespace data
