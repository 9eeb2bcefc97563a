#include "janelas/uDm_Quadro1.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace reports;

// Journal check, RECTAB key refresh, parameters, TEnsinoQ1.GeraQuadro.
bool TdmQuadro1::calcula(const statements::Periodo& periodo) { return statements::calculaQuadro1(*this, cdsQ1, periodo); }

}  // namespace janelas
