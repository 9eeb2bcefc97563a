#include "app/versao.h"

#include <QStringList>

#ifndef SAUDE_VERSAO
#define SAUDE_VERSAO "0.0.0.0"
#endif

namespace app {

QString versaoQuatroPartes(const QString& texto) {
    const QStringList partes = texto.split(QLatin1Char('.'));
    QStringList saida;
    for (int i = 0; i < 4; ++i) saida << QString::number(i < partes.size() ? partes[i].trimmed().toUInt() : 0u);
    return saida.join(QLatin1Char('.'));
}

QString VersaoExe() { return versaoQuatroPartes(QStringLiteral(SAUDE_VERSAO)); }

}  // namespace app
