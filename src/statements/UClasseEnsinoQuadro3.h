#pragma once
// TEnsinoQ3: Quadro 3, "DESPESAS ORÇAMENTÁRIAS" — budget expenditure in health (function 10),
// computed into a row table:
//   QUADRO, SEQ, FUNCAO, SUBFUNCAO, FUNCAONOME, TITULO, FONGRUPO, FONGRUPODESC, VINGRUPO, VINCODIGO,
//   VINCODIGONOME, CATEC, MODALIDADE, NOME, INICIAL, ATUALIZADO, EMPENHADO, LIQUIDADO, PAGO
// ordered by "QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC;MODALIDADE" when done.
// QUADRO 1 / SEQ 1: typical subfunctions; QUADRO 2 / SEQ 3: the other subfunctions of function 10.
#include <string>

#include "db/mem_table.h"

namespace statements {

class TEnsinoQ3 {
public:
    static inline std::string Exercicio;
    static inline std::string DataIni;
    static inline std::string DataFim;  // 'dd.mm.yyyy' with the quotes; entries up to it count
    static inline int Divisor = 1;      // 1 or 1000

    static void GeraQuadro(db::MemTable& CDS);

    static void defineColunas(db::MemTable& CDS);

private:
    static void GeraLinha(int quadro, int seq, const std::string& titulo, int linha, bool naoNumericos,
                          db::MemTable& CDS);
};

}  // namespace statements
