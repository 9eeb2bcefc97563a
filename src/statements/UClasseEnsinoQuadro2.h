#pragma once
// TEnsinoQ2: Quadro 2, "RECEITAS VINCULADAS" — revenues earmarked for health, computed into a row table:
//   QUADRO, SEQ, TITULO, FONGRUPO, FONGRUPODESC, VINGRUPO, VINCODIGO, VINCODIGONOME, CODRE, NOMRE,
//   PREV_INICIAL, PREV_ATUAL, ACUMULADO
// ordered by "QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE" when done. Two lines (SEQ 1 transfers,
// SEQ 2 financial applications), detail rows only, from one grouped statement over the journal.
#include <string>

#include "db/connection.h"
#include "db/mem_table.h"
#include "statements/quadros.h"

namespace statements {

struct FormaFamilia;
struct ResultadoFamilia;
struct FormaFamilia;
struct EsquemaDetalhe;

class TEnsinoQ2 {
public:
    // p.tipo: the Quadro 2 setting ("O" or "C"); both compute the statement from the budget forecast.
    static void GeraQuadro(const ParametrosQuadro& p, db::MemTable& CDS);

    static void defineColunas(db::MemTable& CDS);

    // The grouped statement's shape, and the table built from the rows of each line and pass
    // (consultaFamilia of Forma() with criteriosDoQuadro(2, ...)); GeraQuadro is the two together.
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
