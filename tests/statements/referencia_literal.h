#pragma once
// The reference for the grouped statements: each line and pass by its own statement, as the
// computations used to run them (the head of the pass, WHERE and the criterion, the grouping and,
// where the statement had one, the ordering), with the same mends: a null debit or credit counts
// as 0 and each name table gives one name per key, the smallest.
#include <string>
#include <vector>

#include "statements/consulta_familia.h"

namespace teste {

std::string consultaDeUmaLinha(int quadro, const statements::CriterioPasso& c);

// Every line and pass of a Quadro by its own statement, shaped as the grouped statement's result.
statements::ResultadoFamilia familiaPorLinha(int quadro, const std::vector<statements::CriterioPasso>& criterios);

// The first difference between two results (cell, row count or row order), or "" when equal.
// ordemParcial: the single-line statements order on some columns only (Quadro 3: 1,2,3,5,6,8), so
// rows tied on them come in no stated order; both sides are then compared sorted on every column.
std::string diferenca(const statements::ResultadoFamilia& esperado, const statements::ResultadoFamilia& obtido,
                      bool ordemParcial = false);

}  // namespace teste
