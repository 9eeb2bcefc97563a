/*
 * Turns named row tables into the semicolon CSV text: escreveTabelasCsv streams headers and rows,
 * celula spells each cell by its field type, tabelasComoCsv collects it all.
 */
#include "data/tabelas_csv.h"

#include <charconv>

#include "data/texto_exportacao.h"

namespace data {

std::string valorDuasCasas(double v, char separador) {
    char buf[64];
    // Fixed notation with 2 decimals; a failed conversion gives "0.00". Example: 1234.5 with ','
    // gives "1234,50"; -0.004 rounds to "-0.00", written "0.00".
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    std::string s = ec == std::errc() ? std::string(buf, fim) : std::string("0.00");
    if (s == "-0.00") s = "0.00";
    if (separador != '.')
        for (char& c : s)
            if (c == '.') c = separador;
    return s;
}

namespace {

std::string celula(const db::MemTable& t, size_t r, size_t c) {
    const db::Value& v = t.at(r, int(c));
    if (v.isNull()) return {};
    // Null stays empty; integers bare, floats with decimal comma, others as CSV fields.
    switch (t.fields()[c].type) {
    case db::FieldType::Integer: return std::to_string(v.asInt());
    case db::FieldType::Float: return valorDuasCasas(v.asDouble(), ',');
    default: return csvCampo(v.asString());
    }
}

}  // namespace

void escreveTabelasCsv(const TabelasNomeadas& tabelas, TextoEmPedacos& o) {
    o << "\xEF\xBB\xBF";
    for (size_t k = 0; k < tabelas.size(); ++k) {
        const db::MemTable& t = *tabelas[k].second;
        // Second and later tables start after a blank line.
        if (k) o << "\r\n";
        for (size_t c = 0; c < t.fields().size(); ++c) o << (c ? ";" : "") << csvCampo(t.fields()[c].name);
        o << "\r\n";
        for (size_t r = 0; r < t.size(); ++r) {
            for (size_t c = 0; c < t.fields().size(); ++c) o << (c ? ";" : "") << celula(t, r, c);
            o << "\r\n";
        }
    }
}

std::string tabelasComoCsv(const TabelasNomeadas& tabelas) {
    return textoInteiro([&](TextoEmPedacos& o) { escreveTabelasCsv(tabelas, o); });
}

}  // namespace data
