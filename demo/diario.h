#pragma once
// The demo year's journal (CONDIA_TCE) and commitments (DESPES), generated in date order month by
// month: forecasts and appropriations on the first working day, collections, deductions, commitments,
// liquidations and payments through the year, last year's commitments, and a few entries that no
// statement may count (codes just outside the criteria, other functions, blank amounts).
//
// The yearly and monthly figures do not depend on the journal size: a larger journal splits the same
// monthly amounts into more, smaller entries.
#include <cstdint>
#include <optional>
#include <string>

#include "db/value.h"

namespace demo {

// One journal row; empty texts and zero keys are stored as NULL.
struct Lancamento {
    db::Date data;
    std::string balco;
    std::optional<int64_t> debito;   // cents; nullopt is NULL
    std::optional<int64_t> credito;
    std::string codre;
    std::string cdfuncao, cdsubfuncao, cdcatec;
    std::string fongrupo, vingrupo, vincodigo;
    int fichaDes = 0;
    int pkemp = 0;
    std::string historico;
};

// One commitment record (DESPES).
struct Empenho {
    int pkemp = 0;
    int numemp = 0;
    db::Date data;
    int ficha = 0;
    std::string catec, catecAnt, cfproAnt;
    std::string fornecedor;
    int64_t valor = 0;
    std::string historico;
};

class DestinoDiario {
public:
    virtual ~DestinoDiario() = default;
    virtual void lancamento(const Lancamento& l) = 0;
    virtual void empenho(const Empenho& e) = 0;
};

// Smallest journal of the year: every meaningful entry once.
long lancamentosMinimos(int ano);

// Writes exactly `total` journal rows for `ano` (and their commitments) into `destino`.
// std::invalid_argument when total is below lancamentosMinimos(ano).
void geraDiario(int ano, long total, DestinoDiario& destino);

}  // namespace demo
