#include "statements/UClasseEnsinoQuadro1.h"

#include <map>

#include "statements/consulta_familia.h"
#include "statements/indice_linhas.h"
#include "statements/valores.h"

namespace statements {

namespace {

// The journal is first grouped by its account and revenue code, so each criterion is evaluated once
// per account and code. Then grouped by the revenue code and by the text it is looked up with in
// RECTAB, so codes that compare
// equal but differ in trailing blanks keep their own names; one name per key (the smallest), so a
// code listed twice in RECTAB never doubles an amount.
const FormaFamilia kForma = {
    "",
    {"BALCO", "CODRE"},  // the journal columns the criteria read (DATAE aside)
    {"BALCO", "CODRE"},  // both compared with patterns without '%' at the end
    {{"P.CODRE", "CODRE"}, {"P.CODRE||'00'", "CHAVE_R"}},
    {},
    {"(SELECT MIN(R.NOMRE) FROM RECTAB R WHERE R.CODRENUMERO = X.CHAVE_R) AS \"NOMRE\""},
    {{"X.CODRE", "CODRE"}, {"X.NOMRE", "NOMRE"}},
    "1, 2",
};

const std::string kPrefixo = "           ";  // eleven spaces before each revenue code

// The title rows that total other rows: target SEQ and its formula (each operand a SEQ, followed by
// the operation that brings it in).
const std::map<int, std::string> kFormulas = {{3, "4+"},        {10, "11+"},      {20, "21+"},
                                              {2, "3+10+20+"}, {31, "32+"},      {40, "41+"},
                                              {30, "31+40+"},  {50, "2+30+"}};

}  // namespace

const FormaFamilia& TEnsinoQ1::Forma() { return kForma; }

std::string TEnsinoQ1::Formula(int seq) {
    const auto f = kFormulas.find(seq);
    return f == kFormulas.end() ? std::string() : f->second;
}

void TEnsinoQ1::defineColunas(db::MemTable& CDS) {
    CDS.addField("QUADRO", db::FieldType::Integer);
    CDS.addField("SEQ", db::FieldType::Integer);
    CDS.addField("RECEITA", db::FieldType::Text, 13);
    CDS.addField("TITULO", db::FieldType::Text, 255);
    CDS.addField("PREV_INICIAL", db::FieldType::Float);
    CDS.addField("PREV_ATUAL", db::FieldType::Float);
    CDS.addField("ACUMULADO", db::FieldType::Float);
}

ResultadoFamilia TEnsinoQ1::Familia(const ParametrosQuadro& p, db::Connection* conexao) {
    return consultaFamilia(kForma, criteriosDoQuadro(1, conjuntoN(p.Exercicio), p.DataFim), p.DataFim, conexao);
}

void TEnsinoQ1::GeraQuadro(const ParametrosQuadro& p, db::MemTable& CDS) {
    if (!CDS.hasFields()) defineColunas(CDS);
    CDS.setIndexFieldNames("");
    MontaQuadro(Familia(p), p.Divisor, CDS);
}

void TEnsinoQ1::MontaQuadro(const ResultadoFamilia& r, int divisor, db::MemTable& CDS) {
    if (!CDS.hasFields()) defineColunas(CDS);
    CDS.setIndexFieldNames("");
    CDS.setRecordsChanges(false);  // computed rows, never written back
    auto titulo = [&](int seq, const std::string& t) { GeraLinha(1, seq, t, nullptr, divisor, CDS); };
    auto detalhe = [&](int seq) { GeraLinha(1, seq, kPrefixo, &r, divisor, CDS); };
    auto formula = [&](int alvo) { CalculaFormula("SEQ", alvo, Formula(alvo), CDS); };

    titulo(1, "A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS");
    titulo(2, "    PROPRIOS");
    titulo(3, "       IMPOSTOS");
    detalhe(4);
    formula(3);
    titulo(10, "       DÍVIDA ATIVA DE IMPOSTOS");
    detalhe(11);
    formula(10);
    titulo(20, "       JUROS E MULTAS DE IMPOSTOS E DE DÍVIDA ATIVA DE IMPOSTOS");
    detalhe(21);
    formula(20);
    formula(2);
    titulo(30, "    TRANSFERÊNCIAS");
    titulo(31, "       FEDERAIS");
    detalhe(32);
    formula(31);
    titulo(40, "       ESTADUAIS");
    detalhe(41);
    formula(40);
    formula(30);
    titulo(50, "TOTAL DE RECEITAS");
    formula(50);

    CDS.setIndexFieldNames("QUADRO;SEQ;RECEITA");
}

void TEnsinoQ1::GeraLinha(int quadro, int seq, const std::string& titulo, const ResultadoFamilia* linhas,
                          int Divisor, db::MemTable& CDS) {
    if (!linhas) {
        CDS.append({{"QUADRO", quadro}, {"SEQ", seq}, {"TITULO", titulo}});
        return;
    }
    for (size_t k = 0; k < linhas->porCriterio.size(); ++k) {
        if (linhas->criterios[k].linha != seq) continue;
        const int passo = linhas->criterios[k].passo;
        const LinhasDoCriterio& rs = linhas->porCriterio[k];
        const int cCodre = rs.fieldIndex("CODRE");
        const int cNomre = rs.fieldIndex("NOMRE");
        const int cValor = int(rs.fields().size()) - 1;
        IndiceLinhas porReceita(CDS, {"QUADRO", "RECEITA"});
        for (size_t i = 0; i < rs.size(); ++i) {
            const std::string codre = textoDe(rs.at(i, cCodre));
            const double v = valorDe(rs.at(i, cValor));
            const double w = r2(v / Divisor);
            auto novaLinha = [&](double inicial, double atual, double acumulado) {
                CDS.append({{"QUADRO", quadro},
                            {"SEQ", seq},
                            {"RECEITA", codre},
                            {"TITULO", titulo + codre + " - " + textoDe(rs.at(i, cNomre))},
                            {"PREV_INICIAL", inicial},
                            {"PREV_ATUAL", atual},
                            {"ACUMULADO", acumulado}});
            };
            if (passo == 1) {
                novaLinha(w, 0.0, 0.0);
                continue;
            }
            // The lookup ignores SEQ: a code is one row of the whole table.
            const auto achada = porReceita.procura({db::Value(quadro), db::Value(codre)});
            if (passo == 2) {
                if (achada) CDS.set(*achada, "PREV_ATUAL", w);
                else novaLinha(0.0, w, 0.0);
            } else if (passo == 3) {
                if (achada) CDS.set(*achada, "ACUMULADO", w);
                else novaLinha(0.0, 0.0, w);
            } else {
                if (achada) CDS.set(*achada, "ACUMULADO", CDS.at(*achada, "ACUMULADO").asDouble() - w);
                else novaLinha(0.0, 0.0, r2((-v) / Divisor));
            }
        }
    }
}

void TEnsinoQ1::CalculaFormula(const std::string& coluna, int alvo, const std::string& formula, db::MemTable& CDS) {
    static const char* kColunas[3] = {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"};
    double total[3] = {0, 0, 0};
    std::string operando;
    for (char ch : formula) {
        if (ch != '+' && ch != '-' && ch != '*' && ch != '/') {
            operando += ch;
            continue;
        }
        const int valorOperando = std::stoi(operando);
        double soma[3];
        for (int c = 0; c < 3; ++c)
            soma[c] = CDS.sum(kColunas[c], [&](const db::MemTable& t, size_t r) {
                const db::Value& v = t.at(r, coluna);
                return !v.isNull() && v.asInt() == valorOperando;
            });
        if (ch == '/' && soma[0] == 0) {
            total[0] = total[1] = total[2] = 0;
        } else {
            for (int c = 0; c < 3; ++c) {
                switch (ch) {
                case '+': total[c] += soma[c]; break;
                case '-': total[c] -= soma[c]; break;
                case '*': total[c] *= soma[c]; break;
                case '/': total[c] = soma[c] == 0 ? 0 : total[c] / soma[c]; break;
                }
            }
        }
        operando.clear();
    }
    const auto linha = CDS.locate({coluna}, {db::Value(alvo)});
    if (!linha) return;
    for (int c = 0; c < 3; ++c) CDS.set(*linha, kColunas[c], r2(total[c]));
}

}  // namespace statements
