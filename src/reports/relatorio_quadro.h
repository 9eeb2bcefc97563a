#pragma once
// The printed statements. One call builds the report of a Quadro (page frame + its layout) from its
// computed row tables; the result is ready for the preview (print::layoutPages / print::pageImage),
// a PDF (print::writePdf) or the printer (print::printReport in print/impressora.h).
//
//   auto rel = reports::montaRelatorio(1, {{"Q1", &cdsQ1}},
//                                      {reports::textoPeriodo("01/01/2026", "31/03/2026"), grUnidIndex,
//                                       QString::fromStdString(data::VersaoPlanilha)},
//                                      reports::entidadeAtual());
//   print::writePdf(rel->report(), "quadro1.pdf");
//
// Laying out needs a QGuiApplication (fonts are loaded from files).
#include <QImage>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/mem_table.h"
#include "print/report.h"

namespace reports {

// The entity block of the page header.
struct Entidade {
    QString nome;       // CADCLI.CLNT1
    QString endereco;   // CADCLI.ENDERE
    QString cgc;        // CADCLI.CGC
    QString exercicio;  // CADCLI.MEXER
    QImage logo;        // LOGO.LOGO; null when there is none or it is not a picture (empty box)
};

// From the connection module (data::Tdm::current()): cdsCliente's first row and cdsLogo's LOGO.
Entidade entidadeAtual();
// A picture from blob bytes; a null image when they are not one.
QImage logoDeBytes(const std::string& bytes);

// Run-time texts of the frame.
struct TextosRelatorio {
    QString periodo;      // ppPeriodo: textoPeriodo(dataIniText, dataFimText)
    int grUnidIndex = 0;  // ppUnidade: 0 -> "R$ 1", otherwise "R$ 1000"
    QString versao;       // appended to the footer caption (data::VersaoPlanilha)
};

// "Período: " + ini + "  até  " + fim
QString textoPeriodo(const QString& dataIniText, const QString& dataFimText);
QString textoUnidade(int grUnidIndex);

// Row tables by name: "Q1", "Q2", "Q3", or "Q5A", "Q5B", "Q5C". Not owned: they must outlive
// the report. Rows are read in the tables' current order.
using Tabelas = std::map<std::string, const db::MemTable*>;

// The statement numbers that have a report: 1, 2, 3, 5.
bool quadroValido(int quadro);
// The row-table names of a statement, in output order.
std::vector<std::string> nomesTabelas(int quadro);

class RelatorioQuadro {
public:
    virtual ~RelatorioQuadro() = default;
    int quadro() const { return quadro_; }
    print::Report& report() { return *report_; }

protected:
    explicit RelatorioQuadro(int quadro) : quadro_(quadro), report_(std::make_shared<print::Report>()) {}
    int quadro_;
    std::shared_ptr<print::Report> report_;
};

// std::invalid_argument for a statement without a report or a missing table.
std::unique_ptr<RelatorioQuadro> montaRelatorio(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos,
                                                const Entidade& entidade);

}  // namespace reports
