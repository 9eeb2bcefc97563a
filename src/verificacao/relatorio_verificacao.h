#pragma once
// The checks as a printed report: the statements' page frame (entity, period, unit, footer with
// "Página X de Y") around one block per check — its mark, description and conclusion, then its
// figures and examples. Ready for the preview, a PDF or the printer, as a statement's report is.
#include <memory>
#include <vector>

#include "print/report.h"
#include "reports/moldura.h"
#include "reports/relatorio_quadro.h"
#include "verificacao/verificacoes.h"

namespace verificacao {

const reports::Moldura& molduraVerificacao();

class RelatorioVerificacao {
public:
    RelatorioVerificacao(const std::vector<Verificacao>& v, const reports::TextosRelatorio& textos,
                         const reports::Entidade& entidade);
    print::Report& report() { return *report_; }

private:
    std::unique_ptr<print::TableSource> linhas_;
    std::shared_ptr<print::Report> report_;
};

}  // namespace verificacao
