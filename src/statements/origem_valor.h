#pragma once
// Where a figure of a computed statement comes from.
//
//   statements::TabelasCalculadas t = {{"Q1", &q1}};              // the tables as computed
//   const auto o = statements::origemDoValor({1, "Q1", 7, "ACUMULADO"}, t, parametros);
//   // o.lancamentos: the journal entries, o.soma their signed sum (R$ 1)
//
// A detail figure of Quadros 1, 2 and 3 comes from journal entries: those that meet the criterion
// of a line and pass (the same texts and record joins the computation sent, never a copy) and fall
// in the grouped row that the pass put into this cell. A pass that sets a column replaces what an
// earlier pass put there; a deducting pass subtracts; so the entries carry their pass and their
// amount with the sign the statement counts it with, and their sum is the figure at R$ 1.
//
// Any other figure (a Quadro 1 title with its formula, every Quadro 5 figure) comes from other
// figures: its components, each with its table, position and column, to be followed down in turn.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/mem_table.h"
#include "statements/calculo_quadros.h"
#include "statements/quadros.h"

namespace statements {

// A figure: the Quadro, its table ("Q1", "Q2", "Q3", "Q5A", "Q5B", "Q5C"), the row's 1-based
// position in that table's final order, and the amount column.
struct Celula {
    int quadro = 0;
    std::string tabela;
    size_t linha = 0;
    std::string coluna;
};

// A figure that another is made of, with the factor it enters with (+1, -1).
struct Componente {
    Celula celula;
    db::Value valor;
    int fator = 1;
    std::string descricao;  // what the row is: its title, or a Quadro 3 row's category and name
};

// One (line, pass) share of a detail figure: the grouped rows whose amount ended in the cell.
struct Contribuicao {
    int linha = 0;      // SEQ of the line
    int passo = 0;
    int sinal = 1;      // -1 for a deducting pass
    double soma = 0;    // its entries' amount at R$ 1 (without the sign)
};

// How a figure is made of its components.
enum class Operacao {
    Lancamentos,  // the signed sum of its journal entries
    Soma,         // the sum of its components times their factors
    Percentual,   // the first component as a percentage of the second (empty when that is 0)
    QuinzePorCento,  // 15 % of its single component
    Vazia,        // a cell the statement leaves empty
};

struct OrigemValor {
    Celula celula;
    db::Value valor;     // the figure as the table holds it
    Operacao operacao = Operacao::Vazia;
    // Journal entries (Operacao::Lancamentos), columns as kColunasLancamento, by date and record key.
    db::MemTable lancamentos{"lancamentos"};
    std::vector<Contribuicao> contribuicoes;
    std::vector<Componente> componentes;
    double soma = 0;  // entries: their signed sum at R$ 1; components: the sum of value times factor
};

// Columns of the entries table: pass, date, account, revenue code, function, subfunction, economic
// category, source group, earmarking group and code, record keys (journal, appropriation,
// commitment), debit, credit and the amount as the statement counts it (signed).
extern const std::vector<std::string> kColunasLancamento;

// The computed tables a figure's origin reads, by name. Quadro 5 also needs "Q1" and "Q3" of the
// same period and unit; Quadros 1 to 3 only their own.
using TabelasCalculadas = std::map<std::string, const db::MemTable*>;

// An unknown table, a row out of range or a column that holds no amount: the message names the
// valid ones.
class CelulaInvalida : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Checks the cell against the tables (CelulaInvalida).
void validaCelula(const Celula& c, const TabelasCalculadas& tabelas);

// The origin of one figure. Reads the database (through the current connection module) for detail
// figures; p: the parameters the tables were computed with.
OrigemValor origemDoValor(const Celula& c, const TabelasCalculadas& tabelas, const ParametrosQuadro& p);

// A total that a report adds over several cells of one column (none of the tables holds it): the
// cells as its components, its value their sum as the report adds them. Its cell names the table
// and column, row 0.
OrigemValor origemDaSoma(const std::vector<Celula>& parcelas, const TabelasCalculadas& tabelas);


// The origin as row tables, for lists and files: the figure (QUADRO, TABELA, LINHA, COLUNA, VALOR,
// SOMA; one row) and its components (QUADRO, TABELA, LINHA, COLUNA, VALOR, FATOR, DESCRICAO).
db::MemTable resumoDaOrigem(const OrigemValor& o);
db::MemTable componentesComoTabela(const OrigemValor& o);

// Amount columns of a table (its Float columns) and the tables of a Quadro.
std::vector<std::string> colunasDeValor(const db::MemTable& t);

}  // namespace statements
