#pragma once
// TEnsinoQ3: Quadro 3, "DESPESAS ORÇAMENTÁRIAS" — budget expenditure in health (function 10),
// computed into a row table:
//   QUADRO, SEQ, FUNCAO, SUBFUNCAO, FUNCAONOME, TITULO, FONGRUPO, FONGRUPODESC, VINGRUPO, VINCODIGO,
//   VINCODIGONOME, CATEC, MODALIDADE, NOME, INICIAL, ATUALIZADO, EMPENHADO, LIQUIDADO, PAGO
// ordered by "QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;MODALIDADE" when done.
// QUADRO 1 / SEQ 1: typical subfunctions; QUADRO 2 / SEQ 3: the other subfunctions of function 10.
#include <string>

#include "db/connection.h"
#include "db/mem_table.h"
#include "statements/quadros.h"

namespace statements {

struct FormaFamilia;
struct ResultadoFamilia;
struct FormaFamilia;
struct EsquemaDetalhe;

class TEnsinoQ3 {
public:
    static void GeraQuadro(const ParametrosQuadro& p, db::MemTable& CDS);

    static void defineColunas(db::MemTable& CDS);

    // The grouped statement's shape, and the table built from the rows of each line and pass
    // (consultaFamilia of Forma() with criteriosDoQuadro(3, ...)); GeraQuadro is the two together.
    static const FormaFamilia& Forma();
    // Runs the grouped statement of the parameters' period (its Divisor not read), on `conexao` or
    // the current connection.
    static ResultadoFamilia Familia(const ParametrosQuadro& p, db::Connection* conexao = nullptr);
    static void MontaQuadro(const ResultadoFamilia& linhas, int divisor, db::MemTable& CDS);
    static const EsquemaDetalhe& Esquema();  // its pass scheme, for the origin of a figure

private:
    static void GeraLinha(int quadro, int seq, const std::string& titulo, const ResultadoFamilia& linhas, int divisor,
                          db::MemTable& CDS);
};

}  // namespace statements
