#pragma once
// The Quadros of the program, each defined once: its number, its row tables in output order and its
// computation; and, for every line and pass, the criterion that selects its journal entries.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/mem_table.h"
#include "statements/criterio_passo.h"

namespace statements {

// What a computation is given, as values.
struct ParametrosQuadro {
    std::string Exercicio;   // fiscal year (CADCLI.MEXER), a plain year; chooses the criteria set
    std::string DataIni;     // 'dd.mm.yyyy' with the quotes; no figure depends on it
    std::string DataFim;     // 'dd.mm.yyyy' with the quotes; entries up to it count
    int Divisor = 1;         // 1 or 1000
    std::string tipo = "O";  // the Quadro 2 setting ("O" or "C"); both compute the same statement
};

// Criteria set N (fiscal year after 2017) or O; db::ConversionError when the year is no number.
bool conjuntoN(const std::string& exercicio);

// The tables of a computation in one unit, in the order of the definition's `tabelas`.
struct SaidaQuadro {
    int divisor;  // 1 or 1000
    std::vector<db::MemTable*> tabelas;
};

struct DefinicaoQuadro {
    int numero;
    std::vector<std::string> tabelas;  // "Q1", ..., "Q5C" in output order (the modules' cdsQ1 ...)
    // Fills the tables of every unit given (the caller has emptied them) from one reading of the
    // journal, on `conexao` or the current connection; the parameters' Divisor is not read.
    std::function<void(const ParametrosQuadro&, const std::vector<SaidaQuadro>&, db::Connection* conexao)> calcula;
};

const std::vector<DefinicaoQuadro>& definicoesQuadros();
const DefinicaoQuadro& definicaoQuadro(int numero);  // std::invalid_argument when there is none
// The numbers of the Quadros in output order, and the same as the messages name them ("1, 2, 3 ou 5").
std::vector<int> numerosQuadros();
std::string textoNumerosQuadros();
// The Quadro a typed text names ("1", "5"...), or none.
std::optional<int> quadroDoTexto(const std::string& texto);

// Every line and pass of Quadro 1, 2 or 3 with its criterion, in computing order (line by line, pass
// by pass). Quadro 3 compares codes as numbers, through a guard (criterios_q3.h).
// std::invalid_argument for other numbers.
std::vector<CriterioPasso> criteriosDoQuadro(int numero, bool conjuntoN, const std::string& dataFim);

}  // namespace statements
