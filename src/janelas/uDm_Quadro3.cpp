#include "janelas/uDm_Quadro3.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace reports;

bool TdmQuadro3::calcula(const statements::Periodo& periodo) { return statements::calculaQuadro3(*this, cdsQ3, periodo); }

}  // namespace janelas
