// The origin of every figure: the entries' signed sum (or the components) gives the figure the
// statement printed, on the demo database in both criteria sets and both units, and on a small
// journal with the cases the pass scheme makes hard (a deduction with no collection, codes equal but
// for trailing blanks, a null and an empty code read as one key, a repeated name key).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base_teste.h"
#include "demo/base_demo.h"
#include "statements/calculo_quadros.h"
#include "statements/origem_valor.h"
#include "statements/valores.h"

namespace {

using statements::Celula;
using statements::Operacao;
using statements::OrigemValor;

struct Calculo {
    std::map<std::string, db::MemTable> tabelas;
    statements::TabelasCalculadas porNome;
    statements::ParametrosQuadro parametros;
};

// Every Quadro of the period, computed through the computing steps.
Calculo calculaTudo(const statements::Periodo& periodo) {
    Calculo c;
    for (int n : {1, 2, 3, 5}) {
        statements::TabelasQuadro t(n);
        statements::Mensagens canal;
        EXPECT_TRUE(t.calcula(canal, periodo)) << canal.MsgErro;
        for (const std::string& nome : t.nomes()) c.tabelas[nome] = t.tabela(nome);
    }
    for (auto& [nome, t] : c.tabelas) c.porNome[nome] = &t;
    c.parametros = statements::parametrosDoPeriodo(periodo);
    return c;
}

int quadroDa(const std::string& tabela) { return tabela[1] - '0'; }

// Checks the origin of every non-empty cell; returns how many cells came from entries.
int confereTodas(const Calculo& c) {
    int comLancamentos = 0;
    for (const auto& [nome, t] : c.tabelas) {
        for (size_t r = 0; r < t.size(); ++r) {
            for (const std::string& col : statements::colunasDeValor(t)) {
                if (t.at(r, col).isNull()) continue;
                const Celula cel{quadroDa(nome), nome, r + 1, col};
                const std::string onde = nome + " linha " + std::to_string(r + 1) + " " + col;
                const OrigemValor o = statements::origemDoValor(cel, c.porNome, c.parametros);
                const double valor = t.at(r, col).asDouble();
                if (o.operacao == Operacao::Lancamentos) {
                    ++comLancamentos;
                    // As the statement rounds: each grouped row's amount over the unit, to cents.
                    double impresso = 0;
                    for (const auto& k : o.contribuicoes)
                        impresso += k.sinal * statements::r2(k.soma / c.parametros.Divisor);
                    EXPECT_NEAR(impresso, valor, 0.005) << onde;
                    if (c.parametros.Divisor == 1) {
                        EXPECT_NEAR(o.soma, valor, 0.005) << onde;
                    }
                    double somaLinhas = 0;
                    for (size_t i = 0; i < o.lancamentos.size(); ++i) somaLinhas += o.lancamentos.at(i, "VALOR").asDouble();
                    EXPECT_NEAR(somaLinhas, o.soma, 0.005) << onde;
                    if (valor != 0) {
                        EXPECT_FALSE(o.lancamentos.isEmpty()) << onde;
                    }
                } else {
                    EXPECT_NE(o.operacao, Operacao::Vazia) << onde;
                    if (valor != 0) {
                        EXPECT_FALSE(o.componentes.empty()) << onde;
                    }
                    EXPECT_NEAR(o.soma, valor, 0.005) << onde;
                    for (const auto& k : o.componentes) {
                        const db::MemTable& alvo = *c.porNome.at(k.celula.tabela);
                        EXPECT_EQ(alvo.at(k.celula.linha - 1, k.celula.coluna), k.valor) << onde;
                    }
                }
            }
        }
    }
    return comLancamentos;
}

class OrigemDemoTest : public ::testing::TestWithParam<int> {};

TEST_P(OrigemDemoTest, TodaCelulaDeTodoQuadroVoltaAoValorImpresso) {
    const int ano = GetParam();
    const std::string pasta = (std::filesystem::temp_directory_path() / ("origem_demo_" + std::to_string(ano) + "_" +
                                                                          std::to_string(getpid())))
                                  .string();
    std::filesystem::remove_all(pasta);
    demo::OpcoesDemo op;
    op.pasta = pasta;
    op.ano = ano;
    op.lancamentos = 3000;
    const demo::ResultadoDemo demo = demo::criaBaseDemo(op);
    {
        data::Tdm dm(demo.arquivoIni);
        for (int unidade : {0, 1}) {
            const statements::Periodo p{db::Date{ano, 1, 1}, db::Date{ano, 11, 30}, unidade};
            EXPECT_GT(confereTodas(calculaTudo(p)), 50) << "unidade " << unidade;
        }
    }
    std::filesystem::remove_all(pasta);
}

// 2026: criteria set N; 2017: set O.
INSTANTIATE_TEST_SUITE_P(Conjuntos, OrigemDemoTest, ::testing::Values(2026, 2017));

class OrigemCasosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Code 11120111 (line 4, set N) with its name listed twice; a trailing-blank twin with no
        // name; 11120113 (line 11) only deducted; a null revenue code in a forecast; Quadro 3 rows
        // through their appropriation record.
        base.insere("RECTAB", {"CODRE", "NOMRE", "CODRENUMERO"},
                    {{"1112.01.11", "IPTU", "1112011100"},
                     {"1112.01.11", "IPTU (repetido)", "1112011100"},
                     {"1112.01.13", "IPTU DIVIDA", "1112011300"}});
        base.insere("CONDIA_TCE", {"CODIGO", "BALCO", "CODRE", "DATAE", "DEBIT", "CREDI"},
                    {{"1", "521110000", "11120111", "2019-01-02", "1000.00", std::nullopt},
                     {"2", "521110000", "11120111 ", "2019-01-03", "10.00", std::nullopt},
                     {"3", "621200000", "11120111", "2019-02-01", std::nullopt, "250.50"},
                     {"4", "621200000", "11120111", "2019-02-02", "0.50", "100.00"},
                     {"5", "621320000", "11120111", "2019-02-03", std::nullopt, "30.25"},
                     {"6", "621390000", "11120113", "2019-02-04", std::nullopt, "7.00"},
                     {"7", "521110000", std::nullopt, "2019-01-05", "3.00", std::nullopt},
                     {"8", "621200000", "11120111", "2019-12-02", std::nullopt, "999.00"}});
        // Quadro 2: an earmarking code empty in one collection and null in another reads as one row
        // key, so the later grouped row replaces the earlier one's amount in the cell.
        base.insere("CONDIA_TCE", {"CODIGO", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATAE", "DEBIT", "CREDI"},
                    {{"30", "521100000", "13210011", "02", "310", "", "2019-01-02", "100.00", std::nullopt},
                     {"31", "621200000", "13210011", "02", "310", "", "2019-02-02", std::nullopt, "40.00"},
                     {"32", "621200000", "13210011", "02", "310", std::nullopt, "2019-02-03", std::nullopt, "5.00"}});
        base.insere("DESDIS", {"FICHA", "FUNCAO", "SUBFUNCAO", "MODALIDADE", "CATEC"},
                    {{"10", "10", "301", "90", "3.3.90.39"}});
        base.insere("CONDIA_TCE", {"CODIGO", "BALCO", "DATAE", "DEBIT", "CREDI", "FICHA_DES", "FONGRUPO", "VINGRUPO"},
                    {{"20", "522110100", "2019-01-02", "500.00", std::nullopt, "10", "01", "310"},
                     {"21", "622130400", "2019-03-02", std::nullopt, "120.00", "10", "01", "310"},
                     {"22", "622130400", "2019-03-03", "20.00", std::nullopt, "10", "01", "310"}});
    }
    teste::BaseTeste base{"2019"};
};

TEST_F(OrigemCasosTest, CasosDoEsquemaDePassosVoltamAoValor) {
    for (int unidade : {0, 1}) {
        const Calculo c = calculaTudo({db::Date{2019, 1, 1}, db::Date{2019, 6, 30}, unidade});
        EXPECT_GT(confereTodas(c), 5);
    }
}

// The Quadro 1 row of a revenue code.
std::optional<size_t> linhaDaReceita(const db::MemTable& q1, const std::string& codigo) {
    for (size_t r = 0; r < q1.size(); ++r)
        if (statements::textoDe(q1.at(r, "RECEITA")) == codigo) return r;
    return std::nullopt;
}

TEST_F(OrigemCasosTest, LancamentosComPassoSinalEChaves) {
    const Calculo c = calculaTudo({db::Date{2019, 1, 1}, db::Date{2019, 6, 30}, 0});
    const db::MemTable& q1 = c.tabelas.at("Q1");
    // The deducted-only code: a row of its own with -7.00, from its one entry in pass 4.
    const std::optional<size_t> deduzida = linhaDaReceita(q1, "11120113");
    ASSERT_TRUE(deduzida);
    const OrigemValor o = statements::origemDoValor({1, "Q1", *deduzida + 1, "ACUMULADO"}, c.porNome, c.parametros);
    ASSERT_EQ(o.lancamentos.size(), 1u);
    EXPECT_EQ(o.lancamentos.at(0, "PASSO").asInt(), 4);
    EXPECT_EQ(o.lancamentos.at(0, "LINHA").asInt(), 11);
    EXPECT_EQ(o.lancamentos.at(0, "CODIGO").asInt(), 6);
    EXPECT_DOUBLE_EQ(o.lancamentos.at(0, "VALOR").asDouble(), -7.0);
    EXPECT_DOUBLE_EQ(o.soma, -7.0);

    // Quadro 3 paid: credits minus debits of the paid account, entries after the end date left out.
    const OrigemValor pago = statements::origemDoValor({3, "Q3", 1, "PAGO"}, c.porNome, c.parametros);
    ASSERT_EQ(pago.lancamentos.size(), 2u);
    EXPECT_DOUBLE_EQ(pago.soma, 100.0);
    EXPECT_EQ(statements::textoDe(pago.lancamentos.at(0, "SUBFUNCAO")), "301");

    // The total line adds its two sub-totals, which can be followed down.
    size_t total = 0;
    for (size_t r = 0; r < q1.size(); ++r)
        if (q1.at(r, "SEQ").asInt() == 50) total = r;
    const OrigemValor t = statements::origemDoValor({1, "Q1", total + 1, "ACUMULADO"}, c.porNome, c.parametros);
    EXPECT_EQ(t.operacao, Operacao::Soma);
    ASSERT_EQ(t.componentes.size(), 2u);
    EXPECT_EQ(q1.at(t.componentes[0].celula.linha - 1, "SEQ").asInt(), 2);
}

// A forecast spread over many accounts: more groups of journal rows than the entries are read by,
// so they are read row by row, with the same sum.
TEST_F(OrigemCasosTest, MuitasContasNumaReceita) {
    std::vector<std::vector<std::optional<std::string>>> linhas;
    for (int i = 0; i < 70; ++i)
        linhas.push_back({std::to_string(100 + i), "5211" + std::to_string(10000 + i), "11120112", "2019-01-0" + std::to_string(1 + i % 9),
                          std::to_string(i) + ".25", std::nullopt});
    base.insere("CONDIA_TCE", {"CODIGO", "BALCO", "CODRE", "DATAE", "DEBIT", "CREDI"}, linhas);
    const Calculo c = calculaTudo({db::Date{2019, 1, 1}, db::Date{2019, 6, 30}, 0});
    const db::MemTable& q1 = c.tabelas.at("Q1");
    const std::optional<size_t> linha = linhaDaReceita(q1, "11120112");
    ASSERT_TRUE(linha);
    const OrigemValor o = statements::origemDoValor({1, "Q1", *linha + 1, "PREV_INICIAL"}, c.porNome, c.parametros);
    EXPECT_EQ(o.lancamentos.size(), 70u);
    EXPECT_DOUBLE_EQ(o.soma, q1.at(*linha, "PREV_INICIAL").asDouble());
    EXPECT_DOUBLE_EQ(o.soma, 70 * 69 / 2 + 70 * 0.25);
}

TEST_F(OrigemCasosTest, CelulaInvalidaNomeiaAsValidas) {
    const Calculo c = calculaTudo({db::Date{2019, 1, 1}, db::Date{2019, 6, 30}, 0});
    const struct {
        Celula celula;
        const char* mensagem;
    } casos[] = {
        {{1, "Q3", 1, "ACUMULADO"}, "Tabela inválida: Q3 (o quadro 1 tem Q1)"},
        {{5, "Q5D", 1, "VALOR1"}, "Tabela inválida: Q5D (o quadro 5 tem Q5A, Q5B, Q5C)"},
        {{1, "Q1", 0, "ACUMULADO"}, "Linha inválida: 0 (a tabela Q1 tem as linhas 1 a "},
        {{1, "Q1", 1, "TITULO"}, "Coluna inválida: TITULO (a tabela Q1 tem os valores PREV_INICIAL, PREV_ATUAL, ACUMULADO)"},
        {{4, "Q1", 1, "ACUMULADO"}, "Quadro inválido: 4"},
    };
    for (const auto& k : casos) {
        try {
            statements::origemDoValor(k.celula, c.porNome, c.parametros);
            ADD_FAILURE() << k.mensagem;
        } catch (const statements::CelulaInvalida& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(k.mensagem)) << e.what();
        }
    }
}

}  // namespace
