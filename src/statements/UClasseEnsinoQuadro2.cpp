#include "statements/UClasseEnsinoQuadro2.h"

#include "data/funcoes.h"
#include "statements/criterios_q2.h"
#include "statements/fonte_agrupada.h"
#include "statements/linhas_detalhe.h"

namespace statements {

namespace {

// A null debit or credit counts as 0; the name tables are reduced to one name per key so a key
// listed twice never multiplies an amount.
const std::string kDe =
    " FROM CONDIA_TCE P"
    " LEFT JOIN (SELECT FONGRUPO, MIN(FONGRUPODESC) AS FONGRUPODESC FROM FONGRUPO GROUP BY FONGRUPO) F"
    " ON F.FONGRUPO = P.FONGRUPO"
    " LEFT JOIN (SELECT VINGRUPO, VINCODIGO, MIN(VINCODIGONOME) AS VINCODIGONOME FROM VINCODIGO"
    " GROUP BY VINGRUPO, VINCODIGO) V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO"
    " LEFT JOIN (SELECT CODRENUMERO, MIN(NOMRE) AS NOMRE FROM RECTAB GROUP BY CODRENUMERO) R"
    " ON R.CODRENUMERO = (P.CODRE||'00') ";
const std::string kColunas =
    "SELECT P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE, ";
const std::string kDebitoMenosCredito =
    "CAST(COALESCE(SUM(COALESCE(P.DEBIT,0))-SUM(COALESCE(P.CREDI,0)),0) AS NUMERIC(14,2))";
const std::string kCreditoMenosDebito =
    "CAST(COALESCE(SUM(COALESCE(P.CREDI,0))-SUM(COALESCE(P.DEBIT,0)),0) AS NUMERIC(14,2))";
const std::string kAgrupa =
    "GROUP BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE "
    "ORDER BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, P.CODRE, R.NOMRE";

std::string cabeca(int passo) {
    switch (passo) {
    case 1: return kColunas + kDebitoMenosCredito + " AS \"PREVISAO\"" + kDe;
    case 2: return kColunas + kDebitoMenosCredito + " AS \"ATUALIZADO\"" + kDe;
    default: return kColunas + kCreditoMenosDebito + " AS \"ACUMULADO\"" + kDe;
    }
}

const EsquemaDetalhe kEsquema = {
    {"FONGRUPO", "FONGRUPODESC", "VINGRUPO", "VINCODIGO", "VINCODIGONOME", "CODRE", "NOMRE"},
    {"FONGRUPO", "VINGRUPO", "VINCODIGO", "CODRE"},
    {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"},
};

const Passo kPassos[4] = {{1, "PREV_INICIAL"}, {2, "PREV_ATUAL"}, {3, "ACUMULADO"}, {4, "ACUMULADO", true}};

}  // namespace

void TEnsinoQ2::defineColunas(db::MemTable& CDS) {
    CDS.addField("QUADRO", db::FieldType::Integer);
    CDS.addField("SEQ", db::FieldType::Integer);
    CDS.addField("TITULO", db::FieldType::Text, 255);
    CDS.addField("FONGRUPO", db::FieldType::Text, 3);
    CDS.addField("FONGRUPODESC", db::FieldType::Text, 70);
    CDS.addField("VINGRUPO", db::FieldType::Text, 3);
    CDS.addField("VINCODIGO", db::FieldType::Text, 3);
    CDS.addField("VINCODIGONOME", db::FieldType::Text, 70);
    CDS.addField("CODRE", db::FieldType::Text, 13);
    CDS.addField("NOMRE", db::FieldType::Text, 60);
    CDS.addField("PREV_INICIAL", db::FieldType::Float);
    CDS.addField("PREV_ATUAL", db::FieldType::Float);
    CDS.addField("ACUMULADO", db::FieldType::Float);
}

void TEnsinoQ2::GeraQuadro(db::MemTable& CDS, const std::string& /*tipo*/) {
    if (!CDS.hasFields()) defineColunas(CDS);
    CDS.setIndexFieldNames("");
    const bool n = data::AnoMaiorQue2017();
    GeraLinha(1, 1, "TRANSFERÊNCIAS", n, CDS);
    GeraLinha(1, 2, "APLICAÇÕES FINANCEIRAS", n, CDS);
    CDS.setIndexFieldNames("QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE");
}

void TEnsinoQ2::GeraLinha(int quadro, int seq, const std::string& titulo, bool conjuntoN, db::MemTable& CDS) {
    const auto w = criteriosQ2(conjuntoN, seq, DataFim);
    for (const Passo& p : kPassos) {
        const db::MemTable& rs = fonteAtual().consulta({2, seq, p.numero, conjuntoN, cabeca(p.numero) + w[p.numero - 1] + kAgrupa});
        aplicaPasso(CDS, rs, quadro, seq, titulo, kEsquema, p, Divisor);
    }
}

}  // namespace statements
