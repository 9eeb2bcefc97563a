#include "janelas/uDm_Quadro.h"

#include "controls/UAguardeVista.h"
#include "reports/visualizador.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace reports;

TdmQuadro::~TdmQuadro() = default;

bool TdmQuadro::imprime(const std::string& dataIniText, const std::string& dataFimText, const db::Date& dataIniDate,
                        const db::Date& dataFimDate) {
    const statements::Periodo periodo{dataIniDate, dataFimDate, grUnidIndex};
    // The computation runs off the user-interface thread under the wait window, which goes away on
    // every way out, errors included. The old report reads the tables being refilled: dropped first.
    relatorio_.reset();
    bool aceito = false;
    const data::OperacaoCancelavel operacao;
    if (!controls::executaComAguarde([&] { aceito = calcula(periodo); }, {}, cancelamento)) {
        LimparMsgs();  // cancelled by the user: nothing to show, nothing to tell
        return false;
    }
    if (!aceito) return false;
    periodo_ = textoPeriodo(QString::fromStdString(dataIniText), QString::fromStdString(dataFimText));
    relatorio_ = montaRelatorio(quadro(), tabelas(), {periodo_, grUnidIndex, versao_}, entidadeAtual());
    mostraRelatorio(*relatorio_);
    return true;
}

}  // namespace janelas
