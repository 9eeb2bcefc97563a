#pragma once
// TdmQuadro1: the report module of Quadro 1, "Receitas de Impostos".
#include "db/mem_table.h"
#include "janelas/uDm_Quadro.h"

namespace janelas {

class TdmQuadro1 : public TdmQuadro {
public:
    db::MemTable cdsQ1{"cdsQ1"};

    int quadro() const override { return 1; }
    reports::Tabelas tabelas() override { return {{"Q1", &cdsQ1}}; }

protected:
    bool calcula(const statements::Periodo& periodo) override;
};

}  // namespace janelas
