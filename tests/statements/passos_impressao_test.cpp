// The computing steps around the computations: what stays in the database and what the message
// channel holds after each outcome.
#include <gtest/gtest.h>

#include "base_teste.h"
#include "statements/calculo_quadros.h"

namespace {

statements::Periodo ate(int dia, int mes) {
    statements::Periodo p;
    p.ini = {2019, 1, 1};
    p.fim = {2019, mes, dia};
    return p;
}

std::string chaveReceita(teste::BaseTeste& base, const std::string& codre) {
    db::MemTable t;
    base.dm().abre(t, "SELECT CODRENUMERO FROM RECTAB WHERE CODRE = ?", {codre});
    return t.isEmpty() || t.at(0, 0).isNull() ? "NULL" : t.at(0, 0).asString();
}

TEST(PassosImpressao, ChaveDaReceitaRenovadaSoPeloQuadro1EPersistida) {
    teste::BaseTeste base("2019");
    base.insere("RECTAB", {"CODRE", "NOMRE", "CODRENUMERO"},
                {{"1112.01.11.00", "IPTU", std::nullopt}, {"1718.01.21.00", "FPM", "999"}, {"1.2", "CURTO", "X"}});
    base.insere("CONDIA_TCE", {"BALCO", "CODRE", "DATAE", "CREDI"}, {{"621200000", "11120111", "2019-01-10", "1.00"}});
    statements::Mensagens canal;

    db::MemTable q2, q3;
    ASSERT_TRUE(statements::calculaQuadro2(canal, q2, ate(31, 1), "O"));
    ASSERT_TRUE(statements::calculaQuadro3(canal, q3, ate(31, 1)));
    EXPECT_EQ(chaveReceita(base, "1112.01.11.00"), "NULL");

    db::MemTable q1;
    ASSERT_TRUE(statements::calculaQuadro1(canal, q1, ate(31, 1)));
    EXPECT_EQ(chaveReceita(base, "1112.01.11.00"), "1112011100");
    EXPECT_EQ(chaveReceita(base, "1718.01.21.00"), "1718012100");
    EXPECT_EQ(chaveReceita(base, "1.2"), "1.2");
}

TEST(PassosImpressao, RecusaDeixaTabelasEMensagemNoCanal) {
    teste::BaseTeste base("2019");
    base.insere("CONDIA_TCE", {"BALCO", "CODRE", "DATAE", "CREDI"}, {{"621200000", "11120111", "2019-02-28", "7.00"}});
    statements::TabelasQuadro q5(5);
    statements::Mensagens canal;
    ASSERT_TRUE(q5.calcula(canal, ate(1, 2)));
    ASSERT_EQ(q5.tabela("Q5A").size(), 3u);

    EXPECT_FALSE(q5.calcula(canal, ate(1, 3)));
    EXPECT_EQ(canal.MsgErro, statements::kMsgPeriodoRecusado);
    EXPECT_EQ(canal.ComponenteFocus, "evDataFim");
    EXPECT_EQ(q5.tabela("Q5A").size(), 3u);  // a refusal computes nothing and empties nothing

    EXPECT_TRUE(q5.calcula(canal, ate(28, 2)));
    EXPECT_EQ(canal.MsgErro, "");
    EXPECT_EQ(canal.ComponenteFocus, "");
    EXPECT_EQ(q5.tabela("Q5C").size(), 4u);
}

}  // namespace
