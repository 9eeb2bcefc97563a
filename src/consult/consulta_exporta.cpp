// JSON, CSV and the safe file write of the consultation.
#include "consult/consulta_exporta.h"

#include "data/texto_em_pedacos.h"
#include "data/texto_exportacao.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace consult {

namespace {

// A cell as text: dates DD/MM/AAAA, amounts with the given decimal mark, null empty.
std::string celula(const db::Value& v, bool virgula) {
    // Null becomes an empty field in CSV; escreveJson writes null before calling here.
    if (v.isNull()) return {};
    // Dates are written in toBr form, DD/MM/AAAA.
    if (v.kind() == db::Value::Kind::Date) return v.asDate().toBr();
    if (v.kind() == db::Value::Kind::Decimal)
        return virgula ? centavosComVirgula(centavos(v)) : centavosComPonto(centavos(v));
    return v.asString();
}

void escreveJson(const Resultado& r, data::TextoEmPedacos& o) {
    const auto& cols = colunasConsulta();
    o << "{\"linhas\": [";
    for (size_t i = 0; i < r.linhas.size(); ++i) {
        o << (i ? ",\n  {" : "\n  {");
        for (size_t c = 0; c < cols.size(); ++c) {
            const db::Value& v = r.linhas[i][c];
            o << (c ? ", " : "") << data::jsonTexto(cols[c]) << ": ";
            // EMPENHADO is a bare JSON number with a dot, and every other non-null cell is a JSON
            // string.
            if (v.isNull())
                o << "null";
            else if (int(c) == kColEmpenhado)
                o << centavosComPonto(centavos(v));
            else
                o << data::jsonTexto(celula(v, false));
        }
        o << "}";
    }
    o << (r.linhas.empty() ? "]" : "\n]");
    // The total is null only when there are no rows.
    o << ", \"total\": " << (r.totalCentavos ? centavosComPonto(*r.totalCentavos) : std::string("null")) << "}\n";
}

void escreveCsv(const Resultado& r, data::TextoEmPedacos& o) {
    const auto& cols = colunasConsulta();
    // The UTF-8 byte order mark comes first.
    o << "\xEF\xBB\xBF";
    for (size_t c = 0; c < cols.size(); ++c) o << (c ? ";" : "") << cols[c];
    o << "\r\n";
    for (const auto& linha : r.linhas) {
        // Each field goes through csvCampo, with amounts using a decimal comma.
        for (size_t c = 0; c < cols.size(); ++c) o << (c ? ";" : "") << data::csvCampo(celula(linha[c], true));
        o << "\r\n";
    }
    // "TOTAL" fills the first column and empty fields follow, so the total lands in the last
    // column, EMPENHADO. With no rows that field stays empty.
    o << "TOTAL";
    for (size_t c = 1; c < cols.size(); ++c) o << ";";
    if (r.totalCentavos) o << centavosComVirgula(*r.totalCentavos);
    o << "\r\n";
}

}  // namespace

void gravaTexto(const std::string& path, const Resultado& r, FormatoTexto formato) {
    // The text is produced piece by piece into gravaEmPedacos, which handles the temporary file
    // and the rename.
    data::gravaEmPedacos(path, [&](data::TextoEmPedacos& o) {
        if (formato == FormatoTexto::Csv) escreveCsv(r, o);
        else escreveJson(r, o);
    });
}

}  // namespace consult
