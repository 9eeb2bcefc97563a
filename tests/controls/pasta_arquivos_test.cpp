// Where save dialogs start: the user's documents folder (XDG), then the last folder saved into.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "controls/pasta_arquivos.h"

TEST(PastaArquivos, DocumentosDoUsuarioDepoisAUltimaUsada) {
    QTemporaryDir config, documentos, outra;
    QFile dirs(QDir(config.path()).filePath(QStringLiteral("user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documentos.path().toUtf8() + "\"\n");
    dirs.close();
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    EXPECT_EQ(controls::pastaParaSalvar(), documentos.path());
    EXPECT_EQ(controls::caminhoParaSalvar(QStringLiteral("Report.pdf")), QDir(documentos.path()).filePath("Report.pdf"));
    controls::lembraPastaDe(QDir(outra.path()).filePath(QStringLiteral("q1.pdf")));
    EXPECT_EQ(controls::pastaParaSalvar(), outra.path());
    // A remembered folder that is gone sends the dialog back to the documents folder.
    outra.remove();
    EXPECT_EQ(controls::pastaParaSalvar(), documentos.path());

    if (antes.isNull()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", antes);
}
