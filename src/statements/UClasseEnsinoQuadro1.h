#pragma once
// TEnsinoQ1: Quadro 1, "RECEITAS DE IMPOSTOS" — tax revenues and tax transfers, the base of the
// minimum application in health, computed into a row table:
//   QUADRO, SEQ, RECEITA, TITULO, PREV_INICIAL, PREV_ATUAL, ACUMULADO
// ordered by "QUADRO;SEQ;RECEITA" when done. Title rows carry their line's formula totals; detail
// rows one revenue code each. Class-level parameters only; set them before GeraQuadro.
#include <string>

#include "db/mem_table.h"

namespace statements {

class TEnsinoQ1 {
public:
    static inline std::string Exercicio;  // fiscal year (CADCLI.MEXER); no figure depends on it
    static inline std::string DataIni;    // 'dd.mm.yyyy' with the quotes; no figure depends on it
    static inline std::string DataFim;    // 'dd.mm.yyyy' with the quotes; entries up to it count
    static inline int Divisor = 1;        // 1 or 1000

    // Fills CDS (defining its columns on first use). Database errors and a fiscal year that is not
    // a number propagate; the rows appended so far stay.
    static void GeraQuadro(db::MemTable& CDS);

    static void defineColunas(db::MemTable& CDS);

private:
    static void GeraLinha(int quadro, int seq, const std::string& titulo, const std::string& w1,
                          const std::string& w2, const std::string& w3, const std::string& w4, bool conjuntoN,
                          db::MemTable& CDS);
    static void CalculaFormula(const std::string& coluna, int alvo, const std::string& formula, db::MemTable& CDS);
};

}  // namespace statements
