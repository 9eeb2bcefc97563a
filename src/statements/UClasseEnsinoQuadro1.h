#pragma once
// TEnsinoQ1: Quadro 1, "RECEITAS DE IMPOSTOS" — tax revenues and tax transfers, the base of the
// minimum application in health, computed into a row table:
//   QUADRO, SEQ, RECEITA, TITULO, PREV_INICIAL, PREV_ATUAL, ACUMULADO
// ordered by "QUADRO;SEQ;RECEITA" when done. Title rows carry their line's formula totals; detail
// rows one revenue code each. Every figure comes from one grouped statement over the journal.
#include <string>

#include "db/connection.h"
#include "db/mem_table.h"
#include "statements/quadros.h"

namespace statements {

struct FormaFamilia;
struct ResultadoFamilia;

class TEnsinoQ1 {
public:
    // Fills CDS (defining its columns on first use). Database errors and a fiscal year that is not
    // a number propagate; the rows appended so far stay.
    static void GeraQuadro(const ParametrosQuadro& p, db::MemTable& CDS);

    static void defineColunas(db::MemTable& CDS);

    // The grouped statement's shape, and the table built from the rows of each line and pass
    // (consultaFamilia of Forma() with criteriosDoQuadro(1, ...)); GeraQuadro is the two together.
    static const FormaFamilia& Forma();
    // Runs the grouped statement of the parameters' period (its Divisor not read), on `conexao` or
    // the current connection.
    static ResultadoFamilia Familia(const ParametrosQuadro& p, db::Connection* conexao = nullptr);
    static void MontaQuadro(const ResultadoFamilia& linhas, int divisor, db::MemTable& CDS);

    // The formula a title row totals its rows with ("3+10+20+": each operand a SEQ, followed by the
    // operation that brings it in), or "" for a row without one.
    static std::string Formula(int seq);

private:
    static void GeraLinha(int quadro, int seq, const std::string& titulo, const ResultadoFamilia* linhas,
                          int divisor, db::MemTable& CDS);
    static void CalculaFormula(const std::string& coluna, int alvo, const std::string& formula, db::MemTable& CDS);
};

}  // namespace statements
