// Quadros on a demo journal and on a messy journal that the bench builds, at the same size: each
// Quadro's time as a multiple of one full scan of the journal measured in the same process, and the
// peak memory of the process that computed them.
//
//   quadros_bench [--pasta DIR] [--lancamentos N] [--quadros 1,2,3,5] [--bases demo,baguncada]
//   (defaults: /work/bench-dbs, 1000000, every Quadro, both bases)
//   quadros_bench --sql N   prints Quadro N's grouped statement (period up to 31/12), to try it in isql
//
// The messy journal has what real databases have: name tables with repeated keys, null amounts,
// codes and dates, codes that are no numbers or differ only by trailing blanks, appropriation and
// commitment keys that rarely repeat (and some records listed twice), amounts on every line.
// Databases are built once under DIR/demo-<N> and DIR/baguncada-<N> and reused. Each base is
// measured in a child process of its own, so the peak memory is that of the computations on it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/base_dados.h"
#include "db/connection.h"
#include "demo/base_demo.h"
#include "demo/schema.h"
#include "statements/calculo_quadros.h"
#include "statements/UClasseEnsinoQuadro1.h"
#include "statements/UClasseEnsinoQuadro2.h"
#include "statements/UClasseEnsinoQuadro3.h"
#include "statements/consulta_familia.h"
#include "statements/criterios_q3.h"
#include "statements/quadros.h"

namespace {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

std::vector<int> kQuadros = {1, 2, 3, 5};
constexpr int kAno = 2019;

double segundos(Relogio::time_point desde) {
    return std::chrono::duration<double>(Relogio::now() - desde).count();
}

long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A small deterministic generator, so the messy base is the same on every machine.
struct Sorteio {
    unsigned long long s = 88172645463325252ULL;
    unsigned long long proximo() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    int ate(int n) { return int(proximo() % unsigned(n)); }
    bool chance(int porCento) { return ate(100) < porCento; }
    template <class T>
    const T& um(const std::vector<T>& v) { return v[size_t(ate(int(v.size())))]; }
};

db::Value texto(const std::string& s) { return db::Value(s); }
db::Value nulo() { return db::Value(); }

// The messy base: the empty schema, name tables with repeated keys, records whose keys rarely
// repeat, and a journal of n entries over every account the statements read, full of edge values.
void criaBaseBaguncada(const std::string& pasta, long n) {
    fs::create_directories(pasta + "/ARQ" + std::to_string(kAno));
    const std::string arquivo = demo::arquivoBaseDemo(pasta, kAno);
    demo::criaBaseVazia(arquivo);
    std::ofstream(pasta + "/VELT.INI") << "[VELT]\nAno=" << kAno << "\nCaminho_Base_Dados=" << fs::absolute(pasta).string()
                                       << "/\nServidor=\nDLL=\n";
    db::Connection c;
    db::ConnectOptions o;
    o.database = arquivo;
    c.open(o);
    Sorteio r;
    db::Transaction t(c);
    t.execute("INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('00.000.000/0001-00', 'MUNICIPIO BAGUNCADO', '2019')");

    const std::vector<std::string> receitas = {
        "11120111", "11120112", "11120113", "11120114", "11130311", "11130341", "11180111", "11180231", "17180121",
        "17180131", "17180611", "17280111", "17280121", "16301001", "17180311", "17280311", "13210011", "17381011",
        "1112011",  "11120111 ", "A1120111", ""};
    auto pr = t.prepare("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES (?, ?, ?)");
    for (int i = 0; i < 3000; ++i) {
        const std::string cod = i < int(receitas.size()) * 2 ? receitas[size_t(i) % receitas.size()]
                                                             : std::to_string(10000000 + r.ate(90000000));
        const std::string pontos = cod.size() >= 8 ? cod.substr(0, 4) + "." + cod.substr(4, 2) + "." + cod.substr(6, 2) + ".00"
                                                   : cod;
        pr.execute({texto(pontos), r.chance(5) ? nulo() : texto("RECEITA " + std::to_string(i)), nulo()});
    }
    auto pf = t.prepare("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)");
    const std::vector<std::string> fontes = {"01", "02", "03", "04", "05", "06", "07", "X", "01 "};
    for (int i = 0; i < 30; ++i) pf.execute({texto(fontes[size_t(i) % fontes.size()]), texto("FONTE " + std::to_string(i))});
    auto pv = t.prepare("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");
    const std::vector<std::string> grupos = {"300", "310", "311", "320", "351", "361", "3A", "000", "500"};
    for (int i = 0; i < 2000; ++i)
        pv.execute({texto(r.um(grupos)), texto(std::to_string(r.ate(60))), texto("VINCULO " + std::to_string(i))});
    auto pt = t.prepare("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)");
    std::vector<std::string> categorias;
    for (int i = 0; i < 400; ++i) {
        const std::string cat = "3." + std::to_string(1 + r.ate(3)) + ".90." + (i % 7 == 0 ? "01" : i % 7 == 1 ? "03" : std::to_string(10 + r.ate(80))) +
                                "." + std::to_string(10 + r.ate(80));
        categorias.push_back(cat);
        pt.execute({texto(cat), texto("CATEGORIA " + std::to_string(i))});
        if (i % 10 == 0) pt.execute({texto(cat), texto("CATEGORIA REPETIDA " + std::to_string(i))});
    }
    categorias.push_back("3.3.90.47.12");
    auto ps = t.prepare("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)");
    const std::vector<std::string> subfuncoes = {"301", "302", "303", "304", "305", "306", "122", "300", "307", "361", "ABC", "30"};
    for (int i = 0; i < 40; ++i) ps.execute({texto(subfuncoes[size_t(i) % subfuncoes.size()]), texto("SUBFUNCAO " + std::to_string(i))});

    t.commit();

    // Records and journal drawn inside the database (a client round trip per row would take most
    // of an hour at this size): keys that rarely repeat, some records listed twice.
    auto escolha = [](const std::vector<std::string>& v, int nuloPorCento) {
        std::string s = "DECODE(CAST(RAND()*" + std::to_string(v.size()) + " AS INTEGER)";
        for (size_t i = 0; i < v.size(); ++i) s += ", " + std::to_string(i) + ", '" + v[i] + "'";
        s += ")";
        if (nuloPorCento) s = "CASE WHEN RAND()*100 < " + std::to_string(nuloPorCento) + " THEN NULL ELSE " + s + " END";
        return s;
    };
    const int fichas = 60000, empenhos = 300000;
    const std::vector<std::string> modalidades = {"90", "90", "90", "71", "73", "74", "91", "9X", ""};
    const std::vector<std::string> funcoes = {"10", "10", "10", "10", "10", "10", "10", "10", "10", "12"};
    db::Transaction b(c);
    b.execute("EXECUTE BLOCK AS DECLARE F INTEGER = 1; BEGIN WHILE (F <= " + std::to_string(fichas) +
              ") DO BEGIN INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE) VALUES (:F, " +
              escolha(funcoes, 10) + ", " + escolha(subfuncoes, 10) + ", " + escolha(categorias, 20) + ", " +
              escolha(modalidades, 5) + "); IF (MOD(F, 500) = 0) THEN INSERT INTO DESDIS (FICHA, FUNCAO) VALUES (:F, '10'); "
              "F = F + 1; END END");
    b.execute("EXECUTE BLOCK AS DECLARE E INTEGER = 1; BEGIN WHILE (E <= " + std::to_string(empenhos) +
              ") DO BEGIN INSERT INTO DESPES (PKEMP, FICHA, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (:E, "
              "1 + CAST(RAND()*" + std::to_string(fichas - 1) + " AS INTEGER), " + escolha(categorias, 50) + ", " +
              escolha(categorias, 70) + ", CASE WHEN RAND() < 0.6 THEN NULL ELSE '10.' || " + escolha(subfuncoes, 0) +
              " || '.0001.2001' END); E = E + 1; END END");

    const std::vector<std::string> contas = {
        "521110000", "521120101", "521200000", "521210301", "621200000", "621320000", "621390000", "621200000 ",
        "522110100", "522120000", "522130000", "622130100", "622130300", "622130400", "853210000", "853220000",
        "853230000", "853240000", "853240000 ", "111110000", "999", ""};
    const std::string valor = "CASE WHEN RAND() < 0.08 THEN NULL ELSE CAST(RAND()*5000000 AS NUMERIC(15,2)) END";
    const std::string despesa = "RAND() < 0.5";
    b.execute("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D SMALLINT; BEGIN WHILE (I <= " + std::to_string(n) +
              ") DO BEGIN D = CASE WHEN " + despesa + " THEN 1 ELSE 0 END; "
              "INSERT INTO CONDIA_TCE (CODIGO, DATAE, BALCO, DEBIT, CREDI, CODRE, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONGRUPO, "
              "VINGRUPO, VINCODIGO, FICHA_DES, PKEMP) VALUES (:I, "
              "CASE WHEN RAND() < 0.01 THEN NULL ELSE DATEADD(CAST(RAND()*364 AS INTEGER) DAY TO DATE '" +
              std::to_string(kAno) + "-01-01') END, " + escolha(contas, 0) + ", " + valor + ", " + valor +
              ", CASE WHEN RAND() < 0.03 THEN NULL WHEN RAND() < 0.4 THEN " + escolha(receitas, 0) +
              " ELSE CAST(10000000 + CAST(RAND()*89999999 AS INTEGER) AS VARCHAR(20)) END, "
              "CASE WHEN :D = 1 AND RAND() < 0.5 THEN CASE WHEN RAND() < 0.9 THEN '10' ELSE 'X' END END, "
              "CASE WHEN :D = 1 AND RAND() < 0.4 THEN " + escolha(subfuncoes, 0) + " END, "
              "CASE WHEN :D = 1 AND RAND() < 0.3 THEN " + escolha(categorias, 0) + " END, " + escolha(fontes, 3) + ", " +
              escolha(grupos, 5) + ", CASE WHEN RAND() < 0.05 THEN NULL ELSE CAST(CAST(RAND()*60 AS INTEGER) AS VARCHAR(3)) END, "
              "CASE WHEN :D = 1 THEN 1 + CAST(RAND()*" + std::to_string(fichas - 1) + " AS INTEGER) END, "
              "CASE WHEN :D = 1 AND RAND() < 0.7 THEN 1 + CAST(RAND()*" + std::to_string(empenhos - 1) + " AS INTEGER) END); "
              "I = I + 1; END END");
    b.commit();
}

struct Medida {
    double varredura = 0;
    double quadro[4] = {-1, -1, -1, -1};
    double varreduras[4] = {-1, -1, -1, -1};  // the Quadro's time over the scans timed just around it
    long picoKb = 0;
};

double varre(data::Tdm& dm) {
    db::MemTable t("soma");
    const auto t0 = Relogio::now();
    dm.abre(t, "SELECT SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE");
    return segundos(t0);
}

// In the child: every Quadro once, after one run that warms the cache.
Medida mede(const std::string& ini) {
    Medida m;
    data::Tdm dm(ini);
    varre(dm);  // warm the cache
    m.varredura = 1e9;
    for (int i = 0; i < 3; ++i) m.varredura = std::min(m.varredura, varre(dm));
    statements::Periodo p;
    p.ini = {kAno, 1, 1};
    p.fim = {kAno, 12, 31};
    for (size_t i = 0; i < kQuadros.size(); ++i) {
        statements::TabelasQuadro t(kQuadros[i]);
        statements::Mensagens canal;
        // The machine is shared: the unit is the mean of a scan just before and one just after.
        const double antes = varre(dm);
        const auto t0 = Relogio::now();
        if (!t.calcula(canal, p, "O")) throw std::runtime_error("período recusado: " + canal.MsgErro);
        m.quadro[i] = segundos(t0);
        m.varreduras[i] = m.quadro[i] / ((antes + varre(dm)) / 2);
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
    s << m.varredura;
    for (double q : m.quadro) s << " " << q;
    for (double q : m.varreduras) s << " " << q;
    s << " " << m.picoKb;
    return s.str();
}

Medida le(const std::string& s) {
    Medida m;
    std::istringstream in(s);
    in >> m.varredura;
    for (double& q : m.quadro) in >> q;
    for (double& q : m.varreduras) in >> q;
    in >> m.picoKb;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pasta = "/work/bench-dbs";
    long n = 1000000;
    std::vector<std::string> bases = {"demo", "baguncada"};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        std::stringstream v(argv[i + 1]);
        if (a == "--sql") {
            const int q = std::stoi(argv[i + 1]);
            const statements::FormaFamilia& f = q == 1 ? statements::TEnsinoQ1::Forma()
                                                : q == 2 ? statements::TEnsinoQ2::Forma()
                                                         : statements::TEnsinoQ3::Forma();
            std::cout << statements::sqlDaFamilia(f, statements::criteriosDoQuadro(q, true, "'31.12.2019'"),
                                                  "'31.12.2019'")
                      << ";\n";
            return 0;
        }
        if (a == "--pasta") {
            pasta = argv[i + 1];
        } else if (a == "--lancamentos") {
            n = std::stol(argv[i + 1]);
        } else if (a == "--quadros") {
            kQuadros.clear();
            for (std::string q; std::getline(v, q, ',');) kQuadros.push_back(std::stoi(q));
        } else if (a == "--bases") {
            bases.clear();
            for (std::string b; std::getline(v, b, ',');) bases.push_back(b);
        }
    }
    try {
        for (const std::string& base : bases) {
            const std::string dir = pasta + "/" + base + "-" + std::to_string(n);
            if (!fs::exists(demo::arquivoBaseDemo(dir, kAno))) {
                std::cout << "Criando a base " << base << " com " << n << " lançamentos em " << dir << "...\n" << std::flush;
                emFilho([&] {
                    if (base == "demo") demo::criaBaseDemo({dir, kAno, n});
                    else criaBaseBaguncada(dir, n);
                    return std::string();
                });
            }
            const Medida m = le(emFilho([&] { return serializa(mede(dir + "/VELT.INI")); }));
            std::printf("\n%s, %ld lançamentos: varredura completa %.3f s\n", base.c_str(), n, m.varredura);
            std::printf("  %-7s %10s %10s %14s\n", "Quadro", "s", "varreduras", "(ao redor)");
            for (size_t i = 0; i < kQuadros.size(); ++i)
                std::printf("  %-7d %10.3f %10.2f %14.2f\n", kQuadros[i], m.quadro[i], m.quadro[i] / m.varredura,
                            m.varreduras[i]);
            std::printf("  (varreduras: tempo do Quadro / melhor varredura completa; ao redor: / média das varreduras\n"
                        "   medidas logo antes e logo depois do Quadro, no mesmo processo)\n");
            std::printf("  pico de memória: %.1f MB\n", m.picoKb / 1024.0);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
