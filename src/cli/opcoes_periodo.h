#pragma once
// The options that the annex and the checks share with a statement: --ate, --de, and the others
// each verb allows, read into a map; the period built once connected.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "statements/calculo_quadros.h"

namespace cli {

struct Opcoes {
    std::map<std::string, std::string> valores;  // "--ate" -> "31/03/2026"
    std::string erro;                            // wrong usage: what was wrong (empty when none)
    std::string valor(const std::string& nome, const std::string& padrao) const;
};

// Every option takes a value; an option outside `permitidas` or a loose word is wrong usage.
Opcoes leOpcoes(const std::vector<std::string>& args, const std::set<std::string>& permitidas);

// A real calendar day "DD/MM/AAAA"; db::ConversionError otherwise.
db::Date dataDoTextoOuErro(const std::string& texto);
std::string dataComoTexto(const db::Date& d);

// With the connection open: sets the fiscal year for the computations and returns the period
// (--de defaults to 01/01 of the fiscal year). Dates are checked before connecting by the caller.
statements::Periodo periodoDoExercicio(const std::optional<db::Date>& de, const db::Date& ate, int grUnidIndex);

// The Quadro 2 setting of the settings file ("O" when it has none).
std::string tipoQuadro2();

// A refusal of the message channel as the command prints it (line feeds only).
std::string recusaParaTerminal(const std::string& msgErro);

}  // namespace cli
