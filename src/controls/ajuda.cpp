/*
 * Looks for the help file in the given folder or the program's folder, and warns through the
 * message helper when it is absent. Otherwise it hands the file's URL to abreEndereco, which opens
 * it or reports the failure.
 */
#include "controls/ajuda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "controls/mensagem.h"

namespace controls {

void ChamaAjuda(const QString& topico, const QString& pasta) {
    Q_UNUSED(topico);
    const QString dir = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
    const QString arquivo = QDir(dir).filePath(QString::fromLatin1(kArquivoAjuda));
    if (!QFileInfo::exists(arquivo)) {
        mostraMensagemSemDono(
                       QStringLiteral("O Arquivo de Ajuda do Módulo Ensino (VELT_HELP_ENSINO.chm), \r\nNão foi "
                                      "Encontrado, uma Atualização do Item \"Arquivo de Ajuda do Módulo Ensino\"."),
                       QStringLiteral("Arquivo de Ajuda"), Icone::Aviso);
        return;
    }
    abreEndereco(QUrl::fromLocalFile(arquivo));
}

}  // namespace controls
