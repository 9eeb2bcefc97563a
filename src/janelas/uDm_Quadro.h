#pragma once
// TdmQuadro: what the four report modules share. A module owns its row tables and the frame's
// run-time texts; imprime runs the statement's computing steps under the wait window, sets the
// period caption, builds the report and hands it to the preview (visualizador.h).
#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "data/base_dados.h"
#include "db/value.h"
#include "reports/relatorio_quadro.h"
#include "statements/calculo_quadros.h"
#include "statements/uDm_Base.h"

namespace janelas {

class TdmQuadro : public statements::TdmBase {
public:
    ~TdmQuadro() override;

    int grUnidIndex = 0;  // 0: R$ 1; otherwise R$ 1000 (set by the window before imprime)
    // Called from the wait window's "Cancelar" while the computation runs: stops the statement running
    // on the program's connection (a second press drops a server that does not answer). Empty: the
    // computation runs to its end and its result is dropped.
    std::function<void()> cancelamento = [] { data::Tdm::current().cancelaOperacao(); };

    virtual int quadro() const = 0;
    // The module's row tables by name (Q1 ... Q5C).
    virtual reports::Tabelas tabelas() = 0;

    // Computes and shows the report for the period. False when the period was refused (MsgErro and
    // ComponenteFocus set, nothing computed) or when the user cancelled the computation (MsgErro
    // empty, nothing shown). Database errors leave as exceptions, after the wait window is gone.
    bool imprime(const std::string& dataIniText, const std::string& dataFimText, const db::Date& dataIniDate,
                 const db::Date& dataFimDate);

    // Frame texts: ppPeriodo (set by imprime), ppLabelVersao's suffix (the window appends
    // VersaoPlanilha once, when it creates the module).
    const QString& ppPeriodo() const { return periodo_; }
    void acrescentaVersao(const std::string& texto) { versao_ += QString::fromStdString(texto); }
    const QString& versao() const { return versao_; }

protected:
    // The statement's computing steps (journal check, parameters, computation).
    virtual bool calcula(const statements::Periodo& periodo) = 0;

private:
    QString periodo_;
    QString versao_;
    std::unique_ptr<reports::RelatorioQuadro> relatorio_;
};

}  // namespace janelas

namespace janelas {

// The report module of statement 1, 2, 3 or 5; std::invalid_argument otherwise.
std::unique_ptr<TdmQuadro> criaTdmQuadro(int quadro);

}  // namespace janelas
