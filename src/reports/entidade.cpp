// The entity block's data from the connection module, and the frame's run-time texts.
#include <QByteArray>

#include "data/base_dados.h"
#include "reports/quadros_relatorio.h"
#include "reports/relatorio_quadro.h"
#include "statements/quadros.h"

namespace reports {

QImage logoDeBytes(const std::string& bytes) {
    QImage img;
    // Empty bytes skip loading and give a null image.
    if (!bytes.empty()) img.loadFromData(QByteArray(bytes.data(), qsizetype(bytes.size())));
    return img;  // null when the bytes are not a picture Qt can read
}

Entidade entidadeAtual() {
    data::Tdm& dm = data::Tdm::current();
    Entidade e;
    // Each client field is trimmed of surrounding spaces.
    auto campo = [&](const char* nome) { return QString::fromStdString(dm.cliente(nome)).trimmed(); };
    e.nome = campo("CLNT1");
    e.endereco = campo("ENDERE");
    e.cgc = campo("CGC");
    e.exercicio = campo("MEXER");
    // abreLogo runs before cdsLogo is read. Only the first row's LOGO is used, whether it is
    // stored as a blob or as text bytes.
    dm.abreLogo();
    if (!dm.cdsLogo.isEmpty() && dm.cdsLogo.hasFields()) {
        const db::Value& v = dm.cdsLogo.at(0, "LOGO");
        if (v.kind() == db::Value::Kind::Blob) e.logo = logoDeBytes(v.asBlob().bytes);
        else if (v.isText()) e.logo = logoDeBytes(v.asString());
    }
    return e;
}

QString textoPeriodo(const QString& dataIniText, const QString& dataFimText) {
    return "Período: " + dataIniText + "  até  " + dataFimText;
}

// Any index other than 0 means thousands.
QString textoUnidade(int grUnidIndex) { return grUnidIndex != 0 ? "R$ 1000" : "R$ 1"; }

// A frame is valid only when it has a registered report.
bool quadroValido(int quadro) { return relatorioDoQuadro(quadro) != nullptr; }

std::vector<std::string> nomesTabelas(int quadro) {
    // Invalid frames give no tables without consulting the statement definitions.
    return quadroValido(quadro) ? statements::definicaoQuadro(quadro).tabelas : std::vector<std::string>{};
}

}  // namespace reports
