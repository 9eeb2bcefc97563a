// The statement's row tables as a workbook: one sheet per table under the statement's heading
// (entity, title, period, unit), amounts as real numbers in the report's number format.
#include <stdexcept>

#include <xlsxwriter.h>

#include "data/arquivo_temporario.h"
#include "reports/exporta_tabelas.h"
#include "reports/exporta_xlsx.h"
#include "reports/moldura.h"
#include "reports/salva_quadro.h"

namespace reports {

namespace {

// Two sections: the text after the semicolon formats negative values, shown with a leading minus,
// thousands grouping and two decimals.
constexpr const char* kFormatoValor = "#,##0.00;-#,##0.00";
// The percent sign is quoted, so it is literal text and the value is not scaled by 100: 12.5 shows
// as "12.50 %".
constexpr const char* kFormatoPercentual = "0.00\" %\"";

// Formats are added to the workbook, so they must not be used after it is closed. One set is built
// per adicionaFolhasQuadro call and shared by that statement's sheets.
struct Formatos {
    lxw_format* negrito;
    lxw_format* titulo;
    lxw_format* cabecalho;
    lxw_format* valor;
    lxw_format* percentual;
    lxw_format* valorTotal;
    lxw_format* textoTotal;

    explicit Formatos(lxw_workbook* wb) {
        negrito = workbook_add_format(wb);
        format_set_bold(negrito);
        titulo = workbook_add_format(wb);
        format_set_bold(titulo);
        format_set_font_size(titulo, 12);
        cabecalho = workbook_add_format(wb);
        format_set_bold(cabecalho);
        format_set_text_wrap(cabecalho);
        format_set_bottom(cabecalho, LXW_BORDER_THIN);
        valor = workbook_add_format(wb);
        format_set_num_format(valor, kFormatoValor);
        percentual = workbook_add_format(wb);
        format_set_num_format(percentual, kFormatoPercentual);
        valorTotal = workbook_add_format(wb);
        format_set_num_format(valorTotal, kFormatoValor);
        format_set_bold(valorTotal);
        format_set_top(valorTotal, LXW_BORDER_THIN);
        textoTotal = workbook_add_format(wb);
        format_set_bold(textoTotal);
        format_set_top(textoTotal, LXW_BORDER_THIN);
    }
};

// Rows 0 to 3 hold the entity, title and annex, period and unit. Row 4 is left blank, row 5 holds
// the column headings and data starts at row 6.
void escreveTabela(lxw_worksheet* ws, const Formatos& f, const TabelaExporta& def, const db::MemTable& t,
                   const Moldura& m, const TextosRelatorio& textos, const Entidade& e) {
    const auto u8 = [](const QString& s) { return s.toStdString(); };
    lxw_row_t linha = 0;
    worksheet_write_string(ws, linha++, 0, u8(e.nome).c_str(), f.titulo);
    worksheet_write_string(ws, linha++, 0, u8(m.titulo + " - " + m.anexo).c_str(), f.negrito);
    worksheet_write_string(ws, linha++, 0, u8(textos.periodo).c_str(), nullptr);
    worksheet_write_string(ws, linha++, 0, u8("Valores em " + textoUnidade(textos.grUnidIndex)).c_str(), nullptr);
    ++linha;
    const lxw_row_t primeiraLinha = linha;
    for (size_t c = 0; c < def.colunas.size(); ++c) {
        const auto& col = def.colunas[c];
        worksheet_write_string(ws, linha, lxw_col_t(c), col.titulo.c_str(), f.cabecalho);
        // Text columns for TITULO, or whose field contains NOME or DESC, get width 45
        // ("FONGRUPODESC" → 45). Other text columns such as "VINCODIGO" get 10, and amount and
        // percentage columns get 18.
        const double largura = col.tipo == TipoColuna::Texto
                                   ? (col.campo == "TITULO" || col.campo.find("NOME") != std::string::npos ||
                                              col.campo.find("DESC") != std::string::npos
                                          ? 45
                                          : 10)
                                   : 18;
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), largura, nullptr);
    }
    // Heading row height of 30 leaves room for headings that wrap under the text-wrap format.
    worksheet_set_row(ws, linha, 30, nullptr);
    ++linha;
    // With constant_memory set in gravaPlanilha, rows must be written top to bottom and each row's
    // cells before the next row, as this loop does.
    for (const LinhaExporta& l : linhasExporta(def, t)) {
        for (size_t c = 0; c < l.celulas.size(); ++c) {
            const Celula& cel = l.celulas[c];
            const auto col = lxw_col_t(c);
            if (const double* d = std::get_if<double>(&cel)) {
                // Percentage cells keep the plain percentage format even on total rows. Other
                // numbers are bold with a top border on total rows.
                lxw_format* fmt = def.colunas[c].tipo == TipoColuna::Percentual ? f.percentual
                                  : l.total                                    ? f.valorTotal
                                                                               : f.valor;
                worksheet_write_number(ws, linha, col, *d, fmt);
            } else if (const std::string* s = std::get_if<std::string>(&cel)) {
                worksheet_write_string(ws, linha, col, s->c_str(), l.total ? f.textoTotal : nullptr);
            } else if (l.total) {
                worksheet_write_blank(ws, linha, col, f.textoTotal);
            }
        }
        ++linha;
    }
    // Freezes below the column-heading row, so the four title lines and the headings stay visible
    // when scrolling.
    worksheet_freeze_panes(ws, primeiraLinha + 1, 0);
}

}  // namespace

void adicionaFolhasQuadro(lxw_workbook* wb, int quadro, const Tabelas& tabelas, const TextosRelatorio& textos,
                          const Entidade& entidade) {
    const Moldura& m = molduraDoQuadro(quadro);
    const Formatos f(wb);
    // Each table is checked just before its sheet is added, so a missing later table throws after
    // earlier sheets are already in the workbook.
    for (const TabelaExporta& def : tabelasExporta(quadro)) {
        const auto it = tabelas.find(def.nome);
        if (it == tabelas.end() || !it->second)
            throw std::invalid_argument("Tabela " + def.nome + " ausente para o Quadro " + std::to_string(quadro));
        lxw_worksheet* ws = workbook_add_worksheet(wb, def.nome.c_str());
        escreveTabela(ws, f, def, *it->second, m, textos, entidade);
    }
}

void gravaPlanilha(const std::string& caminho, const std::string& titulo,
                   const std::function<void(lxw_workbook* wb)>& preenche) {
    // The closure receives the private path. The workbook is written there and only reaches
    // `caminho` through the rename that gravaPorArquivoPrivado performs.
    data::gravaPorArquivoPrivado(caminho, "xlsx", [&](const std::string& privado) {
        // Rows go to disk as they are written, in order: a large statement is never held whole.
        lxw_workbook_options opcoes{};
        opcoes.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(privado.c_str(), &opcoes);
        if (!wb) throw std::runtime_error(data::mensagemGravacao(caminho, "falha ao criar a planilha."));
        if (!titulo.empty()) {
            lxw_doc_properties props{};
            props.title = const_cast<char*>(titulo.c_str());
            props.subject = const_cast<char*>(titulo.c_str());
            workbook_set_properties(wb, &props);
        }
        // On an exception from `preenche`, the workbook is closed to release it and the result of
        // the close is ignored before rethrowing.
        try {
            preenche(wb);
        } catch (...) {
            workbook_close(wb);
            throw;
        }
        // Closing is what writes the file, so write failures surface here and are reported with
        // the library's own message.
        const lxw_error erro = workbook_close(wb);
        if (erro != LXW_NO_ERROR)
            throw std::runtime_error(data::mensagemGravacao(caminho, std::string("falha ao gravar a planilha (") +
                                                                   lxw_strerror(erro) + ")."));
    });
}

void gravaXlsx(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, const Entidade& entidade,
               const std::string& caminho) {
    // A file holding a single statement, titled with its frame's title.
    gravaPlanilha(caminho, molduraDoQuadro(quadro).titulo.toStdString(),
                  [&](lxw_workbook* wb) { adicionaFolhasQuadro(wb, quadro, tabelas, textos, entidade); });
}

}  // namespace reports
