// The account consultation against real-sized journals: its time as seconds and as multiples of
// one full scan of the journal measured in the same process, the rows it lists and the peak memory.
//
//   consulta_bench BASE.FDB [BASE.FDB ...]
//
// Build the journals once and reuse them: `saude-quadros demo --criar DIR --lancamentos N` for the
// demo, `base_baguncada ARQUIVO.FDB --lancamentos N` for an untidy one. Each database is measured
// in a child process of its own, so its peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "consult/consulta_dados.h"
#include "consult/consulta_sql.h"
#include "db/connection.h"

namespace {

using Relogio = std::chrono::steady_clock;

double segundos(Relogio::time_point desde) {
    return std::chrono::duration<double>(Relogio::now() - desde).count();
}

// Processor time of the whole process, the embedded engine's threads included: on a loaded
// machine it moves less than the wall clock.
double cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

long picoMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

struct Tempo {
    double relogio = 1e9, processador = 1e9;
    void melhor(const Tempo& t) {
        relogio = std::min(relogio, t.relogio);
        processador = std::min(processador, t.processador);
    }
};

template <class F>
Tempo mede(F&& f) {
    const auto t0 = Relogio::now();
    const double c0 = cpu();
    f();
    return {segundos(t0), cpu() - c0};
}

Tempo varredura(db::Connection& c) {
    return mede([&] { c.queryAll("SELECT SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE"); });
}

struct Caso {
    const char* nome;
    consult::Filtros filtros;
};

std::vector<Caso> casos() {
    std::vector<Caso> v(4);
    v[0].nome = "sem filtros";
    v[1].nome = "conta 5";
    v[1].filtros.conta = "5";
    v[2].nome = "função 10";
    v[2].filtros.funcao = "10";
    v[3].nome = "categoria 3%, subfunção 301-305";
    v[3].filtros.catec = "3%";
    v[3].filtros.sub1 = "301";
    v[3].filtros.sub2 = "305";
    return v;
}

int medeBase(const std::string& arquivo) {
    db::Connection c;
    db::ConnectOptions o;
    o.database = arquivo;
    c.open(o);
    const long entradas = c.queryAll("SELECT COUNT(*) FROM CONDIA_TCE").at(0).at(0).asInt();
    varredura(c);  // warm the cache
    Tempo uma;
    for (int i = 0; i < 3; ++i) uma.melhor(varredura(c));
    std::printf("%s: %ld lançamentos, uma varredura %.3f s (processador %.3f s)\n", arquivo.c_str(), entradas,
                uma.relogio, uma.processador);
    for (const Caso& k : casos()) {
        const consult::Montagem m = consult::montaConsulta(k.filtros);
        Tempo melhor;
        size_t linhas = 0;
        for (int i = 0; i < 2; ++i) melhor.melhor(mede([&] { linhas = consult::executaConsulta(c, *m.consulta).linhas.size(); }));
        std::printf("  %-34s %7.2f s  %5.1f varreduras (processador %5.1f)  %8zu linhas\n", k.nome, melhor.relogio,
                    melhor.relogio / uma.relogio, melhor.processador / uma.processador, linhas);
        std::fflush(stdout);
    }
    c.close();
    std::printf("  pico de memória %ld MB\n", picoMb());
    std::fflush(stdout);  // the child leaves through _exit, which does not flush
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "uso: consulta_bench BASE.FDB [BASE.FDB ...]\n";
        return 2;
    }
    int falhas = 0;
    for (int i = 1; i < argc; ++i) {
        std::fflush(stdout);
        const pid_t filho = fork();
        if (filho == 0) {
            try {
                _exit(medeBase(argv[i]));
            } catch (const std::exception& e) {
                std::cerr << argv[i] << ": " << e.what() << "\n";
                _exit(1);
            }
        }
        int estado = 0;
        waitpid(filho, &estado, 0);
        falhas += !(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    return falhas ? 1 : 0;
}
