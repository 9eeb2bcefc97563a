// Reading the consultation into plain rows and summing the total in cents.
#include "consult/consulta_dados.h"

#include <cmath>
#include <cstdlib>

#include "db/connection.h"

namespace consult {

namespace {

// Ten to the power n; any n of 0 or less gives 1.
int64_t potencia10(int n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Inserts a '.' every three digits from the right: "1234567" gets one at 4 ("1234.567"), then at 1
// ("1.234.567").
std::string agrupaMilhares(std::string digitos) {
    for (int i = int(digitos.size()) - 3; i > 0; i -= 3) digitos.insert(size_t(i), ".");
    return digitos;
}

}  // namespace

// Decimals are rescaled to scale -2. Scale -1 value 125 (12.5) gives 1250. Scale -4 value 123456
// (12.3456) has div 100, q 1234, r 56, and 2*56 >= 100 makes 1235. Value -123450 gives q -1234, r
// -50 and so -1235.
int64_t centavos(const db::Value& v) {
    if (v.kind() == db::Value::Kind::Decimal) {
        const db::Decimal d = v.decimal();
        if (d.scale == -2) return d.value;
        if (d.scale > -2) return d.value * potencia10(d.scale + 2);
        const int64_t div = potencia10(-2 - d.scale);
        const int64_t q = d.value / div, r = d.value % div;
        // Half away from zero.
        return q + (2 * std::llabs(r) >= div ? (d.value < 0 ? -1 : 1) : 0);
    }
    // Integers are whole units, so times 100; null counts as 0; any other kind is read as a double
    // and rounded to the nearest cent.
    if (v.kind() == db::Value::Kind::Integer) return v.asInt() * 100;
    if (v.isNull()) return 0;
    return int64_t(std::llround(v.asDouble() * 100.0));
}

Resultado executaConsulta(db::Connection& conexao, const Consulta& consulta) {
    Resultado r;
    // All rows are read inside one transaction, committed only after the last row.
    db::Transaction tr(conexao);
    db::ResultSet rs = tr.query(consulta.sql, consulta.params);
    int64_t total = 0;
    while (rs.next()) {
        std::vector<db::Value> linha = rs.row();
        // A null EMPENHADO stays null in the row and adds nothing to the total.
        if (!linha[kColEmpenhado].isNull()) {
            const int64_t c = centavos(linha[kColEmpenhado]);
            linha[kColEmpenhado] = db::Decimal{c, -2};
            total += c;
        }
        // A timestamp in DATAE is cut to its date, so every row carries a db::Date there.
        if (linha[kColData].kind() == db::Value::Kind::Timestamp) linha[kColData] = linha[kColData].asDate();
        r.linhas.push_back(std::move(linha));
    }
    tr.commit();
    // The total stays empty with no rows. Rows whose EMPENHADO is all null give a total of 0.
    if (!r.linhas.empty()) r.totalCentavos = total;
    return r;
}

std::string centavosComPonto(int64_t c) {
    const bool neg = c < 0;
    // The magnitude is taken as unsigned so negating the most negative int64 does not overflow.
    const uint64_t a = neg ? uint64_t(0) - uint64_t(c) : uint64_t(c);
    std::string cent = std::to_string(a % 100);
    // Cents are padded to two digits: 5 cents gives "0.05".
    if (cent.size() < 2) cent = "0" + cent;
    return (neg ? "-" : "") + std::to_string(a / 100) + "." + cent;
}

std::string centavosComVirgula(int64_t c) {
    std::string s = centavosComPonto(c);
    // The cents are always two digits, so the dot is always third from the end.
    s[s.size() - 3] = ',';
    return s;
}

std::string centavosMoeda(int64_t c) {
    const bool neg = c < 0;
    const uint64_t a = neg ? uint64_t(0) - uint64_t(c) : uint64_t(c);
    std::string cent = std::to_string(a % 100);
    if (cent.size() < 2) cent = "0" + cent;
    // Example: -123456 gives "-R$ 1.234,56".
    return std::string(neg ? "-" : "") + "R$ " + agrupaMilhares(std::to_string(a / 100)) + "," + cent;
}

std::string textoRegistros(size_t n) { return "  " + std::to_string(n) + "  Registros Encontrados..."; }

}  // namespace consult
