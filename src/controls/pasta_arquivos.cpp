/*
 * Keeps the last folder the user saved into in a function-local static, held only for this run,
 * and picks a dialog's starting folder from it, else the documents folder, else home.
 */
#include "controls/pasta_arquivos.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace controls {

namespace {
QString& ultimaPasta() {
    static QString p;
    return p;
}
}  // namespace

QString pastaParaSalvar() {
    // Checked on every call, so a remembered folder deleted since then falls back to the documents
    // folder.
    if (!ultimaPasta().isEmpty() && QFileInfo(ultimaPasta()).isDir()) return ultimaPasta();
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir()) return documentos;
    return QDir::homePath();
}

void lembraPastaDe(const QString& arquivo) {
    if (arquivo.isEmpty()) return;
    ultimaPasta() = QFileInfo(arquivo).absolutePath();
}

QString caminhoParaSalvar(const QString& nomeArquivo) { return QDir(pastaParaSalvar()).filePath(nomeArquivo); }

}  // namespace controls
