#pragma once
// The whole annex in one file.
//
// PDF: Quadros 1, 2, 3 and 5 in this order, each laid out as its own report (its own frame and
// "Página X de Y"), then the checks' report. XLSX: the statements' sheets (Q1, Q2, Q3, Q5A, Q5B,
// Q5C) and a sheet "Verificacoes". Both are written to a temporary name and renamed into place.
#include <memory>
#include <string>
#include <vector>

#include "print/report.h"

#include "reports/relatorio_quadro.h"
#include "verificacao/anexo.h"
#include "verificacao/relatorio_verificacao.h"
#include "verificacao/verificacoes.h"

namespace verificacao {

// The annex as one printed document (preview, printer, PDF): the four statements' reports and the
// checks' report, each with its own frame and page count. Reads the annex's tables: they must
// outlive it.
class RelatorioAnexo {
public:
    RelatorioAnexo(Anexo& anexo, const std::vector<Verificacao>& verificacoes, const reports::TextosRelatorio& textos,
                   const reports::Entidade& entidade);
    ~RelatorioAnexo();
    print::Report& report() { return documento_; }

private:
    std::vector<std::unique_ptr<reports::RelatorioQuadro>> quadros_;
    std::unique_ptr<RelatorioVerificacao> verificacao_;
    print::Report documento_;
};

// Needs a QGuiApplication (reports::garanteAplicacaoGrafica). Returns the number of pages.
int gravaAnexoPdf(Anexo& anexo, const std::vector<Verificacao>& verificacoes, const reports::TextosRelatorio& textos,
                  const reports::Entidade& entidade, const std::string& caminho);

void gravaAnexoXlsx(Anexo& anexo, const std::vector<Verificacao>& verificacoes, const reports::TextosRelatorio& textos,
                    const reports::Entidade& entidade, const std::string& caminho);

// The row tables of one statement of the annex, by name, as the report engine reads them.
reports::Tabelas tabelasDoQuadro(Anexo& anexo, int quadro);

}  // namespace verificacao
