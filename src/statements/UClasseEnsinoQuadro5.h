#pragma once
// TEnsinoQ5: Quadro 5, "RESUMO DA APLICAÇÃO EM SAÚDE - RECURSOS PRÓPRIOS". Runs no SQL of its own:
// it derives from a Quadro 1 table (tables A and B) and a Quadro 3 table (table C)
//   A: ORDEM, GRUPO, SUBGRUPO, TITULO, VALOR1, VALOR2                 (revenue base, 3 rows)
//   B: ORDEM, GRUPO, COLUNA1, COLUNA2, VALOR1, VALOR2                 (15 % minimum, 1 row)
//   C: QUADRO, ORDEM, GRUPO, SUBGRUPO, TITULO, DOTACAO, DOTACAO_PER, EMPENHADO, EMPENHADO_PER,
//      LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER                       (application, 4 rows)
// in insertion order. Callers that already hold the Quadro 1 and 3 tables of the same period and
// unit pass them in; GeraQuadro computes them once and derives the three tables.
#include <string>
#include <vector>

#include "db/mem_table.h"
#include "statements/quadros.h"

namespace statements {

// The revenue base that table B gives to table C (Quadro 1 total line, rounded to cents).
struct BaseReceita {
    double BasePrevAtualizada = 0;
    double BaseArrecadacao = 0;
};

class TEnsinoQ5 {
public:
    // Computes Quadro 1 and Quadro 3 once each (at the same time, Quadro 1 on a connection of its
    // own) and fills A, B and C from them. An error of either leaves the three tables empty.
    static void GeraQuadro(const ParametrosQuadro& p, db::MemTable& A, db::MemTable& B, db::MemTable& C);
    // The same for every unit given (tables A, B and C each), Quadros 1 and 3 computed once for all.
    // Quadro 3 reads on `conexao` (the current connection when none), Quadro 1 on one of its own.
    static void GeraQuadros(const ParametrosQuadro& p, const std::vector<SaidaQuadro>& saidas,
                            db::Connection* conexao = nullptr);

    // From a computed Quadro 1 table (t1) and Quadro 3 table (t3) of one period and unit: the three
    // tables at once (emptied first), returning the revenue bases; or each table on its own.
    static BaseReceita GeraQuadroDe(const db::MemTable& t1, const db::MemTable& t3, db::MemTable& A, db::MemTable& B,
                                    db::MemTable& C);
    static void GeraQuadroA(const db::MemTable& t1, db::MemTable& CDS);
    static BaseReceita GeraQuadroB(const db::MemTable& t1, db::MemTable& CDS);
    static void GeraQuadroC(const db::MemTable& t3, const BaseReceita& base, db::MemTable& CDS);

    // Table A: each row's Quadro 1 line (SEQ), ORDEM and title; its VALOR1 adds that line's
    // PREV_ATUAL and VALOR2 its ACUMULADO (ColunaQ1). Table B and the percentages of table C take
    // Quadro 1's total line, kLinhaTotalQ1, in the same columns.
    struct LinhaA {
        int seq, ordem;
        const char* titulo;
    };
    static const std::vector<LinhaA>& LinhasA();
    static std::string ColunaQ1(const std::string& colunaQ5);
    static constexpr int kLinhaTotalQ1 = 50;

    // Which Quadro 3 rows table C adds, for the origin of its figures: DOTACAO of line 1 takes the
    // own resources, its other amounts the own resources in earmarking group 3xx; deduction i (0
    // retirements, 1 pensions; lines 2 and 3) those of its economic category.
    static bool RecursoProprio(const db::MemTable& t3, size_t r);
    static bool ProprioVinculo3(const db::MemTable& t3, size_t r);
    static bool Deducao(int i, const db::MemTable& t3, size_t r);
};

}  // namespace statements
