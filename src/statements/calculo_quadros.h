#pragma once
// The computing steps of printing a Quadro, shared by the report modules (reports/) and the headless
// command: everything a report module's imprime does except the wait window and the preview.
//
//   1. LimparMsgs on the module's message channel.
//   2. The journal check: SELECT MAX(DATAE) of CONDIA_TCE; the period is refused when the journal is
//      empty or the end date's month number is beyond the last entry's (months only, one fiscal year
//      per database). Refused: MsgErro = kMsgPeriodoRecusado, ComponenteFocus = "evDataFim", false.
//   3. Quadro 1 only: the refresh of RECTAB.CODRENUMERO (stays in the database).
//   4. The computation parameters: DataIni/DataFim as 'dd.mm.yyyy', Divisor 1000 when grUnidIndex is
//      not 0, else 1. Exercicio is the window's (defineExercicio).
//   5. Emptying the row tables, so a second run never doubles rows; then the computation.
//
// Database errors, a fiscal year that is not a number and a missing table or column propagate as
// exceptions (db::DatabaseError, db::DatasetError, db::ConversionError); rows computed so far stay.
//
// Row tables by name: Q1, Q2, Q3, and Q5A, Q5B, Q5C (the report modules' cdsQ1, cdsQ2, cdsQ3,
// cdsQ5A, cdsQ5B, cdsQ5C).
#include <string>
#include <vector>

#include "db/mem_table.h"
#include "db/value.h"

namespace statements {

// The refusal text (its two line breaks are single carriage returns).
extern const char* const kMsgPeriodoRecusado;
// The control the window focuses after a refusal.
extern const char* const kFocoPeriodoRecusado;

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
    db::Date ini;         // first day (shown in captions only; no figure depends on it)
    db::Date fim;         // last day, inclusive
    int grUnidIndex = 0;  // 0: R$ 1; otherwise R$ 1000
};

// The fiscal year text (CADCLI.MEXER) as the statement window gives it to every computation class.
void defineExercicio(const std::string& exercicio);

// Step 2 alone: true when the journal covers the month of fim.
bool periodoCoberto(const db::Date& fim);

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
    // tipo: the Quadro 2 setting (ignored by the others).
    bool calcula(CanalMensagens& canal, const Periodo& periodo, const std::string& tipo = "O");

private:
    int numero_;
    std::vector<db::MemTable> tabelas_;
};

}  // namespace statements
