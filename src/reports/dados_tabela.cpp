/*
 * Adapts a MemTable to the engine's DataSource. The constructor maps each field name to its column
 * once, and value returns null for unknown fields or rows out of range before converting the cell.
 */
#include "reports/dados_tabela.h"

#include <variant>

namespace reports {

DadosTabela::DadosTabela(const db::MemTable& tabela) : tabela_(tabela) {
    const auto& campos = tabela.fields();
    for (size_t i = 0; i < campos.size(); ++i) colunas_.insert(QString::fromStdString(campos[i].name), int(i));
}

int DadosTabela::rowCount() const { return int(tabela_.size()); }

print::Value DadosTabela::value(int row, const QString& field) const {
    const auto it = colunas_.constFind(field);
    if (it == colunas_.constEnd() || row < 0 || row >= rowCount()) return {};
    return converte(tabela_.at(size_t(row), *it));
}

print::Value DadosTabela::converte(const db::Value& v) {
    // Blobs read as null, since a Value has no binary alternative.
    if (v.isNull() || v.kind() == db::Value::Kind::Blob) return {};
    if (v.isNumber()) return v.asDouble();
    return QString::fromStdString(v.asString());
}

}  // namespace reports
