// The origin of single figures on a demo journal: the time to list one figure's entries (or
// components), given the computed tables as the preview holds them, as a multiple of one full scan
// of the journal measured in the same process, beside the time of the Quadro itself.
//
//   origem_bench [--pasta DIR] [--lancamentos N]     (defaults: /tmp/origem-bench, 1000000)
//   origem_bench --ini FILE                          (a database already built, e.g. a messy one)
//
// The demo database is built once under DIR/demo-<N> and reused.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "data/base_dados.h"
#include "demo/base_demo.h"
#include "statements/calculo_quadros.h"
#include "statements/origem_valor.h"

namespace {

using Relogio = std::chrono::steady_clock;
constexpr int kAno = 2019;

double segundos(Relogio::time_point desde) { return std::chrono::duration<double>(Relogio::now() - desde).count(); }

double varre(data::Tdm& dm) {
    db::MemTable t("soma");
    const auto t0 = Relogio::now();
    dm.abre(t, "SELECT SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE");
    return segundos(t0);
}

long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The row of the table with the largest amount in the column among rows the filter keeps.
size_t maior(const db::MemTable& t, const std::string& coluna, const std::function<bool(size_t)>& filtro) {
    size_t melhor = 0;
    double v = -1;
    for (size_t r = 0; r < t.size(); ++r) {
        const db::Value& x = t.at(r, coluna);
        if (x.isNull() || !filtro(r) || std::fabs(x.asDouble()) <= v) continue;
        v = std::fabs(x.asDouble());
        melhor = r;
    }
    return melhor;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pasta = "/tmp/origem-bench";
    long n = 1000000;
    std::string ini;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--pasta") pasta = argv[i + 1];
        else if (a == "--lancamentos") n = std::stol(argv[i + 1]);
        else if (a == "--ini") ini = argv[i + 1];
    }
    try {
        if (ini.empty()) {
            const std::string dir = pasta + "/demo-" + std::to_string(n);
            if (!std::filesystem::exists(demo::arquivoBaseDemo(dir, kAno))) {
                std::cout << "Criando a base demo com " << n << " lançamentos em " << dir << "...\n" << std::flush;
                demo::criaBaseDemo({dir, kAno, n});
            }
            ini = dir + "/VELT.INI";
        }
        data::Tdm dm(ini);
        varre(dm);  // warm the cache
        double varredura = 1e9;
        for (int i = 0; i < 3; ++i) varredura = std::min(varredura, varre(dm));

        statements::Periodo p;
        p.ini = {kAno, 1, 1};
        p.fim = {kAno, 12, 31};
        std::map<int, std::unique_ptr<statements::TabelasQuadro>> quadros;
        statements::TabelasCalculadas tabelas;
        std::printf("%s: varredura completa %.3f s\n", ini.c_str(), varredura);
        for (int q : {1, 3, 5}) {
            quadros[q] = std::make_unique<statements::TabelasQuadro>(q);
            statements::Mensagens canal;
            const auto t0 = Relogio::now();
            if (!quadros[q]->calcula(canal, p, "O")) throw std::runtime_error("período recusado: " + canal.MsgErro);
            const double s = segundos(t0);
            std::printf("  quadro %d calculado em %.3f s (%.2f varreduras)\n", q, s, s / varredura);
            for (const std::string& nome : quadros[q]->nomes()) tabelas[nome] = &quadros[q]->tabela(nome);
        }
        const statements::ParametrosQuadro parametros = statements::parametrosDoPeriodo(p);

        const db::MemTable& q1 = *tabelas["Q1"];
        const db::MemTable& q3 = *tabelas["Q3"];
        const struct {
            const char* nome;
            statements::Celula celula;
        } figuras[] = {
            {"Q1 receita de maior arrecadação", {1, "Q1", 1 + maior(q1, "ACUMULADO", [&](size_t r) { return !q1.at(r, "RECEITA").isNull(); }), "ACUMULADO"}},
            {"Q3 linha de maior empenho", {3, "Q3", 1 + maior(q3, "EMPENHADO", [](size_t) { return true; }), "EMPENHADO"}},
            {"Q3 linha de maior valor pago", {3, "Q3", 1 + maior(q3, "PAGO", [](size_t) { return true; }), "PAGO"}},
            {"Q1 total de receitas (componentes)", {1, "Q1", 1 + maior(q1, "ACUMULADO", [&](size_t r) { return q1.at(r, "SEQ").asInt() == 50; }), "ACUMULADO"}},
            {"Q5C despesa própria empenhada (componentes)", {5, "Q5C", 1, "EMPENHADO"}},
        };
        std::printf("  %-45s %12s %10s %10s %s\n", "figura", "lançamentos", "s", "varreduras", "dentro de 1 varredura + 1 s");
        for (const auto& f : figuras) {
            const auto t0 = Relogio::now();
            const statements::OrigemValor o = statements::origemDoValor(f.celula, tabelas, parametros);
            const double s = segundos(t0);
            const size_t itens = o.operacao == statements::Operacao::Lancamentos ? o.lancamentos.size() : o.componentes.size();
            std::printf("  %-45s %12zu %10.3f %10.2f %s\n", f.nome, itens, s, s / varredura,
                        s <= varredura + 1 ? "sim" : "NÃO");
        }
        std::printf("  pico de memória: %.1f MB\n", picoKb() / 1024.0);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
