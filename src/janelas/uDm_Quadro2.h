#pragma once
// TdmQuadro2: the report module of Quadro 2, "Receitas Vinculadas".
#include "db/mem_table.h"
#include "janelas/uDm_Quadro.h"

namespace janelas {

class TdmQuadro2 : public TdmQuadro {
public:
    db::MemTable cdsQ2{"cdsQ2"};

    int quadro() const override { return 2; }
    reports::Tabelas tabelas() override { return {{"Q2", &cdsQ2}}; }

protected:
    bool calcula(const statements::Periodo& periodo) override;
};

}  // namespace janelas
