// Qt's own texts in Brazilian Portuguese: which locales take them, and the standard buttons and
// file dialog translated once they are installed.
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include "ambiente.h"
#include "app/traducao_qt.h"

// Portuguese from either country and the C locale all map to the pt_BR texts. English and German
// map to an empty name, which means no Qt translation is chosen.
TEST(TextosQt, IdiomaPorLocalDoSistema) {
    const struct {
        QLocale local;
        const char* idioma;
    } casos[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "pt_BR"},
        {QLocale(QLocale::Portuguese, QLocale::Portugal), "pt_BR"},
        {QLocale::c(), "pt_BR"},  // LANG unset, C or POSIX
        {QLocale(QLocale::English, QLocale::UnitedStates), ""},
        {QLocale(QLocale::German, QLocale::Germany), ""},
    };
    // The locale name is printed with a failure so it shows which case broke.
    for (const auto& c : casos) EXPECT_EQ(app::idiomaDosTextosQt(c.local), QString::fromLatin1(c.idioma)) << c.local.name().toStdString();
}

// English gets no translation, and a folder that does not exist makes installation fail. Only
// after these is the real installation from the default place required.
TEST(TextosQt, BotoesEDialogosEmPortugues) {
    EXPECT_FALSE(app::instalaTextosQt(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(app::instalaTextosQt(QLocale::c(), QStringLiteral("/pasta/que/nao/existe")));
    ASSERT_TRUE(app::instalaTextosQt(QLocale::c())) << "falta o pacote qt6-translations-l10n";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Salvar"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    // Translators that are children of the application are removed and deleted, so later tests in
    // the process see Qt's untranslated texts.
    for (auto* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
