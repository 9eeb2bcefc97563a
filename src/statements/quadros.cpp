/*
 * Keeps the Quadros in one static registry, each entry pairing a number with its output tables and
 * a computation. For Quadros 1 to 3 that computation reads the grouped statement once and builds
 * every unit's table from it; Quadro 5 uses its own generator. Lookup by number, the ordered list,
 * its message text and the parsing of a typed number all walk this registry, so an added entry
 * reaches all of them. criteriosDoQuadro turns each line's per-pass texts and accounts into one
 * criterion per pass, tagged with the column it fills and how it counts.
 */
#include "statements/quadros.h"

#include <array>
#include <stdexcept>

#include "db/error.h"
#include "statements/UClasseEnsinoQuadro1.h"
#include "statements/UClasseEnsinoQuadro2.h"
#include "statements/UClasseEnsinoQuadro3.h"
#include "statements/UClasseEnsinoQuadro5.h"
#include "statements/calculo_quadros.h"
#include "statements/consulta_familia.h"
#include "statements/criterios_q1.h"
#include "statements/criterios_q2.h"
#include "statements/criterios_q3.h"

namespace statements {

// anoDoExercicio gives no value for a non-numeric year, which becomes a ConversionError; "2018"
// gives true (set N), "2017" gives false (set O).
bool conjuntoN(const std::string& exercicio) {
    const std::optional<int> ano = anoDoExercicio(exercicio);
    if (!ano) throw db::ConversionError("'" + exercicio + "' is not a valid integer value");
    return *ano > 2017;
}

namespace {

// A Quadro of one table: its grouped statement once, its table built in each unit.
template <class Q>
void umaTabela(const ParametrosQuadro& p, const std::vector<SaidaQuadro>& saidas, db::Connection* conexao) {
    // Familia runs once per call and the loop only builds each unit's table from that result, so
    // units 1 and 1000 share a single reading; only the first table of each output is filled.
    const ResultadoFamilia r = Q::Familia(p, conexao);
    for (const SaidaQuadro& s : saidas) Q::MontaQuadro(r, s.divisor, *s.tabelas[0]);
}

}  // namespace

const std::vector<DefinicaoQuadro>& definicoesQuadros() {
    // The function-local static is built on the first call and lives for the program, so the
    // returned reference stays valid; its order is the output order.
    static const std::vector<DefinicaoQuadro> kQuadros = {
        {1, {"Q1"}, umaTabela<TEnsinoQ1>},
        {2, {"Q2"}, umaTabela<TEnsinoQ2>},
        {3, {"Q3"}, umaTabela<TEnsinoQ3>},
        {5, {"Q5A", "Q5B", "Q5C"}, TEnsinoQ5::GeraQuadros},
    };
    return kQuadros;
}

const DefinicaoQuadro& definicaoQuadro(int numero) {
    for (const DefinicaoQuadro& d : definicoesQuadros())
        if (d.numero == numero) return d;
    // Quadro 4 and any other number absent from the registry end here.
    throw std::invalid_argument("Quadro inexistente: " + std::to_string(numero));
}

std::vector<int> numerosQuadros() {
    std::vector<int> n;
    for (const DefinicaoQuadro& d : definicoesQuadros()) n.push_back(d.numero);
    return n;
}

std::string textoNumerosQuadros() {
    const std::vector<int> n = numerosQuadros();
    std::string t;
    // For {1, 2, 3, 5}: "1", then ", 2", ", 3", and the last gets " ou ", giving "1, 2, 3 ou 5";
    // one number gives just "1".
    for (size_t i = 0; i < n.size(); ++i)
        t += (i == 0 ? "" : i + 1 == n.size() ? " ou " : ", ") + std::to_string(n[i]);
    return t;
}

std::optional<int> quadroDoTexto(const std::string& texto) {
    // Only an exact match counts: " 5" or "05" give no value.
    for (int n : numerosQuadros())
        if (texto == std::to_string(n)) return n;
    return std::nullopt;
}

namespace {

// Quadros 1 and 2: initial forecast, updated forecast, collected, deducted from collected.
const struct {
    const char* coluna;
    // Passes 3 and 4 both fill ACUMULADO from credit minus debit; the fourth has subtrai set, so
    // it deducts from what the third put there.
    bool creditoMenosDebito;
    bool subtrai;
} kPassosReceita[4] = {
    {"PREV_INICIAL", false, false}, {"PREV_ATUAL", false, false}, {"ACUMULADO", true, false}, {"ACUMULADO", true, true}};

// Quadro 3: initial and updated appropriation, committed, liquidated, paid.
const struct {
    const char* coluna;
    bool creditoMenosDebito;
} kPassosDespesa[5] = {
    {"INICIAL", false}, {"ATUALIZADO", false}, {"EMPENHADO", true}, {"LIQUIDADO", true}, {"PAGO", true}};

}  // namespace

std::vector<CriterioPasso> criteriosDoQuadro(int numero, bool n, const std::string& dataFim) {
    std::vector<CriterioPasso> c;
    // One criterion per pass p = 0..3, numbered p + 1, taking the text and accounts at the same
    // index; every revenue criterion gets 1 as its first field and the line's SEQ as its second.
    auto receita = [&](int seq, const std::array<std::string, 4>& w, const std::array<std::string, 4>& contas) {
        for (int p = 0; p < 4; ++p)
            c.push_back({1, seq, p + 1, kPassosReceita[p].coluna, kPassosReceita[p].creditoMenosDebito,
                         kPassosReceita[p].subtrai, w[p], contas[p]});
    };
    switch (numero) {
    case 1:
        // Five lines times four passes give 20 criteria; the accounts depend only on the criteria
        // set, not on the line.
        for (int seq : {4, 11, 21, 32, 41}) receita(seq, criteriosQ1(n, seq, dataFim), contasQ1(n));
        return c;
    case 2:
        // Two lines times four passes give 8 criteria.
        for (int seq : {1, 2}) receita(seq, criteriosQ2(n, seq, dataFim), contasQ2(n));
        return c;
    case 3:
        for (int linha : {1, 2}) {
            const auto w = criteriosQ3(linha, dataFim);
            const auto contas = contasQ3(linha);
            for (int p = 0; p < 5; ++p)
                c.push_back({linha, linha == 1 ? 1 : 3, p + 1, kPassosDespesa[p].coluna,
                             kPassosDespesa[p].creditoMenosDebito, false, w[p], contas[p]});
        }
        return c;
    }
    throw std::invalid_argument("Quadro sem critérios próprios: " + std::to_string(numero));
}

}  // namespace statements
