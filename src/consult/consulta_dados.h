#pragma once
// Running the consultation: the rows of cdsConsulta in the grid's column order and their total.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "consult/consulta_sql.h"
#include "db/value.h"

namespace db {
class Connection;
}

namespace consult {

struct Resultado {
    // One row per group, values in the order of colunasConsulta(): texts, DATAE a db::Date,
    // EMPENHADO a db::Decimal in cents; null where the database gives null.
    std::vector<std::vector<db::Value>> linhas;
    // TOTAL = SUM(EMPENHADO) in cents; empty when there are no rows.
    std::optional<int64_t> totalCentavos;
};

// Runs the statement in a read-only pass; database errors propagate (db::DatabaseError).
Resultado executaConsulta(db::Connection& conexao, const Consulta& consulta);

// Index of EMPENHADO and DATAE in a row.
inline constexpr int kColData = 1;
inline constexpr int kColEmpenhado = 9;

// Amount texts: "1234.50" (dot, for JSON) and "1234,50" (comma, for CSV and display "1.234,50").
std::string centavosComPonto(int64_t centavos);
std::string centavosComVirgula(int64_t centavos);
std::string centavosMoeda(int64_t centavos);  // "R$ 1.234,50", "-R$ 12,00"
// Cents of an EMPENHADO value (0 for null).
int64_t centavos(const db::Value& v);

// "  N  Registros Encontrados..."
std::string textoRegistros(size_t n);

}  // namespace consult
