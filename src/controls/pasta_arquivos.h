#pragma once
// Where the save and export dialogs start: the last folder the user saved into during this run,
// else the user's documents folder (XDG_DOCUMENTS_DIR), else the home folder.
#include <QString>

namespace controls {

QString pastaParaSalvar();
// The folder of a file just chosen in a save dialog, for the next dialog.
void lembraPastaDe(const QString& arquivo);
// pastaParaSalvar() joined with a file name: the starting point of a save dialog.
QString caminhoParaSalvar(const QString& nomeArquivo);

}  // namespace controls
