/*
 * Writes a figure's origin as JSON, CSV or a workbook. Every writer starts from resumoDaOrigem's
 * one-row summary and then writes the detail. The detail is the journal-entries table for a
 * Lancamentos figure, or otherwise the table that componentesComoTabela builds from the
 * components. jsonValor and jsonLinhas turn any table into a JSON array of objects keyed by column
 * name, with each value spelled by its field type.
 */
#include "reports/origem_arquivo.h"

#include <xlsxwriter.h>

#include "data/tabelas_csv.h"
#include "data/texto_exportacao.h"
#include "reports/exporta_xlsx.h"

namespace reports {

namespace {

using statements::Operacao;

// A null cell becomes JSON null. Integer fields are written as plain digits, Float fields with two
// decimals and a dot, and every other type as a quoted JSON string.
std::string jsonValor(const db::MemTable& t, size_t r, size_t c) {
    const db::Value& v = t.at(r, int(c));
    if (v.isNull()) return "null";
    switch (t.fields()[c].type) {
    case db::FieldType::Integer: return std::to_string(v.asInt());
    case db::FieldType::Float: return data::valorDuasCasas(v.asDouble(), '.');
    default: return data::jsonTexto(v.asString());
    }
}

void jsonLinhas(const db::MemTable& t, data::TextoEmPedacos& o) {
    o << "[";
    for (size_t r = 0; r < t.size(); ++r) {
        // Each row after the first is preceded by a comma, so there is no trailing comma. An empty
        // table gives "[]".
        o << (r ? ", {" : "{");
        for (size_t c = 0; c < t.fields().size(); ++c)
            o << (c ? ", " : "") << data::jsonTexto(t.fields()[c].name) << ": " << jsonValor(t, r, c);
        o << "}";
    }
    o << "]";
}

// Returns a reference either into o or into componentes, so the caller's componentes must outlive
// every use of the result.
const db::MemTable& detalhe(const statements::OrigemValor& o, db::MemTable& componentes) {
    if (o.operacao == Operacao::Lancamentos) return o.lancamentos;
    componentes = statements::componentesComoTabela(o);
    return componentes;
}

}  // namespace

std::string nomeOperacao(Operacao op) {
    switch (op) {
    case Operacao::Soma: return "soma";
    case Operacao::Percentual: return "percentual";
    case Operacao::QuinzePorCento: return "15%";
    default: return "";
    }
}

void escreveOrigemJson(const statements::OrigemValor& o, data::TextoEmPedacos& s) {
    const db::MemTable resumo = statements::resumoDaOrigem(o);
    s << "{\"quadro\": " << std::to_string(o.celula.quadro) << ", \"tabela\": " << data::jsonTexto(o.celula.tabela)
      << ", \"linha\": " << std::to_string(o.celula.linha) << ", \"coluna\": " << data::jsonTexto(o.celula.coluna)
      << ", \"valor\": " << jsonValor(resumo, 0, 4) << ", \"soma\": " << jsonValor(resumo, 0, 5);
    if (o.operacao == Operacao::Lancamentos) {
        s << ", \"lancamentos\": ";
        jsonLinhas(o.lancamentos, s);
    } else {
        s << ", \"operacao\": " << data::jsonTexto(nomeOperacao(o.operacao)) << ", \"componentes\": ";
        // The components table is built here only for the length of this statement and is gone
        // once its array is written.
        jsonLinhas(statements::componentesComoTabela(o), s);
    }
    s << "}\n";
}

void escreveOrigemCsv(const statements::OrigemValor& o, data::TextoEmPedacos& s) {
    const db::MemTable resumo = statements::resumoDaOrigem(o);
    db::MemTable componentes;
    // Both tables are locals of this function and stay alive until escreveOrigemCsv returns.
    data::escreveTabelasCsv({{"origem", &resumo}, {"detalhe", &detalhe(o, componentes)}}, s);
}

namespace {

// The sheet of the figure and, after a blank row, its entries or components.
void preencheOrigem(lxw_workbook* wb, const statements::OrigemValor& o) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Origem");
    lxw_format* negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format* valor = workbook_add_format(wb);
    // The amount format shows thousands separators and two decimals, with a minus sign for
    // negatives.
    format_set_num_format(valor, "#,##0.00;-#,##0.00");

    const db::MemTable resumo = statements::resumoDaOrigem(o);
    db::MemTable componentes;
    lxw_row_t linha = 0;
    // Both tables are written the same way: a bold row of column names, then the data rows. A null
    // cell leaves its sheet cell blank.
    for (const db::MemTable* t : {&resumo, &detalhe(o, componentes)}) {
        for (size_t c = 0; c < t->fields().size(); ++c)
            worksheet_write_string(ws, linha, lxw_col_t(c), t->fields()[c].name.c_str(), negrito);
        ++linha;
        for (size_t r = 0; r < t->size(); ++r, ++linha) {
            for (size_t c = 0; c < t->fields().size(); ++c) {
                const db::Value& v = t->at(r, int(c));
                if (v.isNull()) continue;
                switch (t->fields()[c].type) {
                // Integers are written as numbers with no number format. Only Float cells get the
                // two-decimal format.
                case db::FieldType::Integer: worksheet_write_number(ws, linha, lxw_col_t(c), double(v.asInt()), nullptr); break;
                case db::FieldType::Float: worksheet_write_number(ws, linha, lxw_col_t(c), v.asDouble(), valor); break;
                default: worksheet_write_string(ws, linha, lxw_col_t(c), v.asString().c_str(), nullptr);
                }
            }
        }
        ++linha;  // a blank row between the figure and its detail
    }
}

}  // namespace

void gravaOrigemXlsx(const statements::OrigemValor& o, const std::string& arquivo) {
    // The sheet is filled inside the callback that gravaPlanilha runs on its workbook.
    gravaPlanilha(arquivo, {}, [&](lxw_workbook* wb) { preencheOrigem(wb, o); });
}

}  // namespace reports
