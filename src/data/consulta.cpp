/*
 * Runs a SELECT inside a transaction and turns its result into in-memory table fields and rows.
 * percorreConsulta derives one field per column, renaming repeated names. It hands the field list
 * once to its first callback, then each row's values to the second. abreConsulta uses those
 * callbacks to fill a fresh table and only then moves it into the destination.
 */
#include "data/consulta.h"

#include <algorithm>

namespace data {
namespace {

// Booleans are stored as integers and both decimal kinds as floats, while time, text and
// unrecognized kinds become text.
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

void percorreConsulta(db::Connection& conexao, const std::string& sql, const std::vector<db::Value>& params,
                      const std::function<void(const db::MemTable& campos)>& campos,
                      const std::function<void(const std::vector<db::Value>& valores)>& linha) {
    db::Transaction t(conexao);
    db::ResultSet rs = t.query(sql, params);
    db::MemTable cabecalho("campos");
    std::vector<std::string> nomes;
    for (const db::Column& c : rs.columns()) {
        std::string nome = c.name;
        // A taken name gets the first free suffix: columns SUM, SUM, SUM become SUM, SUM_1, SUM_2.
        for (int n = 1; std::find(nomes.begin(), nomes.end(), nome) != nomes.end(); ++n)
            nome = c.name + "_" + std::to_string(n);
        nomes.push_back(nome);
        // Only text fields carry a size (the column's length); every other field gets 0.
        cabecalho.addField(nome, tipoDoCampo(c), c.type == db::Column::Type::Text ? c.length : 0);
    }
    campos(cabecalho);
    // One buffer is overwritten for every row, so the row callback must copy any values it keeps.
    std::vector<db::Value> valores(nomes.size());
    while (rs.next()) {
        for (size_t c = 0; c < nomes.size(); ++c) valores[c] = rs.value(int(c));
        linha(valores);
    }
    // The commit is reached only after every row has been read; an exception from the query or a
    // callback skips it.
    t.commit();
}

void abreConsulta(db::Connection& conexao, db::MemTable& destino, const std::string& sql,
                  const std::vector<db::Value>& params) {
    db::MemTable novo(destino.name());
    // A freshly read table has no changes to keep: recording its inserts would hold a large result
    // twice. Changes made to it afterwards are recorded.
    novo.setRecordsChanges(false);
    percorreConsulta(
        conexao, sql, params,
        [&](const db::MemTable& campos) {
            for (const db::FieldDef& f : campos.fields()) novo.addField(f.name, f.type, f.size);
        },
        [&](const std::vector<db::Value>& valores) { novo.appendRow(valores); });
    novo.setRecordsChanges(true);
    // The destination is replaced only after the whole read succeeds, so a failing statement
    // leaves it unchanged.
    destino = std::move(novo);
}

}  // namespace data
