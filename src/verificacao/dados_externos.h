#pragma once
// What the checks read from the database beyond the statements: the account consultation of the
// committed accounts, and the journal data that the statements leave out. Each value typed by the
// user (the period) is bound.
#include "statements/calculo_quadros.h"
#include "verificacao/verificacoes.h"

namespace verificacao {

// The committed accounts of Quadro 3, one consultation prefix each.
extern const char* const kContasEmpenho[5];

// Runs on the current connection (data::Tdm::current()); database errors propagate.
DadosExternos procuraDadosExternos(const statements::Periodo& periodo);

// The pieces, for tests.
std::optional<double> empenhadoNaConsulta(const db::Date& fim);
// Entries that the consultation finds (function 10, committed accounts, up to fim), whose
// subfunction is a number, and that neither line of Quadro 3 takes by its own committed criteria
// (modality, category, earmarking, subfunction): they explain the difference between the two. An
// entry with a broken subfunction is left to funcaoSubfuncaoInvalida and stays unexplained.
// Examples: BALCO, DATAE, SUBFUNCAO, MODALIDADE, CATEC, VINGRUPO, VALOR.
Excluidos empenhoForaDoQuadro3(const db::Date& fim);
// Journal entries of the health accounts up to fim whose function is missing or no number, or whose
// function is 10 and subfunction missing or no number. Examples: BALCO, DATAE, FUNCAO, SUBFUNCAO, VALOR.
Excluidos funcaoSubfuncaoInvalida(const db::Date& fim);
// Revenue codes of the journal up to fim without a name in RECTAB; quantidade counts codes.
// Examples: CODRE, LANCAMENTOS, VALOR.
Excluidos receitasSemNome(const db::Date& fim);
// Entries after fim within fim's month; valor is the sum of their debits (the journal's movement).
// Examples: BALCO, DATAE, CODRE, DEBIT, CREDI.
Excluidos lancamentosAposPeriodo(const db::Date& fim);

}  // namespace verificacao
