// The annex and the checks against the demo database: seconds of each statement on its own, of one
// account consultation, of the checks (verifica) and of the whole annex as PDF, and the ratios the
// annex is held to:
//   anexo PDF  / the four statements one by one as PDF (each computed and written on its own)
//   verifica   / (Quadro 5 + Quadro 2 + one consultation)
//   anexo PDF  / (Quadro 5 + Quadro 2 + one consultation)
//
//   anexo_bench [--pasta DIR] [--lancamentos N[,N...]]   (defaults: /tmp/anexo_bench, 100000,1000000)
//   anexo_bench --ini VELT.INI[,VELT.INI...] [--pasta DIR]  (databases already built, any shape)
//
// Demo databases are built once under DIR/<N> and reused. Every measure is the best of two runs,
// all in one process, one after the other, in wall-clock and in processor seconds. verifica and the
// annex search the data beyond the statements on a second connection while the statements compute,
// as the commands do: their wall-clock time gains from a second processor, their processor time
// does not. The parts of that search (the consultation of the committed accounts, and the queries
// of excluded data) are timed too, each on its own.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <QString>

#include "consult/consulta_dados.h"
#include "consult/consulta_sql.h"
#include "data/base_dados.h"
#include "demo/base_demo.h"
#include "reports/salva_quadro.h"
#include "statements/calculo_quadros.h"
#include "verificacao/anexo.h"
#include "verificacao/arquivos_anexo.h"
#include "verificacao/dados_externos.h"
#include "verificacao/verificacoes.h"

namespace {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;
constexpr int kAno = 2019;

// Wall-clock seconds and the process's processor seconds (the embedded engine runs inside it, so
// these include the database's own work). On a machine that others load too, the processor
// seconds are the steadier figure; each is the best of its two runs.
struct Tempo {
    double relogio = 0, cpu = 0;
    Tempo operator+(const Tempo& o) const { return {relogio + o.relogio, cpu + o.cpu}; }
};

double cpuDoProcesso() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

Tempo melhorDeDuas(const std::function<void()>& f) {
    Tempo melhor{1e18, 1e18};
    for (int i = 0; i < 2; ++i) {
        const auto t0 = Relogio::now();
        const double c0 = cpuDoProcesso();
        f();
        melhor.relogio = std::min(melhor.relogio, std::chrono::duration<double>(Relogio::now() - t0).count());
        melhor.cpu = std::min(melhor.cpu, cpuDoProcesso() - c0);
    }
    return melhor;
}

// "12.34 s (cpu 10.20 s)"
std::string texto(const Tempo& t) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f s (cpu %.2f s)", t.relogio, t.cpu);
    return b;
}

void razao(const char* nome, const Tempo& a, const Tempo& b) {
    std::printf("  %s = %.2f (cpu %.2f)\n", nome, a.relogio / b.relogio, a.cpu / b.cpu);
}

void mede(const std::string& ini, const std::string& pasta, const std::string& nome) {
    data::Tdm dm(ini);
    reports::garanteAplicacaoGrafica();
    statements::Periodo p;
    p.exercicio = dm.cliente("MEXER");
    p.ini = {kAno, 1, 1};
    p.fim = {kAno, 12, 31};
    const reports::TextosRelatorio textos{reports::textoPeriodo("01/01/2019", "31/12/2019"), 0, " - bench"};
    const reports::Entidade entidade = reports::entidadeAtual();

    Tempo quadro[6] = {};
    Tempo quadroPdf;
    for (int q : {1, 2, 3, 5}) {
        quadro[q] = melhorDeDuas([&] {
            statements::TabelasQuadro t(q);
            statements::Mensagens canal;
            if (!t.calcula(canal, p, "O")) throw std::runtime_error(canal.MsgErro);
        });
        quadroPdf = quadroPdf + melhorDeDuas([&] {
            statements::TabelasQuadro t(q);
            statements::Mensagens canal;
            if (!t.calcula(canal, p, "O")) throw std::runtime_error(canal.MsgErro);
            reports::Tabelas mapa;
            for (const auto& nome : t.nomes()) mapa[nome] = &t.tabela(nome);
            reports::salvaQuadro(q, mapa, textos, entidade, reports::FormatoArquivo::Pdf,
                                 pasta + "/quadro" + std::to_string(q) + ".pdf");
        });
    }
    const Tempo consulta = melhorDeDuas([&] {
        consult::Filtros f;
        f.conta = "62213";
        f.funcao = "10";
        f.dtIni = db::Date{1900, 1, 1};
        f.dtFim = p.fim;
        consult::executaConsulta(dm.Conexao, *consult::montaConsulta(f).consulta);
    });
    {
        const db::Date fim = p.fim;
        const Tempo partes[] = {melhorDeDuas([&] { verificacao::empenhadoNaConsulta(dm.Conexao, fim); }),
                                melhorDeDuas([&] { verificacao::empenhoForaDoQuadro3(dm.Conexao, fim); }),
                                melhorDeDuas([&] { verificacao::funcaoSubfuncaoInvalida(dm.Conexao, fim); }),
                                melhorDeDuas([&] { verificacao::receitasSemNome(dm.Conexao, fim); }),
                                melhorDeDuas([&] { verificacao::lancamentosAposPeriodo(dm.Conexao, fim); }),
                                melhorDeDuas([&] { verificacao::procuraDadosExternos(p); })};
        std::printf("  partes: consulta das contas de empenho %s, fora do Q3 %s, função inválida %s, receitas %s, "
                    "após o período %s; todas, uma após a outra, %s\n",
                    texto(partes[0]).c_str(), texto(partes[1]).c_str(), texto(partes[2]).c_str(),
                    texto(partes[3]).c_str(), texto(partes[4]).c_str(), texto(partes[5]).c_str());
    }
    auto verifica = [&](verificacao::Anexo& a) {
        statements::Mensagens canal;
        verificacao::DadosEmParalelo externos(p);
        if (!verificacao::calculaAnexo(canal, a, p, "O", [&] { externos.quadro1Calculado(); }))
            throw std::runtime_error(canal.MsgErro);
        return verificacao::verificaAnexo(a, externos.resultado());
    };
    const Tempo tempoVerifica = melhorDeDuas([&] {
        verificacao::Anexo a;
        verifica(a);
    });
    const Tempo anexoPdf = melhorDeDuas([&] {
        verificacao::Anexo a;
        const auto v = verifica(a);
        verificacao::gravaAnexoPdf(a, v, textos, entidade, pasta + "/anexo.pdf");
    });

    const Tempo alvo = quadro[5] + quadro[2] + consulta;
    std::printf("%s\n", nome.c_str());
    std::printf("  Quadro 1 %s, Quadro 2 %s, Quadro 3 %s, Quadro 5 %s, consulta %s\n", texto(quadro[1]).c_str(),
                texto(quadro[2]).c_str(), texto(quadro[3]).c_str(), texto(quadro[5]).c_str(), texto(consulta).c_str());
    std::printf("  quatro quadros em PDF, um a um: %s\n", texto(quadroPdf).c_str());
    std::printf("  verifica: %s   anexo PDF: %s\n", texto(tempoVerifica).c_str(), texto(anexoPdf).c_str());
    razao("anexo PDF / quatro PDF um a um  ", anexoPdf, quadroPdf);
    razao("verifica  / (Q5 + Q2 + consulta)", tempoVerifica, alvo);
    razao("anexo PDF / (Q5 + Q2 + consulta)", anexoPdf, alvo);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string pasta = "/tmp/anexo_bench";
    std::vector<long> tamanhos = {100000, 1000000};
    std::vector<std::string> inis;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--pasta") pasta = argv[i + 1];
        else if (a == "--ini") {
            std::stringstream s(argv[i + 1]);
            for (std::string t; std::getline(s, t, ',');) inis.push_back(t);
            tamanhos.clear();
        } else if (a == "--lancamentos") {
            tamanhos.clear();
            std::stringstream s(argv[i + 1]);
            for (std::string t; std::getline(s, t, ',');) tamanhos.push_back(std::stol(t));
        }
    }
    try {
        for (long n : tamanhos) {
            const std::string dir = pasta + "/" + std::to_string(n);
            if (!fs::exists(demo::arquivoBaseDemo(dir, kAno))) {
                fs::create_directories(dir);
                std::printf("criando a base de %ld lançamentos...\n", n);
                std::fflush(stdout);
                demo::criaBaseDemo({dir, kAno, n});
            }
            mede(dir + "/VELT.INI", dir, "lancamentos " + std::to_string(n));
        }
        for (const std::string& ini : inis) {
            fs::create_directories(pasta);
            mede(ini, pasta, ini);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
