// The computing steps around the computations: what stays in the database and what the message
// channel holds after each outcome.
#include <gtest/gtest.h>

#include "base_teste.h"
#include "statements/calculo_quadros.h"

namespace {

// Builds a period from 1 January 2019 to the given day and month, day first: ate(31, 1) runs from
// 2019-01-01 to 2019-01-31.
statements::Periodo ate(int dia, int mes) {
    statements::Periodo p;
    p.ini = {2019, 1, 1};
    p.fim = {2019, mes, dia};
    return p;
}

// Returns the literal text "NULL" both when no RECTAB row has that CODRE and when its CODRENUMERO
// is null, so an unrefreshed key can be compared as a plain string.
std::string chaveReceita(teste::BaseTeste& base, const std::string& codre) {
    db::MemTable t;
    base.dm().abre(t, "SELECT CODRENUMERO FROM RECTAB WHERE CODRE = ?", {codre});
    return t.isEmpty() || t.at(0, 0).isNull() ? "NULL" : t.at(0, 0).asString();
}

// Quadros 2 and 3 run first and must leave the key null; only Quadro 1 fills it. The expected keys
// are the codes without their dots, so 1718.01.21.00 becomes 1718012100 and its earlier 999 is
// overwritten, while the short code 1.2 ends up stored as written.
TEST(PassosImpressao, ChaveDaReceitaRenovadaSoPeloQuadro1EPersistida) {
    teste::BaseTeste base("2019");
    base.insere("RECTAB", {"CODRE", "NOMRE", "CODRENUMERO"},
                {{"1112.01.11.00", "IPTU", std::nullopt}, {"1718.01.21.00", "FPM", "999"}, {"1.2", "CURTO", "X"}});
    // Journal code 11120111 plus '00' gives 1112011100, the key that the reference statements join
    // on (P.CODRE||'00').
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

// A refused period must leave the earlier result in place and report on the channel. A later
// accepted run must clear the channel again.
TEST(PassosImpressao, RecusaDeixaTabelasEMensagemNoCanal) {
    teste::BaseTeste base("2019");
    base.insere("CONDIA_TCE", {"BALCO", "CODRE", "DATAE", "CREDI"}, {{"621200000", "11120111", "2019-02-28", "7.00"}});
    statements::TabelasQuadro q5(5);
    statements::Mensagens canal;
    ASSERT_TRUE(q5.calcula(canal, ate(1, 2)));
    ASSERT_EQ(q5.tabela("Q5A").size(), 3u);

    // The only journal entry is dated 2019-02-28. An end of 1 March is refused, while 28 February
    // itself is accepted below.
    EXPECT_FALSE(q5.calcula(canal, ate(1, 3)));
    EXPECT_EQ(canal.MsgErro, statements::kMsgPeriodoRecusado);
    EXPECT_EQ(canal.ComponenteFocus, "evDataFim");
    EXPECT_EQ(q5.tabela("Q5A").size(), 3u);  // a refusal computes nothing and empties nothing

    // The same channel object is reused, so this success must reset MsgErro and ComponenteFocus
    // left by the refusal.
    EXPECT_TRUE(q5.calcula(canal, ate(28, 2)));
    EXPECT_EQ(canal.MsgErro, "");
    EXPECT_EQ(canal.ComponenteFocus, "");
    EXPECT_EQ(q5.tabela("Q5C").size(), 4u);
}

// Periods that make no sense and fiscal years that are no plain year: refused on the channel with
// the date to fix, nothing computed, the tables and the revenue keys as they were.
TEST(PassosImpressao, PeriodosEExerciciosRecusados) {
    teste::BaseTeste base("2019");
    base.insere("RECTAB", {"CODRE", "NOMRE"}, {{"1112.01.11.00", "IPTU"}});
    base.insere("CONDIA_TCE", {"BALCO", "CODRE", "DATAE", "CREDI"}, {{"621200000", "11120111", "2019-12-20", "7.00"}});
    // Each case gives the fiscal year written to CADCLI.MEXER, the period, the expected message
    // and the field to focus. The focus is empty when the fiscal year itself is bad, since there
    // is no date to fix.
    const struct {
        const char* exercicio;
        db::Date ini, fim;
        std::string msg;
        const char* foco;
    } casos[] = {
        {"2019", {2019, 1, 1}, {2030, 12, 31}, statements::msgDataForaDoExercicio(false, 2019), "evDataFim"},
        {"2019", {2019, 1, 1}, {2020, 1, 31}, statements::msgDataForaDoExercicio(false, 2019), "evDataFim"},
        {"2019", {2018, 12, 1}, {2019, 1, 31}, statements::msgDataForaDoExercicio(true, 2019), "evDataIni"},
        {"2019", {2019, 12, 31}, {2019, 1, 1}, statements::kMsgInicioAposFim, "evDataIni"},
        {" 19 ", {2019, 1, 1}, {2019, 1, 31}, statements::msgExercicioInvalido(" 19 "), ""},
        {"2101", {2101, 1, 1}, {2101, 1, 31}, statements::msgExercicioInvalido("2101"), ""},
        {"20X9", {2019, 1, 1}, {2019, 1, 31}, statements::msgExercicioInvalido("20X9"), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.exercicio) + " " + c.msg);
        // fechaCliente follows every change of MEXER, here and in the final reset, so the
        // computation does not run on the client row as it was opened before.
        base.executa(std::string("UPDATE CADCLI SET MEXER = '") + c.exercicio + "'");
        base.dm().fechaCliente();
        // A row is added to the first table of each Quadro beforehand. The size check after the
        // refusal then proves the table was neither computed nor emptied.
        for (int quadro : {1, 2, 3, 5}) {
            statements::TabelasQuadro t(quadro);
            t.tabela(t.nomes()[0]).addField("X", db::FieldType::Integer);
            t.tabela(t.nomes()[0]).append({{"X", 1}});
            statements::Mensagens canal;
            EXPECT_FALSE(t.calcula(canal, {c.ini, c.fim, 0}));
            EXPECT_EQ(canal.MsgErro, c.msg);
            EXPECT_EQ(canal.ComponenteFocus, c.foco);
            EXPECT_EQ(t.tabela(t.nomes()[0]).size(), 1u);
        }
        // A refused Quadro 1 must not have refreshed the revenue keys either.
        EXPECT_EQ(chaveReceita(base, "1112.01.11.00"), "NULL");
    }
    // Restores a valid year and runs a whole-year Quadro 1. This shows the refusals came from the
    // cases and not from the base.
    base.executa("UPDATE CADCLI SET MEXER = '2019'");
    base.dm().fechaCliente();
    statements::TabelasQuadro q1(1);
    statements::Mensagens canal;
    EXPECT_TRUE(q1.calcula(canal, ate(31, 12))) << canal.MsgErro;
}

}  // namespace
