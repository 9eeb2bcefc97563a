#include "statements/UClasseEnsinoQuadro3.h"

#include "statements/consulta_familia.h"
#include "statements/criterios_q3.h"
#include "statements/linhas_detalhe.h"

namespace statements {

namespace {

// Each journal row joined to its appropriation and commitment records as the criteria read them (a
// key repeated there counts once per record, as a join of each entry does), then grouped by the
// classification, the raw earmarking (a null earmarking shows as '000' but finds no name) and the
// account (its exact length kept: its patterns end without '%'); the criteria judge each group once.
// The names come once per grouped row, the smallest per key.
const FormaFamilia kForma = {
    kJuncoesRegistrosQ3,
    {},
    {"BALCO"},
    {{kFuncaoQ3, "FUNCAO"},
     {kSubfuncaoQ3, "SUBFUNCAO"},
     {"P.FONGRUPO", "FONGRUPO"},
     {"P.VINGRUPO", "VINGRUPO_P"},
     {"P.VINCODIGO", "VINCODIGO_P"},
     {kCatecQ3, "CATEC"},
     {"D.MODALIDADE", "MODALIDADE"}},
    {{"P.BALCO", "BALCO"}},
    {"(SELECT MIN(S.NOME) FROM TABSUBFUNCAO S WHERE S.SUBFUNCAO = X.SUBFUNCAO) AS \"FUNCAONOME\"",
     "(SELECT MIN(F.FONGRUPODESC) FROM FONGRUPO F WHERE F.FONGRUPO = X.FONGRUPO) AS \"FONGRUPODESC\"",
     "(SELECT MIN(V.VINCODIGONOME) FROM VINCODIGO V WHERE V.VINGRUPO = X.VINGRUPO_P AND V.VINCODIGO = X.VINCODIGO_P)"
     " AS \"VINCODIGONOME\"",
     "(SELECT MIN(T.NOME) FROM TABCATEC T WHERE T.CATEC = X.CATEC) AS \"NOME\""},
    {{"X.FUNCAO", "FUNCAO"},
     {"X.SUBFUNCAO", "SUBFUNCAO"},
     {"X.FUNCAONOME", "FUNCAONOME"},
     {"X.FONGRUPO", "FONGRUPO"},
     {"X.FONGRUPODESC", "FONGRUPODESC"},
     {"COALESCE(X.VINGRUPO_P,'000')", "VINGRUPO"},
     {"COALESCE(X.VINCODIGO_P,'000')", "VINCODIGO"},
     {"X.VINCODIGONOME", "VINCODIGONOME"},
     {"X.CATEC", "CATEC"},
     {"X.NOME", "NOME"},
     {"X.MODALIDADE", "MODALIDADE"}},
    // Sorted on columns 1, 2, 3, 5, 6 and 8 first, then on the other grouped columns in their order.
    "1, 2, 3, 5, 6, 8, 4, 7, 9, 10, 11",
};

const EsquemaDetalhe kEsquema = {
    {"FUNCAO", "SUBFUNCAO", "FUNCAONOME", "FONGRUPO", "FONGRUPODESC", "VINGRUPO", "VINCODIGO", "VINCODIGONOME",
     "CATEC", "MODALIDADE", "NOME"},
    {"FUNCAO", "SUBFUNCAO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CATEC", "MODALIDADE"},
    {"INICIAL", "ATUALIZADO", "EMPENHADO", "LIQUIDADO", "PAGO"},
};

}  // namespace

const FormaFamilia& TEnsinoQ3::Forma() { return kForma; }
const EsquemaDetalhe& TEnsinoQ3::Esquema() { return kEsquema; }

void TEnsinoQ3::defineColunas(db::MemTable& CDS) {
    CDS.addField("QUADRO", db::FieldType::Integer);
    CDS.addField("SEQ", db::FieldType::Integer);
    CDS.addField("FUNCAO", db::FieldType::Text, 3);
    CDS.addField("SUBFUNCAO", db::FieldType::Text, 3);
    CDS.addField("FUNCAONOME", db::FieldType::Text, 70);
    CDS.addField("TITULO", db::FieldType::Text, 255);
    CDS.addField("FONGRUPO", db::FieldType::Text, 3);
    CDS.addField("FONGRUPODESC", db::FieldType::Text, 70);
    CDS.addField("VINGRUPO", db::FieldType::Text, 3);
    CDS.addField("VINCODIGO", db::FieldType::Text, 3);
    CDS.addField("VINCODIGONOME", db::FieldType::Text, 70);
    CDS.addField("CATEC", db::FieldType::Text, 13);
    CDS.addField("MODALIDADE", db::FieldType::Text, 3);
    CDS.addField("NOME", db::FieldType::Text, 60);
    CDS.addField("INICIAL", db::FieldType::Float);
    CDS.addField("ATUALIZADO", db::FieldType::Float);
    CDS.addField("EMPENHADO", db::FieldType::Float);
    CDS.addField("LIQUIDADO", db::FieldType::Float);
    CDS.addField("PAGO", db::FieldType::Float);
}

ResultadoFamilia TEnsinoQ3::Familia(const ParametrosQuadro& p, db::Connection* conexao) {
    return consultaFamilia(kForma, criteriosDoQuadro(3, true, p.DataFim), p.DataFim, conexao);
}

void TEnsinoQ3::GeraQuadro(const ParametrosQuadro& p, db::MemTable& CDS) {
    if (!CDS.hasFields()) defineColunas(CDS);
    CDS.setIndexFieldNames("");
    MontaQuadro(Familia(p), p.Divisor, CDS);
}


void TEnsinoQ3::MontaQuadro(const ResultadoFamilia& r, int divisor, db::MemTable& CDS) {
    if (!CDS.hasFields()) defineColunas(CDS);
    CDS.setIndexFieldNames("");
    CDS.setRecordsChanges(false);  // computed rows, never written back
    GeraLinha(1, 1, "FUNÇÃO: 10 - SAÚDE / SUBFUNÇÕES TÍPICAS DA SAÚDE", r, divisor, CDS);
    GeraLinha(2, 3, "FUNÇÃO: 10 - SAÚDE / SUBFUNÇÕES ATÍPICAS DA SAÚDE", r, divisor, CDS);
    CDS.setIndexFieldNames("QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;MODALIDADE");
}

void TEnsinoQ3::GeraLinha(int quadro, int seq, const std::string& titulo, const ResultadoFamilia& linhas, int divisor,
                          db::MemTable& CDS) {
    aplicaLinha(CDS, linhas, quadro, seq, titulo, kEsquema, divisor);
}

}  // namespace statements
