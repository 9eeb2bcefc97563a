// The one-pass source against the literal queries: randomized journals full of edge values (codes
// just inside and outside every pattern, NULLs, trailing blanks, duplicate names and records,
// missing records, dates around the end date) must give the same tables, cell by cell and in the
// same order, for every Quadro, both fiscal-year sets and both units.
#include <gtest/gtest.h>

#include <random>
#include <typeinfo>

#include <filesystem>

#include "base_teste.h"
#include "db/connection.h"
#include "demo/base_demo.h"
#include "demo/diario.h"
#include "statements/calculo_quadros.h"
#include "statements/fonte_agrupada.h"
#include "statements/fonte_uma_passagem.h"

namespace {

using Opc = std::optional<std::string>;

// Pools that each journal row draws from. Valid codes sit beside near misses: a shorter prefix, an
// extra digit, a leading or trailing blank, a letter, null.
const std::vector<Opc> kBalco = {
    "521110101", "521120101", "521210301", "521100000", "5211", "521", "52111", "621200000", "6212000001",
    "621200000 ", "621320000", "621390000", "62132", "62139", "6213", "522110100", "522110100 ", "52211", "5221",
    "52213", "522130000", "622130100", "622130300", "622130400", "6221303", "6221304", "62213049", "853210000",
    "853220000", "853230000", "853240000", "8532400001", std::nullopt, "111", " 521110101", "52111x101"};
// Holds both null and the empty text, plus a trailing-blank twin of the first code.
const std::vector<Opc> kCodre = {
    "11120111", "111201110", "11120112", "1112011299", "11120118", "11130311", "11130341", "11180111",
    "11180231", "11120113", "11120114", "171801", "17180101", "17180131", "17180141", "17280111", "1112",
    "11129999", "193111", "1911", "19113500", "191135", "1913", "19909951", "172101", "17213632", "172201",
    "17220113", "16301", "163011", "171803", "17381011", "1321", "13210000", "1325", "13250103", "13250106",
    "11211700", "160005", std::nullopt, "", "11120111 ", "1112011"};
const std::vector<Opc> kFonte = {"01", "02", "03", "04", "05", "06", "07", "02 ", std::nullopt, ""};
const std::vector<Opc> kVinGrupo = {"3", "300", "310", "311", "320", "351", "361", "3A", "000", "2", std::nullopt, "30 "};
const std::vector<Opc> kVinCodigo = {"000", "001", "002", std::nullopt};
// Picks are uniform by position, so repeated entries weight the draw: null comes up 3 times in 7.
const std::vector<Opc> kFuncao = {std::nullopt, std::nullopt, std::nullopt, "10", "08", "10", "1 "};
const std::vector<Opc> kSubfuncao = {std::nullopt, std::nullopt, "301", "302", "306", "307", "122", "121",
                                     "300", "999", "30", "3", "30 ", " 30"};
const std::vector<Opc> kCatec = {std::nullopt, std::nullopt, "3.3.90.47.12", "3.3.90.47.1", "3.3.90.47.120",
                                 "3.1.90.01.01", "3.1.90.03.00", "3.3.90.39.00", "3.3.90.39.00 "};
const std::vector<Opc> kModalidade = {"90", "71", "73", "74", "91", std::nullopt, "071", "90 "};
const std::vector<Opc> kCfpro = {"10.301.0001.2001", "10.122.0001.2001", "08.244.0001.2001", "10.3",
                                 std::nullopt, "10.305.0001.2001", "10.999.0001.2001"};
// A code too short for its subfunction: the criteria then guard their numeric comparisons.
const std::vector<Opc> kCfproCurto = {"1", "10.30", "10.301.0001.2001"};
// Narrower pools for a third of the rows, so rows meeting every condition of a line are common.
const std::vector<Opc> kBalcoFoco = {"521110101", "521200000", "621200000", "621200000 ", "621320000", "621390000"};
// Used for a third of the journal rows, alongside the other focus pools.
const std::vector<Opc> kCodreFoco = {"16301", "171803", "17381011", "13210000", "1321", "11120111", "13250103", ""};
const std::vector<Opc> kFonteFoco = {"02", "02 ", "05", "06", "06 ", "", std::nullopt};
const std::vector<Opc> kVinGrupoFoco = {"3", "300", "310", "351", "30 ", std::nullopt};

// Only in the runs that check refusals: texts the database will not compare with a number.
const std::vector<Opc> kSujos = {"AB", "", "1.5", "+30"};

// Seeded with `std::mt19937`, so each seed rebuilds the same journal; the failure message names
// the seed to reproduce it.
class Gerador {
public:
    explicit Gerador(unsigned semente) : r_(semente) {}
    // Uniform in 0..n-1, so n must be at least 1.
    int ate(int n) { return std::uniform_int_distribution<int>(0, n - 1)(r_); }
    // Returns a reference into v, which must not be empty.
    const Opc& de(const std::vector<Opc>& v) { return v[size_t(ate(int(v.size())))]; }
    // Null 1 time in 10 and "0" 1 time in 10. Otherwise 1..2,000,000 cents written with two
    // decimals, e.g. v = 105 gives "1.05" and v = 2,000,000 gives "20000.00".
    Opc centavos() {
        const int t = ate(10);
        if (t == 0) return std::nullopt;
        if (t == 1) return "0";
        const long v = std::uniform_int_distribution<long>(1, 2'000'000)(r_);
        return std::to_string(v / 100) + "." + (v % 100 < 10 ? "0" : "") + std::to_string(v % 100);
    }
    // Null 1 time in 6, otherwise "1" to "n".
    Opc chave(int n) { return ate(6) == 0 ? std::nullopt : Opc(std::to_string(1 + ate(n))); }

private:
    std::mt19937 r_;
};

// Rows in one transaction (the fixture's insert commits each row).
void insere(teste::BaseTeste& b, const std::string& tabela, const std::vector<std::string>& colunas,
            const std::vector<std::vector<Opc>>& linhas) {
    // For columns A, B, C this builds "A, B, C" and "?, ?, ?".
    std::string lista, marcas;
    for (const std::string& c : colunas) {
        lista += (lista.empty() ? "" : ", ") + c;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    // One prepared insert reused for every row and committed once; an empty optional becomes a
    // null Value.
    db::Transaction t(b.dm().Conexao);
    db::PreparedStatement ps = t.prepare("INSERT INTO " + tabela + " (" + lista + ") VALUES (" + marcas + ")");
    for (const auto& linha : linhas) {
        std::vector<db::Value> v;
        for (const Opc& x : linha) v.push_back(x ? db::Value(*x) : db::Value());
        ps.execute(v);
    }
    t.commit();
}

// One journal and its tables; `sujo` puts texts the database refuses among the records.
void preenche(teste::BaseTeste& b, unsigned semente, int ano, bool sujo) {
    // All eight tables are emptied first, so each seed starts from nothing.
    for (const char* t : {"CONDIA_TCE", "RECTAB", "DESDIS", "DESPES", "FONGRUPO", "VINCODIGO", "TABCATEC", "TABSUBFUNCAO"})
        b.executa(std::string("DELETE FROM ") + t);
    Gerador g(semente);
    const std::string a = std::to_string(ano);
    // The year's first and last days, and the days around the 30 June end date the comparisons
    // use.
    const std::vector<std::string> datas = {"01.01." + a, "29.06." + a, "30.06." + a, "01.07." + a, "31.12." + a};

    std::vector<std::vector<Opc>> diario;
    // 1500 rows: 1 in 40 has no date, and a third draw codes from the focus pools.
    for (int i = 0; i < 1500; ++i) {
        const Opc data = g.ate(40) == 0 ? std::nullopt : Opc(datas[size_t(g.ate(int(datas.size())))]);
        const bool foco = g.ate(3) == 0;
        // The values follow the column order given to insere below. FICHA_DES runs 1..8 and PKEMP
        // runs 1..10, more than the records created, so some keys find no record.
        diario.push_back({data, g.de(foco ? kBalcoFoco : kBalco), g.centavos(), g.centavos(),
                          g.de(foco ? kCodreFoco : kCodre), g.de(kFuncao), g.de(kSubfuncao), g.de(kCatec),
                          g.de(foco ? kFonteFoco : kFonte), g.de(foco ? kVinGrupoFoco : kVinGrupo), g.de(kVinCodigo),
                          g.chave(8), g.chave(10)});
    }
    // A fixed row dated 31 December, after the 30 June end date, with a code that is too short.
    diario.push_back({"31.12." + a, "111", "1.00", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    insere(b, "CONDIA_TCE",
             {"DATAE", "BALCO", "DEBIT", "CREDI", "CODRE", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONGRUPO", "VINGRUPO",
              "VINCODIGO", "FICHA_DES", "PKEMP"},
             diario);

    // Records 1..6 and 1..8, some missing, some twice.
    std::vector<std::vector<Opc>> desdis;
    // Each record number from 1 to 7 is skipped 1 time in 5 and written twice 1 time in 4.
    for (int f = 1; f <= 7; ++f) {
        if (g.ate(5) == 0) continue;
        for (int k = g.ate(4) == 0 ? 2 : 1; k > 0; --k)
            desdis.push_back({std::to_string(f), g.ate(3) ? Opc("10") : g.de(kFuncao),
                              sujo && g.ate(3) == 0 ? g.de(kSujos) : g.ate(3) ? g.de(kSubfuncao) : Opc("301"), g.de(kCatec),
                              sujo && g.ate(3) == 0 ? g.de(kSujos) : g.de(kModalidade)});
    }
    insere(b, "DESDIS", {"FICHA", "FUNCAO", "SUBFUNCAO", "CATEC", "MODALIDADE"}, desdis);
    std::vector<std::vector<Opc>> despes;
    for (int e = 1; e <= 9; ++e) {
        if (g.ate(5) == 0) continue;
        for (int k = g.ate(5) == 0 ? 2 : 1; k > 0; --k)
            despes.push_back({std::to_string(e), semente % 2 && g.ate(4) == 0 ? g.de(kCfproCurto) : g.de(kCfpro),
                              g.de(kCatec), g.de(kCatec)});
    }
    insere(b, "DESPES", {"PKEMP", "CFPRO_ANT", "CATEC", "CATEC_ANT"}, despes);

    // Names: keys listed twice with different names, names with accents and trailing blanks.
    std::vector<std::vector<Opc>> rectab;
    for (const Opc& c : kCodre) {
        // Codes that are null or shorter than 8 are skipped, and so is a random quarter.
        if (!c || c->size() < 8 || g.ate(4) == 0) continue;
        // "11120111" gives "1112.01.11.00" and "1112011100". "111201110" and "11120111 " give the
        // same key, so that key can be listed more than once.
        const std::string d = c->substr(0, 4) + "." + c->substr(4, 2) + "." + c->substr(6, 2) + ".00";
        const std::string numero = c->substr(0, 8) + "00";
        rectab.push_back({d, "Receita " + *c, numero});
        // A quarter of the codes get a second name, with an accent and a trailing blank.
        if (g.ate(4) == 0) rectab.push_back({d, "Arrecadação " + *c + " ", numero});
    }
    insere(b, "RECTAB", {"CODRE", "NOMRE", "CODRENUMERO"}, rectab);
    std::vector<std::vector<Opc>> fontes, vinculos, categorias, subfuncoes;
    for (const Opc& f : kFonte)
        if (f && g.ate(4)) fontes.push_back({f, "Fonte " + *f + (g.ate(2) ? "" : " É")});
    // This fixed row, like the three below it, gives a second name to a key whenever the random
    // draw above already kept that key.
    fontes.push_back({"01", "Ações próprias"});
    for (const Opc& v : kVinGrupo)
        for (const Opc& c : kVinCodigo)
            if (v && c && g.ate(3)) vinculos.push_back({v, c, "Vínculo " + *v + "/" + *c});
    vinculos.push_back({"300", "001", "Outro nome"});
    for (const Opc& c : kCatec)
        if (c && g.ate(4)) categorias.push_back({c, "Categoria " + *c});
    categorias.push_back({"3.3.90.47.12", "categoria minúscula"});
    for (const Opc& s : kSubfuncao)
        if (s && g.ate(4)) subfuncoes.push_back({s, "Subfunção " + *s});
    subfuncoes.push_back({"301", "Atenção básica"});
    insere(b, "FONGRUPO", {"FONGRUPO", "FONGRUPODESC"}, fontes);
    insere(b, "VINCODIGO", {"VINGRUPO", "VINCODIGO", "VINCODIGONOME"}, vinculos);
    insere(b, "TABCATEC", {"CATEC", "NOME"}, categorias);
    insere(b, "TABSUBFUNCAO", {"SUBFUNCAO", "NOME"}, subfuncoes);
}

// The outcome of one Quadro, compared field by field between the two sources.
struct Resultado {
    std::vector<db::MemTable> tabelas;
    std::string erro;  // exception type and text, when one was raised
    bool calculado = false;
};

// Runs one Quadro while ativa, built over fonte, is alive. An exception is caught and recorded, so
// two sources that both fail can still be compared.
Resultado calcula(int quadro, const statements::Periodo& p, statements::FonteAgrupada& fonte) {
    statements::FonteAtiva ativa(fonte);
    statements::TabelasQuadro t(quadro);
    Resultado r;
    try {
        statements::Mensagens canal;
        r.calculado = t.calcula(canal, p, "O");
    } catch (const std::exception& e) {
        // The type name is included, so the same message from different exception types counts as
        // a difference.
        r.erro = std::string(typeid(e).name()) + ": " + e.what();
    }
    // Tables are gathered even after an exception, so partly filled tables are compared as well.
    for (const std::string& n : t.nomes()) r.tabelas.push_back(t.tabela(n));
    return r;
}

// First difference, or empty.
std::string diferenca(const Resultado& a, const Resultado& b) {
    // Checks in this order: the error, the computed flag, each table's row count, then each row.
    // It stops at the first difference and prints both tables.
    if (a.erro != b.erro) return "erro: [" + a.erro + "] x [" + b.erro + "]";
    if (a.calculado != b.calculado) return "calculado difere";
    for (size_t t = 0; t < a.tabelas.size(); ++t) {
        const db::MemTable& x = a.tabelas[t];
        const db::MemTable& y = b.tabelas[t];
        if (x.size() != y.size())
            return x.name() + ": " + std::to_string(x.size()) + " x " + std::to_string(y.size()) + " linhas\n" +
                   teste::comoTexto(x) + "---\n" + teste::comoTexto(y);
        for (size_t r = 0; r < x.size(); ++r)
            if (x.row(r) != y.row(r))
                return x.name() + " linha " + std::to_string(r) + "\n" + teste::comoTexto(x) + "---\n" + teste::comoTexto(y);
    }
    return {};
}

// For each seed, unit and Quadro, computes once through the literal queries and once through the
// one-pass source wrapped over a fresh literal source. It adds up how many queries the one-pass
// source answered.
void comparaTudo(const std::string& exercicio, int ano, const std::vector<unsigned>& sementes, bool sujo,
                 int& respondidas) {
    teste::BaseTeste b(exercicio);
    statements::defineExercicio(exercicio);
    // The computing steps must not put their own one-pass source over the literal one here.
    statements::defineConsultaLiteral(true);
    for (unsigned semente : sementes) {
        preenche(b, semente, ano, sujo);
        for (int unidade : {0, 1}) {
            statements::Periodo p;
            // Every run covers 1 January to 30 June.
            p.ini = {ano, 1, 1};
            p.fim = {ano, 6, 30};
            p.grUnidIndex = unidade;
            for (int quadro : {1, 2, 3, 5}) {
                // Fresh sources for each Quadro, so no state carries over between runs.
                statements::FonteSql literal;
                statements::FonteUmaPassagem umaPassagem(literal);
                const Resultado esperado = calcula(quadro, p, literal);
                const Resultado obtido = calcula(quadro, p, umaPassagem);
                // The count shows the one-pass source actually answered queries and did not only
                // pass them through.
                respondidas += umaPassagem.respondidas();
                EXPECT_EQ(diferenca(esperado, obtido), "")
                    << "exercício " << exercicio << ", semente " << semente << ", unidade " << unidade << ", Quadro "
                    << quadro;
            }
        }
    }
}

TEST(FonteUmaPassagem, IgualAsConsultasLiteraisNoConjuntoDe2018EmDiante) {
    int respondidas = 0;
    comparaTudo("2019", 2019, {1, 2, 3, 4}, false, respondidas);
    EXPECT_GT(respondidas, 100);  // the comparison is not the literal path against itself
}

TEST(FonteUmaPassagem, IgualAsConsultasLiteraisNoConjuntoAte2017) {
    int respondidas = 0;
    comparaTudo("2017", 2017, {11, 12, 13}, false, respondidas);
    EXPECT_GT(respondidas, 100);
}

// Texts the database refuses to compare with a number: the same error (or the same tables where
// the database never compares them) through both sources.
TEST(FonteUmaPassagem, TextosRecusadosDaoOMesmoResultado) {
    int respondidas = 0;
    // Only equality is checked here, with no minimum of answered queries.
    comparaTudo("2019", 2019, {21, 22, 23}, true, respondidas);
}

// The demo municipality's year, with its real spread of accounts, codes and records.
TEST(FonteUmaPassagem, IgualAsConsultasLiteraisNaBaseDeDemonstracao) {
    for (int ano : {2017, 2019}) {
        // A folder per year under the temp directory, removed before the build and again at the
        // end.
        const std::string pasta =
            (std::filesystem::temp_directory_path() / ("fonte_uma_passagem_demo" + std::to_string(ano))).string();
        std::filesystem::remove_all(pasta);
        // Twice the demo's minimum number of entries for the year.
        const demo::ResultadoDemo r = demo::criaBaseDemo({pasta, ano, 2 * demo::lancamentosMinimos(ano)});
        {
            // Its scope ends before the folder is removed.
            data::Tdm dm(r.arquivoIni);
            statements::defineExercicio(dm.cliente("MEXER"));
            statements::defineConsultaLiteral(true);
            for (int mes : {6, 12})
                for (int unidade : {0, 1}) {
                    statements::Periodo p;
                    p.ini = {ano, 1, 1};
                    // The end date is 30 June or 31 December.
                    p.fim = {ano, mes, mes == 6 ? 30 : 31};
                    p.grUnidIndex = unidade;
                    for (int quadro : {1, 2, 3, 5}) {
                        statements::FonteSql literal;
                        statements::FonteUmaPassagem umaPassagem(literal);
                        const Resultado esperado = calcula(quadro, p, literal);
                        const Resultado obtido = calcula(quadro, p, umaPassagem);
                        // On the demo data the literal path must compute. The one-pass source must
                        // answer at least once and hand nothing back to the literal source.
                        EXPECT_TRUE(esperado.calculado) << esperado.erro;
                        EXPECT_GT(umaPassagem.respondidas(), 0);
                        EXPECT_EQ(umaPassagem.repassadas(), 0) << "Quadro " << quadro;
                        EXPECT_EQ(diferenca(esperado, obtido), "")
                            << ano << ", mês " << mes << ", unidade " << unidade << ", Quadro " << quadro;
                    }
                }
        }
        std::filesystem::remove_all(pasta);
    }
}

// The computing steps use the one-pass source unless told to keep the literal queries.
TEST(FonteUmaPassagem, ChaveDaConsultaLiteral) {
    statements::defineConsultaLiteral(true);
    EXPECT_TRUE(statements::consultaLiteral());
    // Ends with the one-pass source selected.
    statements::defineConsultaLiteral(false);
    EXPECT_FALSE(statements::consultaLiteral());
}

}  // namespace
