#pragma once
// TdmQuadro5: the report module of Quadro 5, "Aplicações dos Recursos Próprios em Saúde": tables A
// (revenue base) and B (15 % minimum) as sub-reports, C (application) as the main body.
#include "db/mem_table.h"
#include "janelas/uDm_Quadro.h"

namespace janelas {

class TdmQuadro5 : public TdmQuadro {
public:
    db::MemTable cdsQ5A{"cdsQ5A"};
    db::MemTable cdsQ5B{"cdsQ5B"};
    db::MemTable cdsQ5C{"cdsQ5C"};

    int quadro() const override { return 5; }
    reports::Tabelas tabelas() override { return {{"Q5A", &cdsQ5A}, {"Q5B", &cdsQ5B}, {"Q5C", &cdsQ5C}}; }

protected:
    bool calcula(const statements::Periodo& periodo) override {
        return statements::calculaQuadro5(*this, cdsQ5A, cdsQ5B, cdsQ5C, periodo);
    }
};

}  // namespace janelas
