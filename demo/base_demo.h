#pragma once
// Builds the demo installation: DIR/ARQ<ano>/VELT<ano>.FDB with the accounting tables and one fiscal
// year of a fictitious municipality, and DIR/VELT.INI pointing at it.
#include <stdexcept>
#include <string>

namespace demo {

struct OpcoesDemo {
    std::string pasta;         // DIR
    int ano = 2019;
    long lancamentos = 20000;  // journal rows
};

struct ResultadoDemo {
    std::string arquivoBase;   // absolute path of the database file
    std::string arquivoIni;
    long lancamentos = 0;
    long empenhos = 0;
    double segundosDiario = 0;  // time spent writing the journal
    double segundosTotal = 0;
};

// The database file already exists: it is never overwritten.
class BaseExistente : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A year or journal size out of range (the message says the accepted range).
class OpcaoInvalida : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

constexpr int kAnoMinimo = 2000;
constexpr int kAnoMaximo = 2099;
constexpr long kLancamentosMaximo = 5'000'000;

// Paths for DIR and the year (DIR made absolute): ".../ARQ2019/VELT2019.FDB" and ".../VELT.INI".
std::string arquivoBaseDemo(const std::string& pasta, int ano);

// Throws BaseExistente, OpcaoInvalida (with a Portuguese message) or the database layer's
// errors; a half-built database file is removed.
ResultadoDemo criaBaseDemo(const OpcoesDemo& opcoes);

}  // namespace demo
