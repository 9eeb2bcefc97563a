#pragma once
// Qt's own texts (standard buttons, file and print dialogs) in Brazilian Portuguese, from the
// translations the system installs with Qt (Debian: qt6-translations-l10n).
#include <QLocale>
#include <QString>

namespace app {

// The Qt translation the program loads for the system's locale: "pt_BR" for Portuguese and for a
// system without a language of its own (C/POSIX); empty for any other language.
QString idiomaDosTextosQt(const QLocale& sistema);

// Installs the translation idiomaDosTextosQt chooses, read from pasta (Qt's translations folder by
// default). False when none applies or its file is missing: Qt's texts then stay in English.
bool instalaTextosQt(const QLocale& sistema, const QString& pasta = {});

}  // namespace app
