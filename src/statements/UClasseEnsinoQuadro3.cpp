#include "statements/UClasseEnsinoQuadro3.h"

#include "data/base_dados.h"

#include "statements/criterios_q3.h"
#include "statements/fonte_agrupada.h"
#include "statements/linhas_detalhe.h"

namespace statements {

namespace {

// A null debit or credit counts as 0; the name tables are reduced to one name per key so a key
// listed twice never multiplies an amount.
std::string cabeca(int passo) {
    static const char* kAlias[5] = {"INICIAL", "ATUALIZADO", "EMPENHADO", "LIQUIDADO", "PAGO"};
    const std::string valor = passo <= 2 ? "CAST(COALESCE(SUM(COALESCE(P.DEBIT,0))-SUM(COALESCE(P.CREDI,0)),0) AS NUMERIC(14,2))"
                                         : "CAST(COALESCE(SUM(COALESCE(P.CREDI,0))-SUM(COALESCE(P.DEBIT,0)),0) AS NUMERIC(14,2))";
    return std::string("SELECT ") + kFuncaoQ3 + " AS \"FUNCAO\", " + kSubfuncaoQ3 +
           " AS \"SUBFUNCAO\", S.NOME AS \"FUNCAONOME\", P.FONGRUPO, F.FONGRUPODESC,"
           " COALESCE(P.VINGRUPO,'000') AS \"VINGRUPO\", COALESCE(P.VINCODIGO,'000') AS \"VINCODIGO\","
           " V.VINCODIGONOME, " + kCatecQ3 + " AS \"CATEC\", T.NOME, D.MODALIDADE AS \"MODALIDADE\", " + valor +
           " AS \"" + kAlias[passo - 1] + "\""
           " FROM CONDIA_TCE P"
           " LEFT JOIN (SELECT FONGRUPO, MIN(FONGRUPODESC) AS FONGRUPODESC FROM FONGRUPO GROUP BY FONGRUPO) F"
           " ON F.FONGRUPO = P.FONGRUPO"
           " LEFT JOIN (SELECT VINGRUPO, VINCODIGO, MIN(VINCODIGONOME) AS VINCODIGONOME FROM VINCODIGO"
           " GROUP BY VINGRUPO, VINCODIGO) V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO"
           " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES"
           " LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP"
           " LEFT JOIN (SELECT CATEC, MIN(NOME) AS NOME FROM TABCATEC GROUP BY CATEC) T ON T.CATEC = " + kCatecQ3 +
           " LEFT JOIN (SELECT SUBFUNCAO, MIN(NOME) AS NOME FROM TABSUBFUNCAO GROUP BY SUBFUNCAO) S"
           " ON S.SUBFUNCAO = " + kSubfuncaoQ3 + " ";
}

const char* kAgrupa = "GROUP BY 1,2,3,4,5,6,7,8,9,10,11 ORDER BY 1,2,3,5,6,8";

const EsquemaDetalhe kEsquema = {
    {"FUNCAO", "SUBFUNCAO", "FUNCAONOME", "FONGRUPO", "FONGRUPODESC", "VINGRUPO", "VINCODIGO", "VINCODIGONOME",
     "CATEC", "MODALIDADE", "NOME"},
    {"FUNCAO", "SUBFUNCAO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CATEC", "MODALIDADE"},
    {"INICIAL", "ATUALIZADO", "EMPENHADO", "LIQUIDADO", "PAGO"},
};

const Passo kPassos[5] = {{1, "INICIAL"}, {2, "ATUALIZADO"}, {3, "EMPENHADO"}, {4, "LIQUIDADO"}, {5, "PAGO"}};

}  // namespace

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

void TEnsinoQ3::GeraQuadro(db::MemTable& CDS) {
    if (!CDS.hasFields()) defineColunas(CDS);
    CDS.setIndexFieldNames("");
    db::MemTable codigos("qrCodigos");
    data::Tdm::current().abre(codigos, consultaCodigosNaoNumericosQ3());
    const bool naoNumericos = !codigos.isEmpty() && codigos.at(0, 0).asInt() != 0;
    GeraLinha(1, 1, "FUNÇÃO: 10 - SAÚDE / SUBFUNÇÕES TÍPICAS DA SAÚDE", 1, naoNumericos, CDS);
    GeraLinha(2, 3, "FUNÇÃO: 10 - SAÚDE / SUBFUNÇÕES ATÍPICAS DA SAÚDE", 2, naoNumericos, CDS);
    CDS.setIndexFieldNames("QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;MODALIDADE");
}

void TEnsinoQ3::GeraLinha(int quadro, int seq, const std::string& titulo, int linha, bool naoNumericos,
                          db::MemTable& CDS) {
    const auto w = criteriosQ3(linha, DataFim, naoNumericos);
    for (const Passo& p : kPassos) {
        const db::MemTable& rs = fonteAtual().consulta({3, seq, p.numero, true, cabeca(p.numero) + w[p.numero - 1] + kAgrupa});
        aplicaPasso(CDS, rs, quadro, seq, titulo, kEsquema, p, Divisor);
    }
}

}  // namespace statements
