#include "janelas/uDm_Quadro3.h"

namespace reports {

bool TdmQuadro3::calcula(const statements::Periodo& periodo) { return statements::calculaQuadro3(*this, cdsQ3, periodo); }

}  // namespace reports
