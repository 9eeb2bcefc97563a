#pragma once
// A Firebird server of the test's own, for tests that stop, pause or relaunch a server: the shared one
// (SAUDE_FB_SERVER_PORT) stays untouched for the tests that run beside them. Each test takes its own
// slot, a port SAUDE_FB_OWN_PORT + slot, so two such tests never meet either. Paused servers are
// resumed and every server stopped when the fixture goes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class ServidorProprio {
public:
    // Empty prefixo() when no port range was given (the test then skips).
    explicit ServidorProprio(int slot) {
        const char* base = std::getenv("SAUDE_FB_OWN_PORT");
        if (!base || !*base) return;
        porta_ = std::atoi(base) + slot;
        char modelo[] = "/tmp/saude-srv-XXXXXX";
        pasta_ = ::mkdtemp(modelo);
        if (executa("start " + pasta_ + "/srv " + std::to_string(porta_)) != 0) {
            ADD_FAILURE() << "servidor próprio não iniciou na porta " << porta_;
            porta_ = 0;
        }
    }
    ~ServidorProprio() {
        if (pasta_.empty()) return;
        retoma();
        executa("stop " + pasta_ + "/srv");
        std::error_code ec;
        std::filesystem::remove_all(pasta_, ec);
    }
    bool ativo() const { return porta_ != 0; }
    std::string prefixo() const { return "localhost/" + std::to_string(porta_) + ":"; }
    int porta() const { return porta_; }
    // A folder the server can reach, for database files.
    std::string pasta() const { return pasta_; }

    void pausa() { sinal(SIGSTOP), pausado_ = true; }
    void retoma() {
        if (pausado_) sinal(SIGCONT);
        pausado_ = false;
    }
    void para() { executa("stop " + pasta_ + "/srv"); }
    void relanca() { ASSERT_EQ(executa("relaunch " + pasta_ + "/srv"), 0); }

private:
    static int executa(const std::string& args) {
        const std::string cmd = std::string(SAUDE_SOURCE_DIR) + "/tests/server/firebird-server.sh " + args;
        return std::system(cmd.c_str());
    }
    void sinal(int s) {
        std::ifstream in(pasta_ + "/srv/server.pid");
        pid_t pid = 0;
        if (in >> pid && pid > 0) ::kill(pid, s);
    }
    std::string pasta_;
    int porta_ = 0;
    bool pausado_ = false;
};

#define SERVIDOR_PROPRIO_OU_PULA(s)                                                              \
    if (!(s).ativo()) GTEST_SKIP() << "sem portas para um servidor próprio (use ./test.sh)"
