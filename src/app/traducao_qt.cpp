/*
 * Chooses a Qt translation from the system locale and installs it into the running application;
 * nothing is installed when no language applies, no application object exists, or the qtbase file
 * fails to load.
 */
#include "app/traducao_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

QString idiomaDosTextosQt(const QLocale& sistema) {
    if (sistema.language() == QLocale::Portuguese || sistema.language() == QLocale::C) return QStringLiteral("pt_BR");
    return {};
}

bool instalaTextosQt(const QLocale& sistema, const QString& pasta) {
    const QString idioma = idiomaDosTextosQt(sistema);
    if (idioma.isEmpty() || !QCoreApplication::instance()) return false;
    const QString onde = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
    // Owned by the application: it lives as long as the texts it translates.
    auto* tradutor = new QTranslator(QCoreApplication::instance());
    if (!tradutor->load(QStringLiteral("qtbase_") + idioma, onde)) {
        // The load failed, so the translator is freed now instead of staying with the application.
        delete tradutor;
        return false;
    }
    QCoreApplication::installTranslator(tradutor);
    return true;
}

}  // namespace app
