#pragma once
// The whole annex in one file.
//
// PDF: Quadros 1, 2, 3 and 5 in this order, each laid out as its own report (its own frame and
// "Página X de Y"), then the checks' report. XLSX: the statements' sheets (Q1, Q2, Q3, Q5A, Q5B,
// Q5C) and a sheet "Verificacoes". Both are written to a temporary name and renamed into place.
#include <string>
#include <vector>

#include "reports/relatorio_quadro.h"
#include "verificacao/anexo.h"
#include "verificacao/verificacoes.h"

namespace verificacao {

// The parts of the annex, in print order: Quadros 1, 2, 3, 5 and the checks.
struct ParteAnexo {
    std::string nome;  // "Quadro 1", ..., "Verificação"
    int paginas = 0;
};

// Needs a QGuiApplication (reports::garanteAplicacaoGrafica). Returns the pages of each part.
std::vector<ParteAnexo> gravaAnexoPdf(Anexo& anexo, const std::vector<Verificacao>& verificacoes,
                                      const reports::TextosRelatorio& textos, const reports::Entidade& entidade,
                                      const std::string& caminho);

void gravaAnexoXlsx(Anexo& anexo, const std::vector<Verificacao>& verificacoes, const reports::TextosRelatorio& textos,
                    const reports::Entidade& entidade, const std::string& caminho);

// The row tables of one statement of the annex, by name, as the report engine reads them.
reports::Tabelas tabelasDoQuadro(Anexo& anexo, int quadro);

}  // namespace verificacao
