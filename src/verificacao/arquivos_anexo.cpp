/*
 * Writes a computed annex and its checks to one PDF or one XLSX file. tabelasDoQuadro maps each
 * table name of a statement to a pointer into the annex's own tables, and both writers read them
 * through it. RelatorioAnexo chains one report per number from statements::numerosQuadros, then
 * the checks' report, into a single print document. gravaAnexoPdf renders that document into
 * memory and writes the file only afterwards. gravaAnexoXlsx adds each statement's sheets and then
 * one flat sheet of checks, always labelled in R$ 1.
 */
#include "verificacao/arquivos_anexo.h"

#include <QBuffer>

#include <stdexcept>

#include <xlsxwriter.h>

#include "data/arquivo_temporario.h"
#include "print/error.h"
#include "print/render.h"
#include "reports/exporta_xlsx.h"
#include "statements/quadros.h"
#include "verificacao/formatos.h"
#include "verificacao/relatorio_verificacao.h"

namespace verificacao {

// The map holds pointers, not copies, so it is usable only while the annex it came from lives.
reports::Tabelas tabelasDoQuadro(Anexo& anexo, int quadro) {
    reports::Tabelas t;
    statements::TabelasQuadro& q = anexo.quadro(quadro);
    for (const std::string& nome : q.nomes()) t[nome] = &q.tabela(nome);
    return t;
}

RelatorioAnexo::RelatorioAnexo(Anexo& anexo, const std::vector<Verificacao>& verificacoes,
                               const reports::TextosRelatorio& textos, const reports::Entidade& entidade) {
    // Each part is a pointer to a report owned by a unique_ptr, whose address stays fixed when
    // quadros_ grows, so the pointers pushed earlier remain valid.
    for (int n : statements::numerosQuadros()) {
        quadros_.push_back(reports::montaRelatorio(n, tabelasDoQuadro(anexo, n), textos, entidade));
        documento_.parts.push_back(&quadros_.back()->report());
    }
    // A copy, so the statements' reports keep the caller's unit and only the checks' report is set
    // to index 0.
    reports::TextosRelatorio emReais = textos;  // the checks are always in R$ 1
    emReais.grUnidIndex = 0;
    verificacao_ = std::make_unique<RelatorioVerificacao>(verificacoes, emReais, entidade);
    documento_.parts.push_back(&verificacao_->report());
    documento_.title = "Anexo da Saúde";
}

RelatorioAnexo::~RelatorioAnexo() = default;

int gravaAnexoPdf(Anexo& anexo, const std::vector<Verificacao>& verificacoes, const reports::TextosRelatorio& textos,
                  const reports::Entidade& entidade, const std::string& caminho) {
    // The destination is checked before any report is built or rendered.
    data::verificaDestino(caminho);
    RelatorioAnexo relatorio(anexo, verificacoes, textos, entidade);
    // The PDF is rendered into memory, so when writePdf throws, caminho is never written.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    int paginas = 0;
    try {
        paginas = print::writePdf(relatorio.report(), static_cast<QIODevice&>(pdf));
    } catch (const print::Error&) {
        // Only print::Error is turned into a message naming the path; any other exception passes
        // through unchanged.
        throw std::runtime_error(data::mensagemGravacao(caminho, "falha ao gerar o PDF."));
    }
    data::gravaArquivo(caminho, std::string_view(pdf.data().constData(), size_t(pdf.data().size())));
    return paginas;
}

namespace {

// Layout: entity, title, period and unit on rows 0 to 3, row 4 blank, column titles on row 5,
// checks from row 6.
void folhaVerificacoes(lxw_workbook* wb, const std::vector<Verificacao>& v, const reports::TextosRelatorio& textos,
                       const reports::Entidade& entidade) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Verificacoes");
    lxw_format* negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format* valor = workbook_add_format(wb);
    // Two sections, positive then negative, so a negative amount shows with a minus sign rather
    // than in parentheses.
    format_set_num_format(valor, "#,##0.00;-#,##0.00");
    lxw_row_t l = 0;
    worksheet_write_string(ws, l++, 0, entidade.nome.toStdString().c_str(), negrito);
    worksheet_write_string(ws, l++, 0, "Verificação dos Quadros da Saúde", negrito);
    worksheet_write_string(ws, l++, 0, textos.periodo.toStdString().c_str(), nullptr);
    worksheet_write_string(ws, l++, 0, "Valores em R$ 1", nullptr);
    ++l;
    const char* titulos[] = {"Situação", "Verificação", "Descrição", "Conclusão", "Figura", "Valor"};
    for (lxw_col_t c = 0; c < 6; ++c) worksheet_write_string(ws, l, c, titulos[c], negrito);
    worksheet_set_column(ws, 0, 0, 10, nullptr);
    worksheet_set_column(ws, 1, 1, 28, nullptr);
    worksheet_set_column(ws, 2, 3, 60, nullptr);
    worksheet_set_column(ws, 4, 4, 26, nullptr);
    worksheet_set_column(ws, 5, 5, 18, nullptr);
    ++l;
    // One row per figure, the check repeated on each, so the sheet filters and sorts as a table.
    auto escreve = [&](lxw_row_t linha, const Figura& f) {
        worksheet_write_string(ws, linha, 4, f.nome.c_str(), nullptr);
        // Doubles take the amount format and integers are plain numbers; bool and text go through
        // textoFigura; an empty value leaves column 5 blank.
        if (const double* d = std::get_if<double>(&f.valor)) worksheet_write_number(ws, linha, 5, *d, valor);
        else if (const int64_t* i = std::get_if<int64_t>(&f.valor)) worksheet_write_number(ws, linha, 5, double(*i), nullptr);
        else if (!std::holds_alternative<std::monostate>(f.valor))
            worksheet_write_string(ws, linha, 5, textoFigura(f).c_str(), nullptr);
    };
    for (const Verificacao& c : v) {
        // Each example is appended as one more figure, "exemplo 1", "exemplo 2"..., whose text
        // joins its fields as "nome=valor; nome=valor"; a check with 2 figures and 3 examples
        // takes 5 rows.
        std::vector<Figura> figs = c.figuras;
        for (size_t e = 0; e < c.exemplos.size(); ++e) {
            std::string t;
            for (const Figura& f : c.exemplos[e]) t += (t.empty() ? "" : "; ") + f.nome + "=" + textoFigura(f);
            figs.push_back({"exemplo " + std::to_string(e + 1), t});
        }
        // A check with no figure and no example still gets one row, with columns 4 and 5 empty.
        if (figs.empty()) figs.push_back({"", std::monostate{}});
        for (const Figura& f : figs) {
            // Only a check that is not ok has its marker in bold.
            worksheet_write_string(ws, l, 0, marca(c).c_str(), c.ok ? nullptr : negrito);
            worksheet_write_string(ws, l, 1, c.id.c_str(), nullptr);
            worksheet_write_string(ws, l, 2, c.descricao.c_str(), nullptr);
            worksheet_write_string(ws, l, 3, c.conclusao.c_str(), nullptr);
            escreve(l, f);
            ++l;
        }
    }
}

}  // namespace

void gravaAnexoXlsx(Anexo& anexo, const std::vector<Verificacao>& verificacoes, const reports::TextosRelatorio& textos,
                    const reports::Entidade& entidade, const std::string& caminho) {
    // The statements' sheets are added before the checks' sheet, which fixes their order in the
    // workbook.
    reports::gravaPlanilha(caminho, {}, [&](lxw_workbook* wb) {
        for (int n : statements::numerosQuadros()) reports::adicionaFolhasQuadro(wb, n, tabelasDoQuadro(anexo, n), textos, entidade);
        folhaVerificacoes(wb, verificacoes, textos, entidade);
    });
}

}  // namespace verificacao
