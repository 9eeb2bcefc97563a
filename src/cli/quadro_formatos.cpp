/*
 * Writes a Quadro's computed tables as one JSON object: a header with quadro number, period and
 * unit, then each named table as an array of row objects keyed by column name. Each cell is
 * converted by its column's declared field type.
 */
#include "cli/quadro_formatos.h"

#include "data/texto_exportacao.h"

namespace cli {

namespace {

// One cell; json selects the JSON spelling of text and null.
std::string celula(const db::MemTable& t, size_t r, size_t c, bool json) {
    const db::Value& v = t.at(r, int(c));
    if (v.isNull()) return json ? "null" : "";
    // The column's field type chooses the spelling, not the value's own kind. Floats use two
    // decimals with '.' in JSON and ',' otherwise.
    switch (t.fields()[c].type) {
    case db::FieldType::Integer: return std::to_string(v.asInt());
    case db::FieldType::Float: return valorDuasCasas(v.asDouble(), json ? '.' : ',');
    default: return json ? data::jsonTexto(v.asString()) : data::csvCampo(v.asString());
    }
}

}  // namespace

void escreveQuadroJson(const CabecalhoQuadro& cab, const TabelasNomeadas& tabelas, data::TextoEmPedacos& o) {
    o << "{\"quadro\": " << std::to_string(cab.quadro) << ", \"periodo\": {\"de\": " << data::jsonTexto(cab.de)
      << ", \"ate\": " << data::jsonTexto(cab.ate) << "}, \"unidade\": " << std::to_string(cab.unidade)
      << ", \"tabelas\": {";
    for (size_t k = 0; k < tabelas.size(); ++k) {
        const auto& [nome, t] = tabelas[k];
        // The first table or row is preceded by a newline only and later ones by a comma and
        // newline; an empty table prints as "[]".
        o << (k ? ",\n" : "\n") << data::jsonTexto(nome) << ": [";
        for (size_t r = 0; r < t->size(); ++r) {
            o << (r ? ",\n  {" : "\n  {");
            for (size_t c = 0; c < t->fields().size(); ++c)
                o << (c ? ", " : "") << data::jsonTexto(t->fields()[c].name) << ": " << celula(*t, r, c, true);
            o << "}";
        }
        o << (t->size() ? "\n]" : "]");
    }
    o << "}}\n";
}

}  // namespace cli
