#pragma once
// TEnsinoQ2: Quadro 2, "RECEITAS VINCULADAS" — revenues earmarked for health, computed into a row table:
//   QUADRO, SEQ, TITULO, FONGRUPO, FONGRUPODESC, VINGRUPO, VINCODIGO, VINCODIGONOME, CODRE, NOMRE,
//   PREV_INICIAL, PREV_ATUAL, ACUMULADO
// ordered by "QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE" when done. Two lines (SEQ 1 transfers,
// SEQ 2 financial applications), detail rows only. Class-level parameters only.
#include <string>

#include "db/mem_table.h"

namespace statements {

class TEnsinoQ2 {
public:
    static inline std::string Exercicio;
    static inline std::string DataIni;
    static inline std::string DataFim;  // 'dd.mm.yyyy' with the quotes; entries up to it count
    static inline int Divisor = 1;      // 1 or 1000

    // tipo: the Quadro 2 setting ("O" or "C"); both compute the statement from the budget forecast.
    static void GeraQuadro(db::MemTable& CDS, const std::string& tipo = "O");

    static void defineColunas(db::MemTable& CDS);

private:
    static void GeraLinha(int quadro, int seq, const std::string& titulo, bool conjuntoN, db::MemTable& CDS);
};

}  // namespace statements
