#pragma once
// Recognising a grouped-query request: its SQL must be, word for word, the statement of its Quadro
// and pass around a WHERE clause that the criteria reader accepts, with the end date as a top-level
// condition and the account restricted to the prefixes the journal read covers.
#include <optional>
#include <string>

#include "statements/expressao_firebird.h"
#include "statements/fonte_agrupada.h"

namespace statements {

struct ConsultaReconhecida {
    int quadro = 0;
    std::string coluna;             // alias of the amount
    bool creditoMenosDebito = false;
    firebird::Condicao criterio;    // without the end date
    std::string dataLiteral;        // 'dd.mm.yyyy' with the quotes
};

std::optional<ConsultaReconhecida> reconhece(const ConsultaAgrupada& pedido);

// The account prefixes the journal read keeps.
inline constexpr const char* kPrefixosConta[] = {"52", "62", "85"};

}  // namespace statements
