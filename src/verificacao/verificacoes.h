#pragma once
// The checks an auditor makes on the annex of a period, each with the figures it compared.
//
//   Anexo a;  calculaAnexo(canal, a, periodo);
//   DadosExternos x = procuraDadosExternos(a.periodo);        // consultation and excluded data (SQL)
//   (the command and the checks window run it as DadosEmParalelo, beside the statements)
//   std::vector<Verificacao> v = verificaAnexo(a, x);         // pure: reads the computed tables only
//   bool todas = todasAtendidas(v);
//
// Every figure comes from the tables the statements print; the account consultation is the one
// independent computation, on purpose. Amounts are compared in cents: every amount of the tables is
// already rounded to cents before it is added, so two figures agree when they differ by less than
// half a cent (kTolerancia).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "verificacao/anexo.h"

namespace verificacao {

inline constexpr double kTolerancia = 0.005;

// A figure of a check: amount (double), count (int64_t), text, yes/no, or empty.
using ValorFigura = std::variant<std::monostate, bool, int64_t, double, std::string>;

struct Figura {
    std::string nome;
    ValorFigura valor;
};

using Linha = std::vector<Figura>;

struct Verificacao {
    std::string id;         // "minimo-liquidado", "base-arrecadada-q5-q1", ...
    std::string descricao;  // what is checked, in Portuguese
    bool ok = false;
    bool aviso = false;     // data left out by the statements: a warning, not an arithmetic fault
    std::string conclusao;  // one sentence in plain Portuguese saying what was found
    std::vector<Figura> figuras;
    std::vector<Linha> exemplos;  // up to kMaxExemplos
};

inline constexpr size_t kMaxExemplos = 20;

// Journal data that the statements leave out, as found by the database.
struct Excluidos {
    int64_t quantidade = 0;
    double valor = 0;  // credits minus debits of the entries found
    std::vector<Linha> exemplos;
};

struct DadosExternos {
    // The account consultation's total for function 10 over the committed accounts of Quadro 3, up to
    // the period's end (empty when it found no rows).
    std::optional<double> empenhadoConsulta;
    Excluidos empenhoForaDoQuadro3;  // what the consultation counts and Quadro 3's criteria leave out
    Excluidos funcaoInvalida;  // health entries whose function or subfunction is missing or no number
    Excluidos receitaSemNome;  // revenue codes of the journal without a name in RECTAB
    Excluidos aposPeriodo;     // entries after the period's end within the same month
};

std::vector<Verificacao> verificaAnexo(Anexo& anexo, const DadosExternos& externos);

bool todasAtendidas(const std::vector<Verificacao>& v);

// Helpers shared by the outputs.
const Figura* figura(const Verificacao& v, const std::string& nome);
// "R$ 1.234,56", "-R$ 12,00"
std::string moeda(double valor);
// "12,34 %"
std::string percentual(double valor);

}  // namespace verificacao
