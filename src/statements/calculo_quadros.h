#pragma once
// The computing steps of printing a Quadro, shared by the report modules (reports/) and the headless
// command: everything a report module's imprime does except the wait window and the preview.
//
//   1. LimparMsgs on the module's message channel.
//   2. The period check: the fiscal year must be a plain year (1900 to 2100), both dates must lie in
//      it and the start must not come after the end; then the journal check: SELECT MAX(DATAE) of
//      CONDIA_TCE; the period is refused when the journal is empty or the end date's month number is
//      beyond the last entry's. Refused: MsgErro and ComponenteFocus set, false, nothing computed.
//   3. Quadro 1 only: the refresh of RECTAB.CODRENUMERO, only the rows whose
//      key differs, in a short transaction of its own, retried when another user refreshes at once.
//   4. The computation parameters as values: DataIni/DataFim as 'dd.mm.yyyy', Divisor 1000 when
//      grUnidIndex is not 0, else 1, the fiscal year.
//   5. Emptying the row tables, so a second run never doubles rows; then the computation.
//
// Database errors and a missing table or column propagate as exceptions (db::DatabaseError,
// db::DatasetError); rows computed so far stay.
//
// Row tables by name: Q1, Q2, Q3, and Q5A, Q5B, Q5C (the report modules' cdsQ1, cdsQ2, cdsQ3,
// cdsQ5A, cdsQ5B, cdsQ5C).
#include <optional>
#include <string>
#include <vector>

#include "db/mem_table.h"
#include "db/value.h"
#include "statements/quadros.h"

namespace statements {

// The refusal of a period beyond the journal (its two line breaks are single carriage returns).
extern const char* const kMsgPeriodoRecusado;
// The control the window focuses after that refusal.
extern const char* const kFocoPeriodoRecusado;
// The other refusals: a start after the end (focus evDataIni), a date outside the fiscal year
// (focus on that date), a fiscal year that is no plain year (no focus). Texts built by these.
extern const char* const kMsgInicioAposFim;
std::string msgDataForaDoExercicio(bool dataInicial, int exercicio);
std::string msgExercicioInvalido(const std::string& exercicio);

// Where the steps report a refusal. A report module (a TdmBase) implements it over its own
// LimparMsgs, MsgErro and ComponenteFocus; Mensagens below just keeps the texts.
class CanalMensagens {
public:
    virtual ~CanalMensagens() = default;
    virtual void LimparMsgs() = 0;
    virtual void recusa(const std::string& msgErro, const std::string& componenteFocus) = 0;
};

class Mensagens : public CanalMensagens {
public:
    std::string MsgErro;
    std::string ComponenteFocus;
    void LimparMsgs() override {
        MsgErro.clear();
        ComponenteFocus.clear();
    }
    void recusa(const std::string& msg, const std::string& foco) override {
        MsgErro = msg;
        ComponenteFocus = foco;
    }
};

struct Periodo {
    db::Date ini;           // first day (shown in captions only; no figure depends on it)
    db::Date fim;           // last day, inclusive
    int grUnidIndex = 0;    // 0: R$ 1; otherwise R$ 1000
    std::string exercicio = {};  // fiscal year as CADCLI.MEXER holds it; empty: read from the database
};

// The fiscal year as a number when the text is a plain year from 1900 to 2100 (blanks around it
// allowed), else nothing.
std::optional<int> anoDoExercicio(const std::string& exercicio);

// The computation parameters of a period that the computing steps accepted (its fiscal year read
// from the database when the period leaves it empty); std::invalid_argument for a fiscal year that
// is no plain year.
ParametrosQuadro parametrosDoPeriodo(const Periodo& p, const std::string& tipo = "O");

// Step 2 alone: true when the journal covers the month of fim (read on the current connection, or on
// `conexao`).
bool periodoCoberto(const db::Date& fim);
bool periodoCoberto(db::Connection& conexao, const db::Date& fim);

// One entry per Quadro: false when refused (message on the channel), true when computed.
bool calculaQuadro1(CanalMensagens& canal, db::MemTable& cdsQ1, const Periodo& periodo);
bool calculaQuadro2(CanalMensagens& canal, db::MemTable& cdsQ2, const Periodo& periodo, const std::string& tipo);
bool calculaQuadro3(CanalMensagens& canal, db::MemTable& cdsQ3, const Periodo& periodo);
bool calculaQuadro5(CanalMensagens& canal, db::MemTable& cdsQ5A, db::MemTable& cdsQ5B, db::MemTable& cdsQ5C,
                    const Periodo& periodo);

// The row tables of one Quadro, owned, by name, for callers that keep none of their own.
class TabelasQuadro {
public:
    explicit TabelasQuadro(int numero);  // 1, 2, 3 or 5; std::invalid_argument otherwise
    int numero() const { return numero_; }
    std::vector<std::string> nomes() const;  // in output order
    db::MemTable& tabela(const std::string& nome);  // std::out_of_range for an unknown name
    // tipo: the Quadro 2 setting (ignored by the others). emReais, when given (tables of the same
    // Quadro), is filled in R$ 1 from the same reading of the journal, whatever the period's unit.
    bool calcula(CanalMensagens& canal, const Periodo& periodo, const std::string& tipo = "O",
                 TabelasQuadro* emReais = nullptr);

    // The computation alone, for a period the steps already accepted (another Quadro of the same
    // period computed before it; Quadro 1's refresh of the revenue keys not made again), on `conexao`
    // (the current connection when none): safe on another thread with a connection of its own.
    void calculaAceito(const ParametrosQuadro& p, TabelasQuadro* emReais = nullptr, db::Connection* conexao = nullptr);

private:
    std::vector<db::MemTable*> todas();
    int numero_;
    std::vector<db::MemTable> tabelas_;
};

}  // namespace statements
