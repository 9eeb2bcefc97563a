// Widget tests of the desktop program: one application object (the program's own, so escaped
// exceptions reach its handler) and one demo installation for the whole run.
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ambiente.h"
#include "app/Aplicacao.h"
#include "data/base_dados.h"
#include "demo/base_demo.h"

namespace teste {

namespace {
// Owned here for the whole run: AmbienteDemo::SetUp creates it and TearDown deletes it, so
// pastaDemo only works between those two calls.
QTemporaryDir* g_pasta = nullptr;
QString g_ini;
QString g_entidade;
}  // namespace

// These three accessors return what AmbienteDemo::SetUp stored; before it runs, the folder pointer
// is null and both strings are empty.
QString pastaDemo() { return g_pasta->path(); }
QString arquivoIni() { return g_ini; }
QString nomeEntidade() { return g_entidade; }

// While this object lives, every message the program would show is appended to vistas instead; the
// destructor sets an empty interceptor again.
Mensagens::Mensagens() {
    controls::defineInterceptadorMensagem([this](const controls::Mensagem& m) { vistas.push_back(m); });
}
Mensagens::~Mensagens() { controls::defineInterceptadorMensagem({}); }

// Polls the condition, pumping events for at most 20 ms between checks; returns true as soon as it
// holds and false once more than 15 seconds have passed.
bool espera(const std::function<bool()>& condicao) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > 15000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class AmbienteDemo : public ::testing::Environment {
public:
    void SetUp() override {
        g_pasta = new QTemporaryDir;
        demo::OpcoesDemo o;
        o.pasta = g_pasta->path().toStdString();
        o.ano = kAno;
        o.lancamentos = 3000;
        const demo::ResultadoDemo r = demo::criaBaseDemo(o);
        g_ini = QString::fromStdString(r.arquivoIni);
        data::Tdm dm(r.arquivoIni);
        // The demo daily ledger is cut after 30 September of the demo year, so every test sees the
        // same last date in it.
        dm.qrAtualizaExecuta("DELETE FROM CONDIA_TCE WHERE DATAE > ?", {db::Value(db::Date{kAno, 9, 30})});
        g_entidade = QString::fromStdString(dm.cliente("CLNT1"));
    }
    void TearDown() override {
        delete g_pasta;
        g_pasta = nullptr;
    }
};

}  // namespace teste

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when the caller has not chosen one, so the tests
    // also run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The single application object of the run, built before Google Test starts and before the
    // demo environment is set up.
    app::Aplicacao aplicacao(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new teste::AmbienteDemo);
    return RUN_ALL_TESTS();
}
