// The checks on a database whose figures are known by hand: the minimum per stage with the exact
// amount missing, the agreements between statements, and the data the statements leave out.
#include <gtest/gtest.h>

#include "base_anexo.h"
#include "verificacao/anexo.h"
#include "verificacao/dados_externos.h"
#include "verificacao/verificacoes.h"

namespace {

using verificacao::Verificacao;

statements::Periodo ate(int dia, int mes) {
    statements::Periodo p;
    p.ini = {2019, 1, 1};
    p.fim = {2019, mes, dia};
    return p;
}

struct Resultado {
    verificacao::Anexo anexo;
    verificacao::DadosExternos externos;
    std::vector<Verificacao> v;

    const Verificacao& operator[](const std::string& id) const {
        for (const Verificacao& c : v)
            if (c.id == id) return c;
        throw std::out_of_range(id);
    }
};

std::unique_ptr<Resultado> verifica(statements::Periodo p) {
    auto r = std::make_unique<Resultado>();
    p.exercicio = "2019";
    statements::Mensagens canal;
    // As the commands do: the data beyond the statements searched while they compute.
    verificacao::DadosEmParalelo externos(p);
    if (!verificacao::calculaAnexo(canal, r->anexo, p, "O", [&] { externos.quadro1Calculado(); }))
        throw std::runtime_error(canal.MsgErro);
    r->externos = externos.resultado();
    r->v = verificacao::verificaAnexo(r->anexo, r->externos);
    return r;
}

// Every figure and example of two searches, in the order the checks show them.
std::vector<std::string> comoTexto(const verificacao::DadosExternos& x) {
    std::vector<std::string> t{x.empenhadoConsulta ? std::to_string(*x.empenhadoConsulta) : "nada"};
    for (const verificacao::Excluidos* e : {&x.empenhoForaDoQuadro3, &x.funcaoInvalida, &x.receitaSemNome, &x.aposPeriodo}) {
        t.push_back(std::to_string(e->quantidade) + " " + std::to_string(e->valor));
        for (const verificacao::Linha& l : e->exemplos)
            for (const verificacao::Figura& f : l)
                t.push_back(f.nome + "=" + std::visit([](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::monostate>) return std::string("nulo");
                    else if constexpr (std::is_same_v<T, std::string>) return v;
                    else return std::to_string(v);
                }, f.valor));
    }
    return t;
}

double num(const Verificacao& v, const std::string& nome) {
    const auto* f = verificacao::figura(v, nome);
    if (!f) throw std::out_of_range(nome);
    if (const auto* i = std::get_if<int64_t>(&f->valor)) return double(*i);
    return std::get<double>(f->valor);
}

std::vector<std::string> falhas(const Resultado& r) {
    std::vector<std::string> ids;
    for (const Verificacao& c : r.v)
        if (!c.ok) ids.push_back(c.id);
    return ids;
}

TEST(Verificacoes, MinimoPorEstagioComOValorQueFalta) {
    teste::BaseTeste base;
    teste::preencheAnexo(base);
    const auto r = verifica(ate(31, 3));

    const struct {
        const char* id;
        double aplicado, percentual, falta;
        bool medido;
    } casos[] = {{"minimo-empenhado", 833.33, 16.67, 0.00, false},
                 {"minimo-liquidado", 300.00, 6.00, 450.00, true},
                 {"minimo-pago", 100.00, 2.00, 650.00, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        const Verificacao& v = (*r)[c.id];
        EXPECT_DOUBLE_EQ(num(v, "base"), 5000.00);
        EXPECT_DOUBLE_EQ(num(v, "minimo"), 750.00);
        EXPECT_DOUBLE_EQ(num(v, "aplicado"), c.aplicado);
        EXPECT_DOUBLE_EQ(num(v, "percentual"), c.percentual);
        EXPECT_DOUBLE_EQ(num(v, "falta"), c.falta);
        EXPECT_EQ(v.ok, c.falta == 0);
        EXPECT_EQ(std::get<bool>(verificacao::figura(v, "estagio_medido_pela_lei")->valor), c.medido);
    }
    EXPECT_NE((*r)["minimo-liquidado"].conclusao.find("NÃO atendido"), std::string::npos);
    EXPECT_NE((*r)["minimo-liquidado"].conclusao.find("faltam R$ 450,00"), std::string::npos);
    EXPECT_NE((*r)["minimo-liquidado"].conclusao.find("lei mede a despesa liquidada"), std::string::npos);

    // Everything else agrees on this database.
    EXPECT_EQ(falhas(*r), (std::vector<std::string>{"minimo-liquidado", "minimo-pago"}));
    EXPECT_DOUBLE_EQ(num((*r)["empenhado-q3-consulta"], "valor_a"), 2060.33);
    EXPECT_DOUBLE_EQ(num((*r)["empenhado-q3-consulta"], "valor_b"), 2060.33);
    EXPECT_DOUBLE_EQ(num((*r)["despesa-empenhado-q5-q3"], "valor_b"), 983.33);
}

TEST(Verificacoes, BaseNegativaNaoDaOMinimoPorAtendido) {
    teste::BaseTeste base;
    teste::preencheAnexo(base);
    auto r = verifica(ate(31, 3));
    // Deductions beyond what was collected: any expenditure would "meet" 15 % of it.
    r->anexo.baseArrecadacao = -5000.00;
    const std::vector<Verificacao> v = verificacao::verificaAnexo(r->anexo, r->externos);
    for (const Verificacao& c : v) {
        if (c.id.rfind("minimo-", 0) != 0) continue;
        EXPECT_FALSE(c.ok) << c.id;
        EXPECT_NE(c.conclusao.find("receita de impostos arrecadada até o período é negativa (-R$ 5.000,00)"),
                  std::string::npos)
            << c.conclusao;
    }
}

TEST(Verificacoes, MinimoAtendidoEmTodosOsEstagiosNoFimDoExercicio) {
    teste::BaseTeste base;
    teste::preencheAnexo(base);
    // More liquidated (500.00) and paid (650.00) on appropriation 1: the paid net becomes 850.00 less
    // the 100.00 retirement deduction, exactly the minimum of 750.00.
    base.insere("CONDIA_TCE", {"BALCO", "DATAE", "CREDI", "FONGRUPO", "VINGRUPO", "VINCODIGO", "FICHA_DES"},
                {{"622130300", "2019-12-10", "500.00", "01", "300", "001", "1"},
                 {"622130400", "2019-12-10", "650.00", "01", "300", "001", "1"}});
    const auto r = verifica(ate(31, 12));
    EXPECT_TRUE(verificacao::todasAtendidas(r->v)) << ::testing::PrintToString(falhas(*r));
    EXPECT_DOUBLE_EQ(num((*r)["minimo-pago"], "aplicado"), 750.00);  // exactly the minimum is enough
    // At year end the law measures the committed expenditure.
    EXPECT_TRUE(std::get<bool>(verificacao::figura((*r)["minimo-empenhado"], "estagio_medido_pela_lei")->valor));
}

TEST(Verificacoes, DadosQueOsQuadrosDeixamDeFora) {
    teste::BaseTeste base;
    teste::preencheAnexo(base);
    base.insere("DESDIS", {"FICHA", "FUNCAO", "SUBFUNCAO", "CATEC", "MODALIDADE"},
                {{"9", "10", "X1", "3.3.90.30.00", "90"}, {"8", "10", "301", "3.3.90.30.00", "71"}});
    base.insere("CONDIA_TCE", {"BALCO", "CODRE", "DATAE", "DEBIT", "CREDI", "FONGRUPO", "VINGRUPO", "FICHA_DES"},
                {// a subfunction that is no number: out of Quadro 3, inside the consultation
                 {"622130100", std::nullopt, "2019-03-05", std::nullopt, "40.00", "01", "300", "9"},
                 // modality 71: out of Quadro 3 by its criteria, not a broken code
                 {"622130100", std::nullopt, "2019-03-06", std::nullopt, "25.00", "01", "300", "8"},
                 // a revenue code without a name, collected twice
                 {"621200000", "11120999", "2019-03-10", std::nullopt, "12.00", std::nullopt, std::nullopt, std::nullopt},
                 {"621200000", "11120999", "2019-03-11", std::nullopt, "13.00", std::nullopt, std::nullopt, std::nullopt},
                 // after the period's end, same month
                 {"621200000", "11120111", "2019-03-31", "7.00", std::nullopt, std::nullopt, std::nullopt, std::nullopt}});
    const auto r = verifica(ate(30, 3));

    const Verificacao& funcao = (*r)["funcao-subfuncao-invalida"];
    EXPECT_FALSE(funcao.ok);
    EXPECT_TRUE(funcao.aviso);
    EXPECT_EQ(num(funcao, "quantidade"), 1);
    EXPECT_DOUBLE_EQ(num(funcao, "valor"), 40.00);
    ASSERT_EQ(funcao.exemplos.size(), 1u);

    const Verificacao& receita = (*r)["receita-sem-nome"];
    EXPECT_EQ(num(receita, "quantidade"), 1);  // one code
    EXPECT_DOUBLE_EQ(num(receita, "valor"), 25.00);
    ASSERT_EQ(receita.exemplos.size(), 1u);
    EXPECT_EQ(std::get<std::string>(receita.exemplos[0][0].valor), "11120999");

    const Verificacao& depois = (*r)["lancamentos-apos-periodo"];
    EXPECT_EQ(num(depois, "quantidade"), 1);
    EXPECT_DOUBLE_EQ(num(depois, "valor"), 7.00);

    // The consultation finds both committed entries; the statement's own criteria explain the
    // modality 71 one, the broken subfunction leaves 40.00 unexplained: the agreement fails.
    const Verificacao& c = (*r)["empenhado-q3-consulta"];
    EXPECT_FALSE(c.ok);
    EXPECT_DOUBLE_EQ(num(c, "diferenca"), -65.00);
    EXPECT_EQ(num(c, "lancamentos_fora_do_quadro3"), 1);
    EXPECT_DOUBLE_EQ(num(c, "valor_fora_do_quadro3"), 25.00);
    EXPECT_DOUBLE_EQ(num(c, "diferenca_nao_explicada"), -40.00);

    // The search beside the statements finds what the search after them finds.
    EXPECT_EQ(comoTexto(r->externos), comoTexto(verificacao::procuraDadosExternos(ate(30, 3))));
}

// A search left without its result (the period refused, the statements failed) is cancelled and
// waited for; the connection module goes on answering.
// Which classifications count as broken codes: one health entry per appropriation, each with the
// amount that marks it; the broken ones add up to their marks.
TEST(Verificacoes, CodigosQuebradosPorFuncaoESubfuncao) {
    teste::BaseTeste base;
    struct Caso {
        std::optional<std::string> funcao, subfuncao;
        bool quebrado;
    };
    const std::vector<Caso> casos = {
        {std::nullopt, "301", true},  // no function
        {"1O", "301", true},          // a letter O for a zero
        {"  ", "301", true},          // blanks only
        {"10", std::nullopt, true},   // function 10 without subfunction
        {"10", "", true},
        {"10", "3 1", true},          // a blank inside
        {"10", "30 ", false},         // trailing blanks are no fault
        {"10", "122", false},
        {"12", std::nullopt, false},  // another function: its subfunction is not Quadro 3's concern
        {"12", "X1", false},
    };
    std::vector<std::vector<std::optional<std::string>>> dotacoes, lancamentos;
    double esperado = 0;
    int quebrados = 0;
    for (size_t i = 0; i < casos.size(); ++i) {
        const std::string ficha = std::to_string(i + 1), valor = std::to_string(1 << i) + ".00";
        dotacoes.push_back({ficha, casos[i].funcao, casos[i].subfuncao});
        lancamentos.push_back({"622130100", "2019-03-05", valor, ficha});
        if (casos[i].quebrado) {
            esperado += 1 << i;
            ++quebrados;
        }
    }
    base.insere("DESDIS", {"FICHA", "FUNCAO", "SUBFUNCAO"}, dotacoes);
    base.insere("CONDIA_TCE", {"BALCO", "DATAE", "CREDI", "FICHA_DES"}, lancamentos);
    const verificacao::Excluidos x = verificacao::funcaoSubfuncaoInvalida(base.dm().Conexao, {2019, 3, 31});
    EXPECT_EQ(x.quantidade, quebrados);
    EXPECT_DOUBLE_EQ(x.valor, esperado);
    EXPECT_EQ(x.exemplos.size(), size_t(quebrados));
}

TEST(Verificacoes, BuscaAbandonadaNaoPrendeOPrograma) {
    teste::BaseTeste base;
    teste::preencheAnexo(base);
    statements::Periodo p = ate(31, 3);
    p.exercicio = "2019";
    {
        verificacao::DadosEmParalelo abandonada(p);
    }
    statements::Periodo recusado = p;
    recusado.ini = {2019, 4, 1};
    {
        verificacao::DadosEmParalelo externos(recusado);
        verificacao::Anexo a;
        statements::Mensagens canal;
        EXPECT_FALSE(verificacao::calculaAnexo(canal, a, recusado));
    }
    EXPECT_EQ(verifica(p)->v.size(), 15u);
}

TEST(Verificacoes, TotaisEComparacoesApontamALinhaQueNaoFecha) {
    teste::BaseTeste base;
    teste::preencheAnexo(base);
    auto r = verifica(ate(31, 3));
    ASSERT_TRUE((*r)["totais-q1"].ok);
    ASSERT_TRUE((*r)["totais-q5"].ok);

    // One cent off Quadro 1's total line and one Quadro 3 row changed after the computation.
    db::MemTable& q1 = r->anexo.q1.tabela("Q1");
    for (size_t i = 0; i < q1.size(); ++i)
        if (!q1.at(i, "SEQ").isNull() && q1.at(i, "SEQ").asInt() == 50) q1.set(i, "ACUMULADO", 5000.01);
    db::MemTable& q3 = r->anexo.q3.tabela("Q3");
    for (size_t i = 0; i < q3.size(); ++i)
        if (q3.at(i, "FONGRUPO").asString() == "01" && q3.at(i, "VINGRUPO").asString() == "300") {
            q3.set(i, "PAGO", q3.at(i, "PAGO").asDouble() + 1);
            break;
        }
    const auto v = verificacao::verificaAnexo(r->anexo, verificacao::procuraDadosExternos(ate(31, 3)));
    r->v = v;

    const Verificacao& t = (*r)["totais-q1"];
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(num(t, "totais_divergentes"), 1);
    ASSERT_EQ(t.exemplos.size(), 1u);
    EXPECT_EQ(std::get<std::string>(t.exemplos[0][0].valor), "Quadro 1, linha 50");
    EXPECT_EQ(std::get<std::string>(t.exemplos[0][1].valor), "ACUMULADO");
    EXPECT_DOUBLE_EQ(std::get<double>(t.exemplos[0][4].valor), 0.01);

    EXPECT_FALSE((*r)["base-arrecadada-q5-q1"].ok);
    EXPECT_DOUBLE_EQ(num((*r)["base-arrecadada-q5-q1"], "diferenca"), -0.01);
    EXPECT_TRUE((*r)["base-prevista-q5-q1"].ok);
    EXPECT_EQ(falhas(*r), (std::vector<std::string>{"minimo-liquidado", "minimo-pago", "base-arrecadada-q5-q1",
                                                    "despesa-pago-q5-q3", "totais-q1"}));
}

}  // namespace

namespace {

// Every cell of every table of an annex, one text per row.
std::vector<std::string> celulas(verificacao::Anexo& a) {
    std::vector<std::string> t;
    for (int n : {1, 2, 3, 5})
        for (const std::string& nome : a.quadro(n).nomes()) {
            const db::MemTable& tab = a.quadro(n).tabela(nome);
            for (size_t r = 0; r < tab.size(); ++r) {
                std::string linha = nome;
                for (size_t c = 0; c < tab.fields().size(); ++c) linha += "|" + tab.at(r, int(c)).asString();
                t.push_back(linha);
            }
        }
    return t;
}

}  // namespace

TEST(Verificacoes, AnexoEmMilharTrazOsQuadrosEmReaisDaMesmaLeitura) {
    teste::BaseTeste base;
    teste::preencheAnexo(base);
    statements::Periodo milhar = ate(31, 3), reais = ate(31, 3);
    milhar.exercicio = reais.exercicio = "2019";
    milhar.grUnidIndex = 1;
    statements::Mensagens canal;
    verificacao::Anexo emMilhar, aoLado, soMilhar, soReais;
    ASSERT_TRUE(verificacao::calculaAnexo(canal, emMilhar, milhar, "O", {}, &aoLado)) << canal.MsgErro;
    ASSERT_TRUE(verificacao::calculaAnexo(canal, soMilhar, milhar)) << canal.MsgErro;
    ASSERT_TRUE(verificacao::calculaAnexo(canal, soReais, reais)) << canal.MsgErro;
    // Each unit exactly as computed on its own, the bases of the percentages included.
    EXPECT_EQ(celulas(emMilhar), celulas(soMilhar));
    EXPECT_EQ(celulas(aoLado), celulas(soReais));
    EXPECT_NE(celulas(aoLado), celulas(soMilhar));
    EXPECT_EQ(aoLado.periodo.grUnidIndex, 0);
    EXPECT_DOUBLE_EQ(aoLado.baseArrecadacao, soReais.baseArrecadacao);
    EXPECT_DOUBLE_EQ(emMilhar.baseArrecadacao, soMilhar.baseArrecadacao);
}
