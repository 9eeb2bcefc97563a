#pragma once
// A computed statement saved as a file: the printed report as PDF, or its row tables as XLSX
// (one sheet per table, headings and totals of the statement, amounts as real numbers) or CSV.
// Every file is written to a temporary name in the target folder and renamed into place; a folder
// that does not exist or cannot be written raises std::runtime_error with a Portuguese message and
// leaves no file behind.
#include <string>

#include "reports/relatorio_quadro.h"

namespace reports {

enum class FormatoArquivo { Pdf, Xlsx, Csv };

// "pdf", "xlsx", "csv" (any case); false for anything else.
bool formatoDeTexto(const std::string& texto, FormatoArquivo& formato);

// Writes quadro's report or tables to caminho. Creates a QGuiApplication (offscreen) when the
// process has none, so the headless command can call it directly. Entity data comes from
// entidadeAtual() unless given.
void salvaQuadro(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, FormatoArquivo formato,
                 const std::string& caminho);
void salvaQuadro(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, const Entidade& entidade,
                 FormatoArquivo formato, const std::string& caminho);

// The pieces, for callers that hold the bytes or the report themselves.
void gravaPdf(RelatorioQuadro& relatorio, const std::string& caminho);
void gravaXlsx(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, const Entidade& entidade,
               const std::string& caminho);
// The row tables in the statement's order, as data::tabelasComoCsv spells them: the same bytes as
// the headless command's CSV of the same statement.
std::string comoCsv(int quadro, const Tabelas& tabelas);

// Creates the offscreen QGuiApplication the report engine needs, when none exists.
void garanteAplicacaoGrafica();

}  // namespace reports
