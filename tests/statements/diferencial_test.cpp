// The grouped statements against the single-line statements they replace: on randomized journals
// full of edge values (repeated name keys, null amounts, codes and dates, codes that are no numbers
// or differ only by trailing blanks, amounts with four decimals, several end dates including a
// month without entries), every line and pass must give the same rows in the same order, and the
// row tables built from them must be the same, for both criteria sets and both units.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <regex>
#include <set>

#include "base_teste.h"
#include "db/connection.h"
#include "referencia_literal.h"
#include "statements/UClasseEnsinoQuadro1.h"
#include "statements/UClasseEnsinoQuadro2.h"
#include "statements/UClasseEnsinoQuadro3.h"
#include "statements/UClasseEnsinoQuadro5.h"
#include "statements/consulta_familia.h"
#include "statements/criterios_q3.h"
#include "statements/quadros.h"

namespace {

using statements::CriterioPasso;

const char* kDatasFim[] = {"'31.01.2019'", "'15.03.2019'", "'31.05.2019'", "'31.12.2019'"};  // May has no entries

const statements::FormaFamilia& forma(int quadro) {
    switch (quadro) {
    case 1: return statements::TEnsinoQ1::Forma();
    case 2: return statements::TEnsinoQ2::Forma();
    default: return statements::TEnsinoQ3::Forma();
    }
}

// Journal codes made from the criteria's own LIKE patterns ('%' becomes a few digits), so every
// line and pass finds rows, among codes that no criterion names.
struct Gerador {
    std::mt19937 rnd;
    std::vector<std::string> contas, receitas, vinculos;
    // Per revenue criterion, an account and a code it names: entries aimed at each line and pass.
    std::vector<std::pair<std::string, std::string>> alvos;

    explicit Gerador(unsigned semente) : rnd(semente) {
        std::set<std::string> b, r, v;
        const std::regex like(R"((P\.\w+) (NOT )?LIKE '([^']*)')");
        for (int q : {1, 2, 3})
            for (bool n : {true, false}) {
                if (q == 3 && !n) continue;
                for (const CriterioPasso& c : statements::criteriosDoQuadro(q, n, "'31.12.2019'")) {
                    std::string conta, receita;
                    for (std::sregex_iterator it(c.criterio.begin(), c.criterio.end(), like), fim; it != fim; ++it) {
                        const std::string col = (*it)[1], p = (*it)[3];
                        (col == "P.BALCO" ? b : col == "P.CODRE" ? r : v).insert(p);
                        if ((*it)[2].matched) continue;
                        if (col == "P.BALCO" && conta.empty()) conta = p;
                        if (col == "P.CODRE" && receita.empty()) receita = p;
                    }
                    if (q == 3 || !receita.empty()) alvos.emplace_back(conta, receita);
                }
            }
        for (const std::string& p : b) contas.push_back(instancia(p));
        for (const std::string& p : r) {
            receitas.push_back(instancia(p));
            receitas.push_back(instancia(p));
        }
        for (const std::string& p : v) vinculos.push_back(instancia(p).substr(0, 3));
        contas.insert(contas.end(), {"621200000 ", "853240000 ", "111110000", "", "5"});
        receitas.insert(receitas.end(), {"99999999", "1112", "A1120111"});
        vinculos.insert(vinculos.end(), {"000", "3A", "500", "31"});
    }
    int ate(int n) { return int(rnd() % unsigned(n)); }
    bool chance(int porCento) { return ate(100) < porCento; }
    std::string um(const std::vector<std::string>& v) { return v[size_t(ate(int(v.size())))]; }
    std::string instancia(const std::string& padrao) {
        std::string s;
        for (char ch : padrao) {
            if (ch != '%') {
                s += ch;
                continue;
            }
            for (int k = ate(3); k > 0; --k) s += char('0' + ate(10));
        }
        return s;
    }
};

// A journal of `linhas` entries with its records and name tables. decimais: scale of DEBIT/CREDI.
struct Diario {
    std::vector<std::string> receitasUsadas;
};

Diario preenche(teste::BaseTeste& base, unsigned semente, int decimais, bool naoNumericos, int linhas) {
    Gerador g(semente);
    Diario d;
    if (decimais != 2) {
        base.executa("ALTER TABLE CONDIA_TCE DROP DEBIT");
        base.executa("ALTER TABLE CONDIA_TCE DROP CREDI");
        base.executa("ALTER TABLE CONDIA_TCE ADD DEBIT NUMERIC(15," + std::to_string(decimais) + ")");
        base.executa("ALTER TABLE CONDIA_TCE ADD CREDI NUMERIC(15," + std::to_string(decimais) + ")");
    }
    db::Transaction t(base.dm().Conexao);
    auto texto = [](const std::string& s) { return db::Value(s); };
    auto opcao = [&](int nulo, const std::vector<std::string>& v) { return g.chance(nulo) ? db::Value() : texto(g.um(v)); };

    // A pool of codes so groups gather several entries.
    std::vector<std::string> receitas;
    for (int i = 0; i < 150; ++i) receitas.push_back(g.um(g.receitas));
    for (const auto& [conta, receita] : g.alvos) receitas.push_back(g.instancia(receita));
    // Codes that differ only by a trailing blank are grouped as one by the database; when their
    // names differ too (the one without the blank is named in RECTAB) each keeps its own row, else
    // the one row shows whichever form the database met first. Only the first case has one answer.
    std::vector<std::string> comBranco;
    const std::vector<std::string> fontes = {"01", "02", "03", "04", "05", "06", "07", "X"};
    const std::vector<std::string> funcoes = naoNumericos ? std::vector<std::string>{"10", "10", "10", "12", "X", " "}
                                                          : std::vector<std::string>{"10", "10", "10", "12"};
    const std::vector<std::string> subfuncoes =
        naoNumericos ? std::vector<std::string>{"301", "302", "303", "304", "305", "306", "122", "300", "307", "361", "ABC", ""}
                     : std::vector<std::string>{"301", "302", "303", "304", "305", "306", "122", "300", "307", "361"};
    const std::vector<std::string> categorias = {"3.1.90.01.00", "3.1.90.03.01", "3.3.90.47.12", "3.3.90.47.121",
                                                 "3.3.90.39.00", "4.4.90.52.00", "3.1.90.11.00"};
    const std::vector<std::string> modalidades =
        naoNumericos ? std::vector<std::string>{"90", "90", "71", "73", "74", "91", "AB"}
                     : std::vector<std::string>{"90", "90", "71", "73", "74", "91"};

    // Name tables: some keys twice (the smallest name shows), some names null, some keys missing.
    auto pr = t.prepare("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES (?, ?, ?)");
    for (size_t i = 0; i < receitas.size(); ++i) {
        if (i % 7 == 3) continue;
        if (i % 11 != 0) comBranco.push_back(receitas[i]);
        const int vezes = i % 5 == 0 ? 2 : 1;
        for (int k = 0; k < vezes; ++k)
            pr.execute({texto(receitas[i]), i % 11 == 0 ? db::Value() : texto("RECEITA " + std::to_string(i) + char('B' - k)),
                        texto((receitas[i] + "00").substr(0, 13))});
    }
    auto pf = t.prepare("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)");
    for (size_t i = 0; i + 1 < fontes.size(); ++i)
        for (int k = 0; k < (i % 3 == 0 ? 2 : 1); ++k) pf.execute({texto(fontes[i]), texto("FONTE " + fontes[i] + char('B' - k))});
    auto pv = t.prepare("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");
    for (const std::string& vg : g.vinculos)
        for (const char* vc : {"001", "002"})
            if (g.chance(80)) pv.execute({texto(vg), texto(vc), texto("VINCULO " + vg + vc)});
    pv.execute({texto("000"), texto("000"), texto("SEM VINCULO")});
    pv.execute({texto("000"), texto("000"), texto("SEM VINCULO 2")});
    auto pt = t.prepare("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)");
    for (size_t i = 0; i + 1 < categorias.size(); ++i)
        for (int k = 0; k < (i % 2 == 0 ? 2 : 1); ++k) pt.execute({texto(categorias[i]), texto("CATEGORIA " + std::to_string(i) + char('B' - k))});
    auto ps = t.prepare("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)");
    for (size_t i = 0; i + 2 < subfuncoes.size(); ++i)
        for (int k = 0; k < (i % 3 == 0 ? 2 : 1); ++k) ps.execute({texto(subfuncoes[i]), texto("SUBFUNCAO " + subfuncoes[i] + char('B' - k))});

    // Records: appropriation 7 and commitment 9 listed twice (a join counts their entries twice).
    auto pd = t.prepare("INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE) VALUES (?, ?, ?, ?, ?)");
    for (int f = 1; f <= 30; ++f)
        for (int k = 0; k < (f == 7 ? 2 : 1); ++k)
            pd.execute({db::Value(f), opcao(15, funcoes), opcao(15, subfuncoes), opcao(20, categorias), opcao(10, modalidades)});
    auto pe = t.prepare("INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (?, ?, ?, ?)");
    for (int e = 1; e <= 40; ++e)
        for (int k = 0; k < (e == 9 ? 2 : 1); ++k)
            pe.execute({db::Value(e), opcao(50, categorias), opcao(60, categorias),
                        g.chance(40) ? db::Value() : texto(g.um(funcoes) + "." + g.um(subfuncoes) + ".0001.2001")});

    auto pj = t.prepare(
        "INSERT INTO CONDIA_TCE (CODIGO, DATAE, BALCO, DEBIT, CREDI, CODRE, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONGRUPO, "
        "VINGRUPO, VINCODIGO, FICHA_DES, PKEMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto valor = [&]() -> db::Value {
        if (g.chance(15)) return db::Value();
        std::string s = std::to_string(g.ate(100000)) + ".";
        for (int k = 0; k < decimais; ++k) s += char('0' + (k >= 2 && g.chance(50) ? 5 : g.ate(10)));
        return texto(g.chance(10) ? "-" + s : s);
    };
    const int meses[] = {1, 1, 2, 3, 3, 4, 6, 7, 9, 12};
    for (int i = 0; i < linhas; ++i) {
        db::Value data;
        if (!g.chance(3)) {
            const int mes = meses[g.ate(10)];
            data = db::Value(db::Date{2019, mes, g.chance(20) ? (mes == 3 ? 15 : 31 - (mes == 4 || mes == 6 || mes == 9) * 1) : 1 + g.ate(28)});
            if (mes == 2 && data.asDate().day > 28) data = db::Value(db::Date{2019, 2, 28});
        }
        std::string codre = g.chance(5) ? g.um(comBranco) + " " : g.um(receitas);
        std::string conta = g.um(g.contas);
        db::Value fonte = opcao(5, fontes), vinculo = opcao(8, g.vinculos), subfuncao = opcao(25, subfuncoes);
        if (g.chance(45)) {
            const auto& [c, r] = g.alvos[size_t(g.ate(int(g.alvos.size())))];
            conta = g.instancia(c);
            if (!r.empty()) codre = g.instancia(r);
            if (r.empty()) subfuncao = texto(g.um({"301", "122", "300", "307"}));
            if (g.chance(50)) fonte = texto(g.chance(50) ? "02" : "05");
            if (g.chance(50)) vinculo = texto(g.chance(50) ? "300" : "311");
        }
        std::vector<db::Value> lancamento = {
            db::Value(i + 1), data, g.chance(2) ? db::Value() : texto(conta), valor(), valor(),
            g.chance(4) ? db::Value() : texto(codre), g.chance(30) ? texto("10") : opcao(20, funcoes), subfuncao,
            opcao(40, categorias), fonte, vinculo, opcao(8, {"001", "002", "01"}),
            g.chance(15) ? db::Value() : db::Value(1 + g.ate(32)), g.chance(25) ? db::Value() : db::Value(1 + g.ate(42))};
        pj.execute(lancamento);
        // A twin whose account differs only by a trailing blank: grouped with it, yet a pattern
        // without '%' at its end tells the two apart.
        if (!lancamento[2].isNull() && g.chance(10)) {
            lancamento[0] = db::Value(linhas + i + 1);
            lancamento[2] = texto(lancamento[2].asString() + " ");
            pj.execute(lancamento);
        }
    }
    t.commit();
    return d;
}

std::string tabela(const db::MemTable& t) {
    std::string s;
    for (size_t r = 0; r < t.size(); ++r) {
        for (size_t c = 0; c < t.fields().size(); ++c) {
            const db::Value& v = t.at(r, int(c));
            if (v.isNull()) s += "NULL|";
            else if (t.fields()[c].type == db::FieldType::Float) {
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.17g|", v.asDouble());
                s += buf;
            } else s += v.asString() + "|";
        }
        s += "\n";
    }
    return s;
}

void monta(int quadro, const statements::ResultadoFamilia& r, int divisor, db::MemTable& t) {
    switch (quadro) {
    case 1: statements::TEnsinoQ1::MontaQuadro(r, divisor, t); break;
    case 2: statements::TEnsinoQ2::MontaQuadro(r, divisor, t); break;
    default: statements::TEnsinoQ3::MontaQuadro(r, divisor, t); break;
    }
}

struct Variante {
    unsigned semente;
    int decimais;
    bool naoNumericos;
};

class Diferencial : public testing::TestWithParam<Variante> {};

TEST_P(Diferencial, CadaLinhaEPassoComoSuaConsultaDeUmaLinha) {
    const Variante v = GetParam();
    teste::BaseTeste base("2019");
    const Diario d = preenche(base, v.semente, v.decimais, v.naoNumericos, 2500);
    std::set<std::string> semLinhas;  // (quadro, set, line, pass) that found no rows at any end date
    std::set<std::string> comLinhas;
    for (const char* dataFim : kDatasFim) {
        for (bool n : {true, false}) {
            db::MemTable tabelas[2][4];  // [reference, grouped][quadro 1, 2, 3, Q1 of set]
            for (int quadro : {1, 2, 3}) {
                SCOPED_TRACE(std::string("quadro ") + std::to_string(quadro) + " conjunto " + (n ? "N" : "O") + " até " + dataFim);
                const auto criterios = statements::criteriosDoQuadro(quadro, n, dataFim);
                const auto esperado = teste::familiaPorLinha(quadro, criterios);
                const auto obtido = statements::consultaFamilia(forma(quadro), criterios, dataFim);
                EXPECT_EQ(teste::diferenca(esperado, obtido, quadro == 3), "");
                for (size_t k = 0; k < criterios.size(); ++k) {
                    const std::string chave = std::to_string(quadro) + (quadro == 3 || n ? "N" : "O") + " linha " +
                                              std::to_string(criterios[k].linha) + " passo " + std::to_string(criterios[k].passo);
                    (esperado.porCriterio[k].isEmpty() ? semLinhas : comLinhas).insert(chave);
                }
                for (int divisor : {1, 1000}) {
                    db::MemTable a, b;
                    monta(quadro, esperado, divisor, a);
                    monta(quadro, obtido, divisor, b);
                    EXPECT_EQ(tabela(a), tabela(b)) << "divisor " << divisor;
                    if (divisor == 1) {
                        tabelas[0][quadro - 1] = a;
                        tabelas[1][quadro - 1] = b;
                    }
                }
            }
            // Quadro 5 from each pair of Quadro 1 and 3 tables.
            std::string q5[2];
            for (int lado : {0, 1}) {
                db::MemTable a, b, c;
                statements::TEnsinoQ5::GeraQuadroA(tabelas[lado][0], a);
                const auto base5 = statements::TEnsinoQ5::GeraQuadroB(tabelas[lado][0], b);
                statements::TEnsinoQ5::GeraQuadroC(tabelas[lado][2], base5, c);
                q5[lado] = tabela(a) + tabela(b) + tabela(c);
            }
            EXPECT_EQ(q5[0], q5[1]);
        }
    }
    for (const std::string& c : comLinhas) semLinhas.erase(c);
    EXPECT_TRUE(semLinhas.empty()) << "sem lançamentos: " << *semLinhas.begin();
}

INSTANTIATE_TEST_SUITE_P(Diarios, Diferencial,
                         testing::Values(Variante{11, 2, false}, Variante{12, 2, true}, Variante{13, 4, true}),
                         [](const testing::TestParamInfo<Variante>& i) {
                             return "semente" + std::to_string(i.param.semente) + "_decimais" + std::to_string(i.param.decimais) +
                                    (i.param.naoNumericos ? "_codigosNaoNumericos" : "");
                         });

// The comparison notices a criterion that selects other entries: the grouped statement is given
// Quadro 1 with one account pattern widened, and an entry that only the wider pattern takes.
TEST(DiferencialControle, CriterioAlteradoNaoPassa) {
    teste::BaseTeste base("2019");
    preenche(base, 21, 2, false, 200);
    base.insere("CONDIA_TCE", {"BALCO", "CODRE", "DATAE", "CREDI"}, {{"6212000001", "11120111", "2019-01-10", "10.00"}});
    const auto criterios = statements::criteriosDoQuadro(1, true, "'31.12.2019'");
    auto alterados = criterios;
    const std::string de = "P.BALCO LIKE '621200000'", para = "P.BALCO LIKE '621200000%'";
    ASSERT_NE(alterados[2].criterio.find(de), std::string::npos);
    alterados[2].criterio.replace(alterados[2].criterio.find(de), de.size(), para);
    alterados[2].preFiltro.clear();  // the account condition it carried is the old one

    const auto esperado = teste::familiaPorLinha(1, criterios);
    EXPECT_EQ(teste::diferenca(esperado, statements::consultaFamilia(forma(1), criterios, "'31.12.2019'")), "");
    const std::string d = teste::diferenca(esperado, statements::consultaFamilia(forma(1), alterados, "'31.12.2019'"));
    EXPECT_NE(d, "");
    EXPECT_EQ(d.rfind("linha 4 passo 3", 0), 0u) << d;
}

}  // namespace
