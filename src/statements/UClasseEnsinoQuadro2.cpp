#include "statements/UClasseEnsinoQuadro2.h"

#include "statements/consulta_familia.h"
#include "statements/linhas_detalhe.h"

namespace statements {

namespace {

// The journal is first grouped by the columns the criteria read, so each criterion is evaluated once
// per combination. Then grouped by the journal's own keys and by the text the revenue name is looked up with (codes that
// compare equal but differ in trailing blanks keep their own names); the names come once per
// grouped row, the smallest per key, so a key listed twice never multiplies an amount.
const FormaFamilia kForma = {
    "",
    {"BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO"},  // the journal columns the criteria read
    {"BALCO", "CODRE"},  // compared with patterns without '%' at the end
    {{"P.FONGRUPO", "FONGRUPO"},
     {"P.VINGRUPO", "VINGRUPO"},
     {"P.VINCODIGO", "VINCODIGO"},
     {"P.CODRE", "CODRE"},
     {"P.CODRE||'00'", "CHAVE_R"}},
    {},
    {"(SELECT MIN(F.FONGRUPODESC) FROM FONGRUPO F WHERE F.FONGRUPO = X.FONGRUPO) AS \"FONGRUPODESC\"",
     "(SELECT MIN(V.VINCODIGONOME) FROM VINCODIGO V WHERE V.VINGRUPO = X.VINGRUPO AND V.VINCODIGO = X.VINCODIGO)"
     " AS \"VINCODIGONOME\"",
     "(SELECT MIN(R.NOMRE) FROM RECTAB R WHERE R.CODRENUMERO = X.CHAVE_R) AS \"NOMRE\""},
    {{"X.FONGRUPO", "FONGRUPO"},
     {"X.FONGRUPODESC", "FONGRUPODESC"},
     {"X.VINGRUPO", "VINGRUPO"},
     {"X.VINCODIGO", "VINCODIGO"},
     {"X.VINCODIGONOME", "VINCODIGONOME"},
     {"X.CODRE", "CODRE"},
     {"X.NOMRE", "NOMRE"}},
    "1, 2, 3, 4, 5, 6, 7",
};

const EsquemaDetalhe kEsquema = {
    {"FONGRUPO", "FONGRUPODESC", "VINGRUPO", "VINCODIGO", "VINCODIGONOME", "CODRE", "NOMRE"},
    {"FONGRUPO", "VINGRUPO", "VINCODIGO", "CODRE"},
    {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"},
};

}  // namespace

const FormaFamilia& TEnsinoQ2::Forma() { return kForma; }
const EsquemaDetalhe& TEnsinoQ2::Esquema() { return kEsquema; }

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

ResultadoFamilia TEnsinoQ2::Familia(const ParametrosQuadro& p, db::Connection* conexao) {
    return consultaFamilia(kForma, criteriosDoQuadro(2, conjuntoN(p.Exercicio), p.DataFim), p.DataFim, conexao);
}

void TEnsinoQ2::GeraQuadro(const ParametrosQuadro& p, db::MemTable& CDS) {
    if (!CDS.hasFields()) defineColunas(CDS);
    CDS.setIndexFieldNames("");
    MontaQuadro(Familia(p), p.Divisor, CDS);
}


void TEnsinoQ2::MontaQuadro(const ResultadoFamilia& r, int divisor, db::MemTable& CDS) {
    if (!CDS.hasFields()) defineColunas(CDS);
    CDS.setIndexFieldNames("");
    CDS.setRecordsChanges(false);  // computed rows, never written back
    GeraLinha(1, 1, "TRANSFERÊNCIAS", r, divisor, CDS);
    GeraLinha(1, 2, "APLICAÇÕES FINANCEIRAS", r, divisor, CDS);
    CDS.setIndexFieldNames("QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE");
}

void TEnsinoQ2::GeraLinha(int quadro, int seq, const std::string& titulo, const ResultadoFamilia& linhas, int divisor,
                          db::MemTable& CDS) {
    aplicaLinha(CDS, linhas, quadro, seq, titulo, kEsquema, divisor);
}

}  // namespace statements
