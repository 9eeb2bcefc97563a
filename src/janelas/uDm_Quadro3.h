#pragma once
// TdmQuadro3: the report module of Quadro 3, "Despesas com Saúde".
#include "db/mem_table.h"
#include "janelas/uDm_Quadro.h"

namespace janelas {

class TdmQuadro3 : public TdmQuadro {
public:
    db::MemTable cdsQ3{"cdsQ3"};

    int quadro() const override { return 3; }
    reports::Tabelas tabelas() override { return {{"Q3", &cdsQ3}}; }

protected:
    bool calcula(const statements::Periodo& periodo) override;
};

}  // namespace janelas
