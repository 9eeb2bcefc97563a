#pragma once
// Help of the statement windows: the help file lies in the program's folder.
#include <QString>

namespace controls {

inline constexpr const char* kArquivoAjuda = "VELT_HELP_ENSINO.chm";

// Opens the help file with the system's viewer, or warns that it is missing. The topic names a page
// inside the file ("::/IDH_Topic10.htm"); a generic viewer opens the file at its start.
// pasta: the folder to look in, the program's folder when empty.
void ChamaAjuda(const QString& topico, const QString& pasta = {});

}  // namespace controls
