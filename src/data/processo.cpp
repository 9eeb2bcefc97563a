#include "data/processo.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <vector>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace data {

namespace {

std::atomic<bool> g_saidaFechada{false};
std::atomic<int> g_sinal{0};
int g_pipe[2] = {-1, -1};
int g_prazo = 4;

// Never destroyed: the helper thread may still use them while the process runs its exit handlers.
struct Estado {
    std::mutex trava;  // guards everything below
    std::set<std::string> temporarios;
    std::map<int, std::function<void(bool)>> cancelamentos;
    int proximoId = 1;
    std::function<void(int)> acao;
};
Estado& g = *new Estado;

void garanteDescritores() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        const int novo = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // open() takes the lowest free number: the closed one, as they are opened in order.
        if (novo >= 0 && novo != fd) {
            ::dup2(novo, fd);
            ::close(novo);
        }
        if (fd == 1) g_saidaFechada = true;
    }
}

void aoSinal(int sinal) {
    const int salvo = errno;
    int nenhum = 0;
    g_sinal.compare_exchange_strong(nenhum, sinal);
    const char c = char(sinal);
    if (g_pipe[1] >= 0) [[maybe_unused]] auto r = ::write(g_pipe[1], &c, 1);
    errno = salvo;
}

void removeTemporarios() {
    for (const std::string& t : g.temporarios) ::unlink(t.c_str());
    g.temporarios.clear();
}

// The helper thread: waits for a signal, starts the orderly end, and ends the process itself when the
// program did not manage within the time allowed.
void vigia() {
    // The signals are for the program's own threads: this one only reads what the handler wrote.
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, s);
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    char c = 0;
    while (::read(g_pipe[0], &c, 1) != 1) {
        if (errno != EINTR) return;
    }
    const int sinal = g_sinal ? int(g_sinal) : int(c);
    // Under the lock: a connection module cannot go away while its cancel runs.
    auto cancela = [](bool derruba) {
        std::lock_guard lock(g.trava);
        for (auto& [id, f] : g.cancelamentos) f(derruba);
    };
    std::function<void(int)> acao;
    {
        std::lock_guard lock(g.trava);
        acao = g.acao;
    }
    cancela(false);
    if (acao) acao(sinal);
    // A server that does not answer the cancel gets its connection dropped halfway through the time.
    std::this_thread::sleep_for(std::chrono::milliseconds(g_prazo * 500));
    cancela(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(g_prazo * 500));
    std::lock_guard lock(g.trava);
    removeTemporarios();
    const std::string msg = mensagemInterrupcao(sinal) + "\n";
    [[maybe_unused]] auto r = ::write(2, msg.data(), msg.size());
    ::_exit(statusDoSinal(sinal));
}

}  // namespace

void preparaProcesso(int prazoSegundos) {
    garanteDescritores();
    std::signal(SIGPIPE, SIG_IGN);
    if (g_pipe[0] >= 0) return;
    g_prazo = prazoSegundos;
    if (::pipe2(g_pipe, O_CLOEXEC) != 0) return;
    std::thread(vigia).detach();
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &sa, nullptr);
}

bool saidaPadraoFechada() { return g_saidaFechada; }

int sinalRecebido() { return g_sinal; }

int statusDoSinal(int sinal) { return 128 + sinal; }

std::string mensagemInterrupcao(int sinal) {
    if (sinal == SIGINT) return "Operação interrompida pelo usuário (Ctrl+C).";
    if (sinal == SIGHUP) return "Operação interrompida: o terminal foi fechado.";
    return "Operação interrompida: o programa recebeu o pedido de término.";
}

void aoReceberSinal(std::function<void(int)> acao) {
    std::lock_guard lock(g.trava);
    g.acao = std::move(acao);
}

int registraCancelamento(std::function<void(bool)> cancela) {
    std::lock_guard lock(g.trava);
    const int id = g.proximoId++;
    g.cancelamentos[id] = std::move(cancela);
    return id;
}

void retiraCancelamento(int id) {
    std::lock_guard lock(g.trava);
    g.cancelamentos.erase(id);
}

void registraTemporario(const std::string& caminho) {
    std::lock_guard lock(g.trava);
    g.temporarios.insert(caminho);
}

void retiraTemporario(const std::string& caminho) {
    std::lock_guard lock(g.trava);
    g.temporarios.erase(caminho);
}

bool semInterrupcao(const std::function<void()>& acao) {
    std::lock_guard lock(g.trava);
    if (g_sinal != 0) return false;
    acao();
    return true;
}

}  // namespace data
