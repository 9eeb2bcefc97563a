#pragma once
// What the checks read from the database beyond the statements: the account consultation of the
// committed accounts, and the journal data that the statements leave out. Each value typed by the
// user (the period) is bound.
#include <future>

#include "db/connection.h"
#include "statements/calculo_quadros.h"
#include "verificacao/verificacoes.h"

namespace verificacao {

// The committed accounts of Quadro 3, one consultation prefix each.
extern const char* const kContasEmpenho[5];

// On the given connection, or on the current one (data::Tdm::current()); database errors propagate.
DadosExternos procuraDadosExternos(db::Connection& conexao, const statements::Periodo& periodo);
DadosExternos procuraDadosExternos(const statements::Periodo& periodo);

// The same search on connections of its own (two halves, each on its own thread), started at once,
// so it runs while the statements compute on the current connection:
//
//   DadosEmParalelo busca(periodo);
//   if (!calculaAnexo(canal, anexo, periodo, tipo, [&] { busca.quadro1Calculado(); }))
//       return 3;                                            // the search is cancelled
//   auto v = verificaAnexo(anexo, busca.resultado());
//
// The revenue codes without a name are read last, and only once Quadro 1 refreshed the revenue keys
// (quadro1Calculado(), or resultado() at the latest). resultado() waits for the search and rethrows
// its error. Left without resultado(), the search is cancelled and waited for. A termination signal
// cancels it too.
class DadosEmParalelo {
public:
    explicit DadosEmParalelo(const statements::Periodo& periodo);
    ~DadosEmParalelo();
    DadosEmParalelo(const DadosEmParalelo&) = delete;
    DadosEmParalelo& operator=(const DadosEmParalelo&) = delete;

    void quadro1Calculado();
    DadosExternos resultado();  // once
    // Stops the search from another thread (the wait window's "Cancelar"): resultado() then throws.
    void cancela() noexcept;

private:
    void avisa(bool receitas);
    // Cancels the search until it ends (a search already ended or never started: nothing).
    static void espera(std::future<DadosExternos>& busca, db::Connection& conexao);

    statements::Periodo periodo_;
    db::Connection conexao_;       // the consultation, the entries after the period, the revenue codes
    db::Connection conexaoSaude_;  // the health entries Quadro 3 leaves out
    int cancelamento_ = 0;
    std::promise<bool> receitas_;  // true: read the revenue codes; false: the search is abandoned
    bool avisado_ = false;
    std::future<DadosExternos> busca_;
    std::future<DadosExternos> buscaSaude_;
};

// The pieces, for tests and the bench.
std::optional<double> empenhadoNaConsulta(db::Connection& conexao, const db::Date& fim);
// Entries that the consultation finds (function 10, committed accounts, up to fim), whose
// subfunction is a number, and that neither line of Quadro 3 takes by its own committed criteria
// (modality, category, earmarking, subfunction): they explain the difference between the two. An
// entry with a broken subfunction is left to funcaoSubfuncaoInvalida and stays unexplained.
// Examples: BALCO, DATAE, SUBFUNCAO, MODALIDADE, CATEC, VINGRUPO, VALOR.
Excluidos empenhoForaDoQuadro3(db::Connection& conexao, const db::Date& fim);
// Journal entries of the health accounts up to fim whose function is missing or no number, or whose
// function is 10 and subfunction missing or no number. Examples: BALCO, DATAE, FUNCAO, SUBFUNCAO, VALOR.
Excluidos funcaoSubfuncaoInvalida(db::Connection& conexao, const db::Date& fim);
// Revenue codes of the journal up to fim without a name in RECTAB; quantidade counts codes.
// Examples: CODRE, LANCAMENTOS, VALOR.
Excluidos receitasSemNome(db::Connection& conexao, const db::Date& fim);
// Entries after fim within fim's month; valor is the sum of their debits (the journal's movement).
// Examples: BALCO, DATAE, CODRE, DEBIT, CREDI.
Excluidos lancamentosAposPeriodo(db::Connection& conexao, const db::Date& fim);

}  // namespace verificacao
