// Wait window lifetime, message interception and the help file.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "controls/UAguardeVista.h"
#include "controls/ajuda.h"
#include "controls/mensagem.h"

using namespace controls;

// The busy cursor is set while a wait window exists and cleared when the window is destroyed, even
// when its scope ends through an exception.
TEST(Aguarde, CursorOcupadoSoEnquantoAJanelaExiste) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        // cria returns an owning handle; leaving the try block through the throw destroys it,
        // which closes the window and restores the cursor.
        auto aguarde = TfrmAguardeVista::cria(QStringLiteral("Receitas de impostos"));
        EXPECT_TRUE(aguarde->isVisible());
        EXPECT_EQ(TfrmAguardeVista::atual(), aguarde.get());
        EXPECT_EQ(aguarde->Lmens1->text(), QStringLiteral("Receitas de impostos"));
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(aguarde->size(), QSize(400, 100));
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(TfrmAguardeVista::atual(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The work runs on another thread; its exception reaches the caller, and the window is gone after.
TEST(Aguarde, TrabalhoForaDaLinhaDaJanelaEErroDeVoltaAoChamador) {
    std::thread::id linha;
    bool visivel = false;
    // executaComAguarde returns true when the work finishes, and the recorded thread id shows the
    // work ran off the calling thread.
    EXPECT_TRUE(executaComAguarde([&] { linha = std::this_thread::get_id(); }));
    EXPECT_NE(linha, std::this_thread::get_id());
    // The work's exception is rethrown to the caller, and by then the wait window and the busy
    // cursor are gone.
    EXPECT_THROW(executaComAguarde([&] {
                     visivel = true;
                     throw std::runtime_error("base fora do ar");
                 }),
                 std::runtime_error);
    EXPECT_TRUE(visivel);
    EXPECT_EQ(TfrmAguardeVista::atual(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "Cancelar" calls the caller's cancellation at once; what the work produces afterwards (here the
// error of a stopped statement) is dropped, and the call says it was cancelled.
TEST(Aguarde, CancelarChamaOCancelamentoEDescartaOResultado) {
    // The promise lets the cancellation callback release the blocked work, so the work can end
    // only after Cancelar is pressed.
    std::promise<void> parar;
    auto parado = parar.get_future();
    int chamadas = 0;
    // A zero-delay timer fires once the event loop inside executaComAguarde is running, while the
    // wait window is open and modal.
    QTimer::singleShot(0, [] {
        TfrmAguardeVista* w = TfrmAguardeVista::atual();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->btnCancelar->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        w->btnCancelar->click();
        // After the first click the label reads "Cancelando..."; a second click must not call the
        // cancellation again, which chamadas == 1 confirms.
        EXPECT_EQ(w->Lmens1->text(), QStringLiteral("Cancelando..."));
        w->btnCancelar->click();  // once only
    });
    // The second argument is left empty; the third is the cancellation callback.
    const bool feito = executaComAguarde(
        [&] {
            parado.wait();
            // This error, thrown after the cancellation, is dropped: feito is false and nothing
            // reaches the caller.
            throw std::runtime_error("operação cancelada");
        },
        {},
        [&] {
            ++chamadas;
            parar.set_value();
        });
    EXPECT_FALSE(feito);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(TfrmAguardeVista::atual(), nullptr);
}

TEST(Mensagens, InterceptadorRecebeTextoTituloEIcone) {
    std::vector<Mensagem> vistas;
    auto anterior = defineInterceptadorMensagem([&](const Mensagem& m) { vistas.push_back(m); });
    // With a null owner the message gets the title "Atenção" and the information icon;
    // quebrasDeLinha turns the lone '\r' into '\n'.
    mostraMensagem(nullptr, QStringLiteral("linha 1\rlinha 2"));
    defineInterceptadorMensagem(anterior);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(vistas[0].icone, Icone::Informacao);
    EXPECT_EQ(quebrasDeLinha(vistas[0].texto), QStringLiteral("linha 1\nlinha 2"));
    // A "\r\n" pair collapses to a single "\n".
    EXPECT_EQ(quebrasDeLinha(QStringLiteral("a \r\nb")), QStringLiteral("a \nb"));
}

// ChamaAjuda looks for VELT_HELP_ENSINO.chm in the given folder: when it is missing, it warns with
// no owner; when it is present, it opens the file through the address interceptor.
TEST(Ajuda, ArquivoAusenteAvisaEPresenteAbreNoVisualizador) {
    QTemporaryDir pasta;
    std::vector<Mensagem> vistas;
    std::vector<QUrl> abertos;
    // Both interceptors capture output instead of showing a dialog or launching a viewer, and the
    // previous ones are restored at the end.
    auto m0 = defineInterceptadorMensagem([&](const Mensagem& m) { vistas.push_back(m); });
    auto e0 = defineInterceptadorEndereco([&](const QUrl& u) { abertos.push_back(u); });

    ChamaAjuda(QStringLiteral("::/IDH_Topic10.htm"), pasta.path());
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].titulo, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(vistas[0].icone, Icone::Aviso);
    EXPECT_EQ(vistas[0].dono, nullptr);
    EXPECT_EQ(vistas[0].texto, QStringLiteral("O Arquivo de Ajuda do Módulo Ensino (VELT_HELP_ENSINO.chm), \r\nNão foi "
                                              "Encontrado, uma Atualização do Item \"Arquivo de Ajuda do Módulo Ensino\"."));
    EXPECT_TRUE(abertos.empty());

    QFile f(QDir(pasta.path()).filePath(QStringLiteral("VELT_HELP_ENSINO.chm")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Once an empty file exists, no new message is raised and exactly one address is opened: the
    // file's local path.
    ChamaAjuda(QStringLiteral("::/IDH_Topic10.htm"), pasta.path());
    EXPECT_EQ(vistas.size(), 1u);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].toLocalFile(), f.fileName());

    defineInterceptadorMensagem(m0);
    defineInterceptadorEndereco(e0);
}
