#pragma once
// What a period window asks of its statement's report module: the unit, the run for a period,
// the refusal channel, the footer's version text and the row tables behind the last report
// (for saving them from the preview).
#include <memory>
#include <string>

#include "db/value.h"
#include "reports/relatorio_quadro.h"

namespace janelas {

class ModuloQuadro {
public:
    virtual ~ModuloQuadro() = default;
    virtual int quadro() const = 0;
    virtual void defineGrUnidIndex(int indice) = 0;
    // Runs the statement and shows the report; false when the period is refused.
    virtual bool imprime(const std::string& dataIniText, const std::string& dataFimText, const db::Date& dataIni,
                         const db::Date& dataFim) = 0;
    virtual std::string MsgErro() const = 0;
    virtual std::string ComponenteFocus() const = 0;
    virtual void acrescentaVersao(const std::string& texto) = 0;  // appended to the footer caption
    virtual reports::Tabelas tabelas() const = 0;
};

// The report module of a statement (1, 2, 3, 5), created for a window.
std::unique_ptr<ModuloQuadro> criaModuloQuadro(int quadro);

}  // namespace janelas
