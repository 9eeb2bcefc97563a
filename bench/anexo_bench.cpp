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
// all in one process, one after the other. The parts of the checks beyond the statements (the
// consultation once per committed-account prefix, and each query of excluded data) are timed too.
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

double melhorDeDuas(const std::function<void()>& f) {
    double melhor = 1e18;
    for (int i = 0; i < 2; ++i) {
        const auto t0 = Relogio::now();
        f();
        melhor = std::min(melhor, std::chrono::duration<double>(Relogio::now() - t0).count());
    }
    return melhor;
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

    double quadro[6] = {};
    double quadroPdf = 0;
    for (int q : {1, 2, 3, 5}) {
        quadro[q] = melhorDeDuas([&] {
            statements::TabelasQuadro t(q);
            statements::Mensagens canal;
            if (!t.calcula(canal, p, "O")) throw std::runtime_error(canal.MsgErro);
        });
        quadroPdf += melhorDeDuas([&] {
            statements::TabelasQuadro t(q);
            statements::Mensagens canal;
            if (!t.calcula(canal, p, "O")) throw std::runtime_error(canal.MsgErro);
            reports::Tabelas mapa;
            for (const auto& nome : t.nomes()) mapa[nome] = &t.tabela(nome);
            reports::salvaQuadro(q, mapa, textos, entidade, reports::FormatoArquivo::Pdf,
                                 pasta + "/quadro" + std::to_string(q) + ".pdf");
        });
    }
    const double consulta = melhorDeDuas([&] {
        consult::Filtros f;
        f.conta = "62213";
        f.funcao = "10";
        f.dtIni = db::Date{1900, 1, 1};
        f.dtFim = p.fim;
        consult::executaConsulta(dm.Conexao, *consult::montaConsulta(f).consulta);
    });
    {
        const db::Date fim = p.fim;
        std::printf("  partes: consulta x5 %.2f s, fora do Q3 %.2f s, função inválida %.2f s, receitas %.2f s, "
                    "após o período %.2f s\n",
                    melhorDeDuas([&] { verificacao::empenhadoNaConsulta(fim); }),
                    melhorDeDuas([&] { verificacao::empenhoForaDoQuadro3(fim); }),
                    melhorDeDuas([&] { verificacao::funcaoSubfuncaoInvalida(fim); }),
                    melhorDeDuas([&] { verificacao::receitasSemNome(fim); }),
                    melhorDeDuas([&] { verificacao::lancamentosAposPeriodo(fim); }));
    }
    auto verifica = [&](verificacao::Anexo& a) {
        statements::Mensagens canal;
        if (!verificacao::calculaAnexo(canal, a, p, "O")) throw std::runtime_error(canal.MsgErro);
        return verificacao::verificaAnexo(a, verificacao::procuraDadosExternos(p));
    };
    const double tempoVerifica = melhorDeDuas([&] {
        verificacao::Anexo a;
        verifica(a);
    });
    const double anexoPdf = melhorDeDuas([&] {
        verificacao::Anexo a;
        const auto v = verifica(a);
        verificacao::gravaAnexoPdf(a, v, textos, entidade, pasta + "/anexo.pdf");
    });

    const double alvo = quadro[5] + quadro[2] + consulta;
    std::printf("%s\n", nome.c_str());
    std::printf("  Quadro 1 %.2f s, Quadro 2 %.2f s, Quadro 3 %.2f s, Quadro 5 %.2f s, consulta %.2f s\n", quadro[1],
                quadro[2], quadro[3], quadro[5], consulta);
    std::printf("  quatro quadros em PDF, um a um: %.2f s\n", quadroPdf);
    std::printf("  verifica: %.2f s   anexo PDF: %.2f s\n", tempoVerifica, anexoPdf);
    std::printf("  anexo PDF / quatro PDF um a um     = %.2f\n", anexoPdf / quadroPdf);
    std::printf("  verifica  / (Q5 + Q2 + consulta)   = %.2f\n", tempoVerifica / alvo);
    std::printf("  anexo PDF / (Q5 + Q2 + consulta)   = %.2f\n", anexoPdf / alvo);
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
