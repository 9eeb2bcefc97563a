// The desktop program as a real process (offscreen): a termination signal ends it in order.
#include <gtest/gtest.h>

#include <filesystem>

#include "../server/processo_real.h"

namespace fs = std::filesystem;

namespace {

TEST(Sinais, TerminationSignalsEndTheDesktopProgramInOrder) {
    char modelo[] = "/tmp/saude-sinal-XXXXXX";
    const std::string pasta = ::mkdtemp(modelo);
    {
        Processo demo({SAUDE_QUADROS_BIN, "demo", "--criar", pasta + "/demo"}, pasta);
        ASSERT_EQ(demo.espera(), 0) << demo.erros();
    }
    for (int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sinal);
        Processo p({SAUDE_DESKTOP_BIN, "ok", "x", "USUARIO", "--ini", pasta + "/demo/VELT.INI"}, pasta, false,
                   {"QT_QPA_PLATFORM=offscreen"});
        p.esperaCliente();
        ASSERT_TRUE(p.carregouCliente()) << p.erros();
        ::kill(p.pid, sinal);
        // Its own status, not death by the signal: the windows closed and the modules freed first.
        EXPECT_EQ(p.espera(), 128 + sinal) << p.erros();
    }
    fs::remove_all(pasta);
}

}  // namespace
