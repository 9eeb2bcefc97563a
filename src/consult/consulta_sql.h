#pragma once
// The account consultation's statement, built from the typed filters.
//
//   Filtros f;  f.conta = "3.3";  f.funcao = "10";
//   Montagem m = montaConsulta(f);
//   if (!m.consulta) show m.mensagem, focus m.componente;
//   else run m.consulta->sql with m.consulta->params.
//
// Typed texts never enter the statement: code prefixes are bound LIKE patterns (a typed "%" or
// "_" is a wildcard, as users of the window search), dates are bound, function and sub-function
// numbers are validated and bound. No Qt here: the window and the headless command share it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/value.h"

namespace consult {

// The filters as typed. Empty text = filter not applied.
struct Filtros {
    std::string conta;      // edConta, account prefix (LIKE pattern)
    std::string catec;      // edCatec, commitment category prefix
    std::optional<db::Date> dtIni, dtFim;  // evDtINI, EvDtFIM; only both together filter
    std::string funcao;     // edFuncao, whole number
    std::string sub1, sub2; // edSub1, edSub2, whole numbers; only both together filter
    std::string fon;        // edFon, source group prefix
    std::string vinGrupo;   // edVinGrupo
    std::string vinCodigo;  // edVinGodigo
};

struct Consulta {
    std::string sql;
    std::vector<db::Value> params;
};

// Either a statement to run, or the refusal: message and the control to focus.
struct Montagem {
    std::optional<Consulta> consulta;
    std::string mensagem;
    std::string componente;
};

Montagem montaConsulta(const Filtros& filtros);
// The same statement with the account filter taking several prefixes together (any of them;
// filtros.conta is not read): the rows of montaConsulta for each prefix in one run, each row once.
Montagem montaConsultaContas(const Filtros& filtros, const std::vector<std::string>& contas);

// Columns of the result, in the grid's order.
const std::vector<std::string>& colunasConsulta();

// Helpers, public for the command line and for tests.
// A whole number (optional sign, blanks around ignored); nullopt when it is not one or overflows.
std::optional<int64_t> inteiroDoTexto(const std::string& texto);
// "DD/MM/AAAA" (day and month may have one digit) of a real calendar date; nullopt otherwise.
std::optional<db::Date> dataDoTexto(const std::string& texto);
// True when every character of the UTF-8 text exists in WIN1252 (the database's character set).
bool cabeEmWin1252(const std::string& utf8);

// Messages of the refusals.
inline constexpr const char* kMsgFuncao = "Informe a Função somente com um número inteiro.";
inline constexpr const char* kMsgSubFuncao = "Informe a SubFunção somente com números inteiros.";
inline constexpr const char* kMsgPeriodo = "A data final não pode ser anterior à data inicial.";

}  // namespace consult
