// The consultation's grid as a workbook: header, rows (dates and amounts as real cells), total.
#include <stdexcept>

#include <xlsxwriter.h>

#include "consult/consulta_exporta.h"
#include "data/arquivo_temporario.h"

namespace consult {

namespace {

// Writes the workbook at privado, the path handed over by gravaPorArquivoPrivado; path only names
// the destination in the error messages the user sees.
void escreveXlsx(const std::string& privado, const std::string& path, const Resultado& r) {
    // Rows go to disk as they are written, in order: a large result is never held whole.
    lxw_workbook_options opcoes{};
    // In constant-memory mode libxlsxwriter flushes a row once a later row is written, so cells
    // must go out row by row in increasing order, as the loops below do.
    opcoes.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(privado.c_str(), &opcoes);
    if (!wb) throw std::runtime_error(data::mensagemGravacao(path, "falha ao criar a planilha."));
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Consulta");
    lxw_format* negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format* data = workbook_add_format(wb);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* valor = workbook_add_format(wb);
    format_set_num_format(valor, "#,##0.00");
    lxw_format* total = workbook_add_format(wb);
    format_set_num_format(total, "#,##0.00");
    format_set_bold(total);

    const auto& cols = colunasConsulta();
    for (size_t c = 0; c < cols.size(); ++c) worksheet_write_string(ws, 0, lxw_col_t(c), cols[c].c_str(), negrito);
    lxw_row_t linha = 1;
    for (const auto& l : r.linhas) {
        for (size_t c = 0; c < cols.size(); ++c) {
            const db::Value& v = l[c];
            // Null values leave the cell absent rather than writing an empty string.
            if (v.isNull()) continue;
            if (v.kind() == db::Value::Kind::Date) {
                const db::Date d = v.asDate();
                // Time of day is zero, so the cell holds only the date and the dd/mm/yyyy format
                // shows it.
                lxw_datetime dt{d.year, d.month, d.day, 0, 0, 0};
                worksheet_write_datetime(ws, linha, lxw_col_t(c), &dt, data);
            } else if (int(c) == kColEmpenhado) {
                // The amount is kept as whole cents and divided here, so 123456 centavos becomes
                // the number 1234.56, displayed with two decimals and thousands grouping.
                worksheet_write_number(ws, linha, lxw_col_t(c), double(centavos(v)) / 100.0, valor);
            } else {
                worksheet_write_string(ws, linha, lxw_col_t(c), v.asString().c_str(), nullptr);
            }
        }
        ++linha;
    }
    // The total row follows the last data row; with no rows it lands on row 1, right under the
    // header.
    worksheet_write_string(ws, linha, 0, "TOTAL", negrito);
    // Without a total only the label is written.
    if (r.totalCentavos)
        worksheet_write_number(ws, linha, lxw_col_t(kColEmpenhado), double(*r.totalCentavos) / 100.0, total);
    // Only columns 0, 1, 8 and 9 get explicit widths; the rest keep the default.
    worksheet_set_column(ws, 0, 0, 20, nullptr);
    worksheet_set_column(ws, 1, 1, 12, nullptr);
    worksheet_set_column(ws, 8, 8, 40, nullptr);
    worksheet_set_column(ws, 9, 9, 16, nullptr);

    // Closing is what writes the file to disk, so a write failure surfaces here and not at the
    // cell calls.
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error(data::mensagemGravacao(path, "falha ao gravar a planilha."));
}

}  // namespace

void gravaXlsx(const std::string& path, const Resultado& r) {
    data::gravaPorArquivoPrivado(path, "xlsx", [&](const std::string& privado) { escreveXlsx(privado, path, r); });
}

}  // namespace consult
