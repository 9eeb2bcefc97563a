#include "janelas/uDm_Quadro2.h"

#include "data/base_dados.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace reports;

// The Quadro 2 option read by the window ("O" when none) goes to the computation as its type.
bool TdmQuadro2::calcula(const statements::Periodo& periodo) {
    const std::string tipo = data::OpcaoQuadro2.empty() ? "O" : data::OpcaoQuadro2;
    return statements::calculaQuadro2(*this, cdsQ2, periodo, tipo);
}

}  // namespace janelas
