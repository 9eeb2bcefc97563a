#pragma once
// TEnsinoQ5: Quadro 5, "RESUMO DA APLICAÇÃO EM SAÚDE - RECURSOS PRÓPRIOS". Runs no SQL of its own:
// it runs Quadro 1 (tables A and B) and Quadro 3 (table C) with its own parameters and derives
//   A: ORDEM, GRUPO, SUBGRUPO, TITULO, VALOR1, VALOR2                 (revenue base, 3 rows)
//   B: ORDEM, GRUPO, COLUNA1, COLUNA2, VALOR1, VALOR2                 (15 % minimum, 1 row)
//   C: QUADRO, ORDEM, GRUPO, SUBGRUPO, TITULO, DOTACAO, DOTACAO_PER, EMPENHADO, EMPENHADO_PER,
//      LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER                       (application, 4 rows)
// in insertion order. Call A, B, C in this order: C reads the bases that B sets.
#include <string>

#include "db/mem_table.h"

namespace statements {

class TEnsinoQ5 {
public:
    static inline std::string Exercicio;
    static inline std::string DataIni;
    static inline std::string DataFim;
    static inline int Divisor = 1;

    // Revenue base carried from table B to table C (Quadro 1 total line, rounded to cents).
    static inline double BasePrevAtualizada = 0;
    static inline double BaseArrecadacao = 0;

    static void GeraQuadroA(db::MemTable& CDS);
    static void GeraQuadroB(db::MemTable& CDS);
    static void GeraQuadroC(db::MemTable& CDS);

private:
    static void copiaParametrosQ1();
    static void copiaParametrosQ3();
};

}  // namespace statements
