// Quadros against the demo database: each Quadro's time on the literal queries and on the one-pass
// source, as seconds and as multiples of one full scan of the journal, with peak memory, and a
// check that both give the same tables.
//
//   quadros_bench [--pasta DIR] [--lancamentos N[,N...]] [--quadros 1,2,3,5] [--sem-indices]
//   (defaults: /tmp/quadros_bench, 100000,1000000, every Quadro)
//
// The demo tables have no keys. Without an index on the record keys the literal Quadro 3 joins
// every journal row with every appropriation and commitment (minutes at 100,000 entries), so the
// bench indexes DESDIS.FICHA and DESPES.PKEMP, as an accounting database keyed on them would be,
// unless --sem-indices. The journal (CONDIA_TCE) is never indexed. The one-pass source uses none.
//
// Demo databases are built once under DIR/<N> and reused. Each path runs in a child process of
// its own, so its peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/base_dados.h"
#include "demo/base_demo.h"
#include "statements/calculo_quadros.h"
#include "statements/criterios_q3.h"
#include "statements/diario_agregado.h"
#include "statements/fonte_agrupada.h"
#include "statements/fonte_uma_passagem.h"

namespace {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

std::vector<int> kQuadros = {1, 2, 3, 5};
bool comIndices = true;
constexpr int kAno = 2019;

double segundos(Relogio::time_point desde) {
    return std::chrono::duration<double>(Relogio::now() - desde).count();
}

double cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::string celula(const db::Value& v) {
    if (v.isNull()) return "NULL";
    if (const auto* d = std::get_if<double>(&v.storage())) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return buf;
    }
    return v.asString();
}

void gravaTabelas(std::ostream& out, int quadro, statements::TabelasQuadro& t) {
    for (const std::string& nome : t.nomes()) {
        const db::MemTable& m = t.tabela(nome);
        out << "Quadro " << quadro << " " << nome << "\n";
        for (size_t r = 0; r < m.size(); ++r) {
            for (size_t c = 0; c < m.fields().size(); ++c) out << (c ? "|" : "") << celula(m.at(r, int(c)));
            out << "\n";
        }
    }
}

struct Medida {
    double varredura = 0;
    double quadro[4] = {-1, -1, -1, -1};
    double varreduraCpu = 0;
    double quadroCpu[4] = {-1, -1, -1, -1};
    long picoKb = 0;
    int respondidas = 0, repassadas = 0;
    double leitura = 0, verificacaoQ3 = 0;  // parts: the one journal read; Quadro 3's code check
};

double varre(data::Tdm& dm, double* tempoCpu = nullptr) {
    db::MemTable t("soma");
    const auto t0 = Relogio::now();
    const double c0 = cpu();
    dm.abre(t, "SELECT SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE");
    if (tempoCpu) *tempoCpu = cpu() - c0;
    return segundos(t0);
}

// In the child: every Quadro on one path; the tables go to `saida`.
Medida mede(const std::string& ini, bool rapido, const std::string& saida) {
    Medida m;
    data::Tdm dm(ini);
    statements::defineExercicio(dm.cliente("MEXER"));
    if (comIndices) {
        const auto existentes = dm.Conexao.queryAll(
            "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ('BENCH_DESDIS_FICHA', 'BENCH_DESPES_PKEMP')");
        if (existentes.at(0).at(0).asInt() == 0) {
            dm.Conexao.execute("CREATE INDEX BENCH_DESDIS_FICHA ON DESDIS (FICHA)");
            dm.Conexao.execute("CREATE INDEX BENCH_DESPES_PKEMP ON DESPES (PKEMP)");
        }
    }
    varre(dm);  // warm the cache
    m.varredura = 1e9;
    for (int i = 0; i < 3; ++i) {
        double c = 0;
        const double s = varre(dm, &c);
        if (s < m.varredura) m.varredura = s, m.varreduraCpu = c;
    }

    {
        auto t0 = Relogio::now();
        statements::DiarioAgregado d(dm.Conexao, "'31.12.2019'");
        m.leitura = segundos(t0);
        db::MemTable c("c");
        t0 = Relogio::now();
        dm.abre(c, statements::consultaCodigosNaoNumericosQ3());
        m.verificacaoQ3 = segundos(t0);
    }
    statements::defineConsultaLiteral(true);  // the bench installs the source itself, to count
    statements::Periodo p;
    p.ini = {kAno, 1, 1};
    p.fim = {kAno, 12, 31};
    std::ofstream out(saida);
    for (size_t i = 0; i < kQuadros.size(); ++i) {
        statements::TabelasQuadro t(kQuadros[i]);
        statements::Mensagens canal;
        statements::FonteSql literal;
        statements::FonteUmaPassagem umaPassagem(literal);
        statements::FonteAtiva ativa(rapido ? static_cast<statements::FonteAgrupada&>(umaPassagem) : literal);
        const auto t0 = Relogio::now();
        const double c0 = cpu();
        if (!t.calcula(canal, p, "O")) throw std::runtime_error("período recusado: " + canal.MsgErro);
        m.quadro[i] = segundos(t0);
        m.quadroCpu[i] = cpu() - c0;
        m.respondidas += umaPassagem.respondidas();
        m.repassadas += umaPassagem.repassadas();
        gravaTabelas(out, kQuadros[i], t);
    }
    m.picoKb = picoKb();
    return m;
}

// Runs f in a child process and returns what it wrote to the pipe.
template <class F>
std::string emFilho(F f) {
    int fd[2];
    if (pipe(fd) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        std::string r;
        int status = 0;
        try {
            r = f();
        } catch (const std::exception& e) {
            r = std::string("ERRO ") + e.what();
            status = 1;
        }
        if (write(fd[1], r.data(), r.size()) < 0) status = 1;
        close(fd[1]);
        _exit(status);
    }
    close(fd[1]);
    std::string r;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd[0], buf, sizeof buf)) > 0) r.append(buf, size_t(n));
    close(fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (r.starts_with("ERRO ")) throw std::runtime_error(r);
    return r;
}

std::string serializa(const Medida& m) {
    std::ostringstream s;
    s.precision(17);
    s << m.varredura << " " << m.varreduraCpu;
    for (double q : m.quadro) s << " " << q;
    for (double q : m.quadroCpu) s << " " << q;
    s << " " << m.picoKb << " " << m.respondidas << " " << m.repassadas << " " << m.leitura << " " << m.verificacaoQ3;
    return s.str();
}

Medida le(const std::string& s) {
    Medida m;
    std::istringstream in(s);
    in >> m.varredura >> m.varreduraCpu;
    for (double& q : m.quadro) in >> q;
    for (double& q : m.quadroCpu) in >> q;
    in >> m.picoKb >> m.respondidas >> m.repassadas >> m.leitura >> m.verificacaoQ3;
    return m;
}

std::string conteudo(const std::string& arquivo) {
    std::ifstream in(arquivo);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string pasta = "/tmp/quadros_bench";
    std::vector<long> tamanhos = {100000, 1000000};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sem-indices") {
            comIndices = false;
            continue;
        }
        if (i + 1 >= argc) break;
        ++i;
        if (a == "--pasta") {
            pasta = argv[i];
        } else if (a == "--quadros") {
            kQuadros.clear();
            std::stringstream s(argv[i]);
            for (std::string n; std::getline(s, n, ',');) kQuadros.push_back(std::stoi(n));
        } else if (a == "--lancamentos") {
            tamanhos.clear();
            std::stringstream s(argv[i]);
            for (std::string n; std::getline(s, n, ',');) tamanhos.push_back(std::stol(n));
        }
    }
    try {
        for (long n : tamanhos) {
            const std::string dir = pasta + "/" + std::to_string(n);
            const std::string ini = dir + "/VELT.INI";
            if (!fs::exists(demo::arquivoBaseDemo(dir, kAno))) {
                std::cout << "Criando a base de demonstração com " << n << " lançamentos...\n" << std::flush;
                emFilho([&] {
                    demo::criaBaseDemo({dir, kAno, n});
                    return std::string();
                });
            }
            const Medida lit = le(emFilho([&] { return serializa(mede(ini, false, dir + "/literal.txt")); }));
            const Medida rap = le(emFilho([&] { return serializa(mede(ini, true, dir + "/rapido.txt")); }));
            const bool iguais = conteudo(dir + "/literal.txt") == conteudo(dir + "/rapido.txt");

            std::printf("\n%ld lançamentos: varredura completa %.3f s (CPU %.3f s) literal / %.3f s (CPU %.3f s) uma passagem\n",
                        n, lit.varredura, lit.varreduraCpu, rap.varredura, rap.varreduraCpu);
            std::printf("  %-7s %10s %8s %10s | %10s %8s %10s\n", "Quadro", "literal s", "CPU s", "varreduras",
                        "1 pass. s", "CPU s", "varreduras");
            for (size_t i = 0; i < kQuadros.size(); ++i)
                std::printf("  %-7d %10.3f %8.3f %10.1f | %10.3f %8.3f %10.1f\n", kQuadros[i], lit.quadro[i],
                            lit.quadroCpu[i], lit.quadro[i] / lit.varredura, rap.quadro[i], rap.quadroCpu[i],
                            rap.quadro[i] / rap.varredura);
            std::printf("  (varreduras: tempo do Quadro / tempo de uma varredura completa, no mesmo processo)\n");
            std::printf("  partes: leitura única do diário %.3f s (%.1f varreduras); verificação de códigos do Quadro 3 %.3f s (%.1f varreduras)\n",
                        rap.leitura, rap.leitura / rap.varredura, rap.verificacaoQ3, rap.verificacaoQ3 / rap.varredura);
            std::printf("  pico de memória: literal %.1f MB, uma passagem %.1f MB\n", lit.picoKb / 1024.0,
                        rap.picoKb / 1024.0);
            std::printf("  consultas respondidas em uma passagem: %d; repassadas às consultas literais: %d\n",
                        rap.respondidas, rap.repassadas);
            std::printf("  tabelas idênticas: %s\n", iguais ? "sim" : "NÃO");
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
