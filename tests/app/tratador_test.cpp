// The one exception handler: errors escaping event handlers are shown by the error rules, a lost
// connection is reopened, and an invalid memory access ends the program with a short message.
#include <QPushButton>
#include <QTest>
#include <csignal>

#include <gtest/gtest.h>

#include "ambiente.h"
#include "app/Aplicacao.h"
#include "app/uAppException.h"
#include "data/base_dados.h"
#include "db/error.h"

namespace {

// A button whose click raises the given error.
void clicaLancando(std::function<void()> lanca) {
    // The button and `lanca` both outlive the click. QTest delivers the click synchronously, so
    // the exception thrown in the slot has been dealt with when this returns.
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, [&] { lanca(); });
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
}

}  // namespace

// Each kind of error gets its own message. A conversion error shows the data-entry text followed
// by the original error. An unknown object gets the title ERRO DE ESTRUTURA and names the table
// taken from the error's second line. A dataset error uses the warning icon. Any other exception
// gets the generic text.
TEST(Tratador, ErrosQueEscapamSaoMostradosPelasRegras) {
    app::TfrmAppException tratador;
    teste::Mensagens msgs;
    clicaLancando([] { throw db::ConversionError("'20X9' is not a valid integer value"); });
    clicaLancando([] { throw db::DatabaseError("Table unknown\nTB_X\nAt line 1, column 15", db::ErrorCategory::UnknownObject); });
    clicaLancando([] { throw db::DatasetError("Key violation"); });
    clicaLancando([] { throw std::runtime_error("falha qualquer"); });
    ASSERT_EQ(msgs.vistas.size(), 4u);
    // The "\r" inside the expected text belongs to the message as shown.
    EXPECT_EQ(msgs.vistas[0].texto, QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                                                   "faixa permitida! O seguinte Erro Ocorreu:'20X9' is not a valid integer value"));
    EXPECT_EQ(msgs.vistas[1].titulo, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_TRUE(msgs.vistas[1].texto.startsWith(QStringLiteral("A Tabela \"TB_X\" não foi encontrada")));
    EXPECT_EQ(msgs.vistas[2].icone, controls::Icone::Aviso);
    EXPECT_EQ(msgs.vistas[3].texto, QStringLiteral("O seguinte erro ocorreu...\rErro:falha qualquer"));
}

// The connection is closed first, so the final query can only succeed if the handler reopened it
// after the lost-connection error.
TEST(Tratador, ConexaoPerdidaReabreAConexao) {
    data::Tdm dm(teste::arquivoIni().toStdString());
    app::TfrmAppException tratador;
    teste::Mensagens msgs;
    dm.Conexao.close();
    clicaLancando([] { throw db::DatabaseError("Unable to complete network request to host \"x\"", db::ErrorCategory::ConnectionLost); });
    ASSERT_EQ(msgs.vistas.size(), 1u);
    EXPECT_TRUE(msgs.ultima().startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
    EXPECT_TRUE(dm.Conexao.isOpen());
    EXPECT_EQ(dm.Conexao.queryAll("SELECT COUNT(*) FROM CADCLI").size(), 1u);
}

// The handler is registered while the object exists and unregistered when it is destroyed. With
// none registered, the click's exception must not end the test process.
TEST(Tratador, SemTratadorOProgramaSegue) {
    {
        app::TfrmAppException tratador;
        EXPECT_TRUE(app::Aplicacao::temTratador());
    }
    EXPECT_FALSE(app::Aplicacao::temTratador());
    clicaLancando([] { throw std::runtime_error("sem tratador"); });  // written to standard error
}

// Raising SIGSEGV directly runs the handler that was installed. The child must exit with status
// 128 plus the signal number and print the short message on standard error.
TEST(TratadorDeathTest, AcessoInvalidoEncerraComMensagemCurta) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            app::instalaFimEmFalhaDeMemoria();
            std::raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(128 + SIGSEGV), "Erro de violação de compartilhamento de Memória");
}
