#pragma once
// The program's version as the caption and status bar show it: four numbers joined by ".".
#include <QString>

namespace app {

// The version of this build (SAUDE_VERSAO), always four parts ("1.0.0" -> "1.0.0.0").
QString VersaoExe();

// A version text completed to four numeric parts; what is not a number reads as 0.
QString versaoQuatroPartes(const QString& texto);

}  // namespace app
