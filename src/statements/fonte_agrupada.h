#pragma once
// Where the computations take their grouped rows from.
//
// Each computation asks for one grouped query at a time (which Quadro, line and pass, and the SQL
// text that defines it) and reads the answer as a row table whose columns are the query's columns.
// The default source runs the SQL through the connection module's cdsClasse; another source (a
// one-pass aggregation, say) can answer the same requests by installing itself with FonteAtiva.
#include <string>

#include "db/mem_table.h"

namespace statements {

struct ConsultaAgrupada {
    int quadro = 0;         // 1, 2 or 3 (the computation asking)
    int linha = 0;          // SEQ of the line
    int passo = 0;          // 1-based pass (Q1..Q4, passes 1..5)
    bool conjuntoN = true;  // criteria set N (fiscal year after 2017) or O; Quadro 3 has one set
    std::string sql;        // the full statement, which defines the rows exactly
};

class FonteAgrupada {
public:
    virtual ~FonteAgrupada() = default;
    // The grouped rows of one request; the reference stays valid until the next request.
    virtual const db::MemTable& consulta(const ConsultaAgrupada& pedido) = 0;
};

// The literal path: the statement's SQL through data::Tdm::current().abreClasse.
class FonteSql : public FonteAgrupada {
public:
    const db::MemTable& consulta(const ConsultaAgrupada& pedido) override;
};

// The source in use (FonteSql unless another is installed).
FonteAgrupada& fonteAtual();

// Installs a source for its lifetime, restoring the previous one when it ends.
class FonteAtiva {
public:
    explicit FonteAtiva(FonteAgrupada& fonte);
    ~FonteAtiva();
    FonteAtiva(const FonteAtiva&) = delete;
    FonteAtiva& operator=(const FonteAtiva&) = delete;

private:
    FonteAgrupada* anterior_;
};

}  // namespace statements
