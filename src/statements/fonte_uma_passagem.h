#pragma once
// FonteUmaPassagem: answers the statements' grouped queries from one read of the journal per end
// date (DiarioAgregado) instead of one scan per query. Each request's SQL is recognised against the
// statement it must be, its criteria are read back and evaluated on the summed journal rows with the
// database's rules, and its rows are grouped and ordered as the database would. A request it does
// not recognise, or whose answer it could not mirror exactly, goes to the literal source unchanged.
//
// One instance serves one computation: the journal is read once and the answers of repeated
// requests (Quadro 1 run twice for Quadro 5) are kept until it ends.
//
// The computing steps install it through FonteDoCalculo; SAUDE_CONSULTA_LITERAL=1 in the
// environment (or defineConsultaLiteral(true)) keeps every computation on the literal queries.
#include <map>
#include <memory>
#include <string>

#include "db/mem_table.h"
#include "statements/fonte_agrupada.h"

namespace statements {

class DiarioAgregado;

class FonteUmaPassagem : public FonteAgrupada {
public:
    explicit FonteUmaPassagem(FonteAgrupada& literal);
    ~FonteUmaPassagem() override;

    const db::MemTable& consulta(const ConsultaAgrupada& pedido) override;

    int respondidas() const { return respondidas_; }  // answered here
    int repassadas() const { return repassadas_; }    // sent to the literal source

private:
    const DiarioAgregado* diario(const std::string& dataLiteral);

    FonteAgrupada& literal_;
    std::map<std::string, std::unique_ptr<DiarioAgregado>> diarios_;  // null: that date goes literal
    std::map<std::string, db::MemTable> respostas_;                   // by SQL text
    int respondidas_ = 0, repassadas_ = 0;
};

// Whether the computations run the literal queries: SAUDE_CONSULTA_LITERAL=1, unless set here.
bool consultaLiteral();
void defineConsultaLiteral(bool literal);

// For the length of one computation: a fresh FonteUmaPassagem installed over the current source,
// or nothing when consultaLiteral().
class FonteDoCalculo {
public:
    FonteDoCalculo();
    ~FonteDoCalculo();
    FonteDoCalculo(const FonteDoCalculo&) = delete;
    FonteDoCalculo& operator=(const FonteDoCalculo&) = delete;

private:
    std::unique_ptr<FonteUmaPassagem> fonte_;
    std::unique_ptr<FonteAtiva> ativa_;
};

}  // namespace statements
