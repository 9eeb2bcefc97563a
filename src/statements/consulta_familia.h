#pragma once
// One statement per family of criteria. A computation's lines and passes are data (criterio_passo.h);
// this builds ONE grouped statement with a pair of conditional sums per (line, pass):
//
//   inner:  the journal rows up to the end date (with the record joins a criterion needs), grouped by
//           the family's keys; per criterion SUM(CASE WHEN <criterion> THEN COALESCE(P.DEBIT,0) -
//           COALESCE(P.CREDI,0) END) (or credits minus debits). A NULL sum means no journal row of the
//           group met the criterion.
//   middle: the names looked up once per grouped row (the smallest name per key).
//   outer:  re-grouped by the output columns, with each (line, pass) amount cast as the single-line
//           query casts it. The rows come in the stated ORDER BY.
//
// It answers, for every criterion, exactly the rows that a query "SELECT <columns>, <amount> FROM
// CONDIA_TCE P ... WHERE <criterion> GROUP BY <columns>" would give: a group appears for a pass only
// when its amount is not NULL.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/mem_table.h"
#include "statements/criterio_passo.h"

namespace statements {

struct ChaveGrupo {
    std::string expressao;  // over the journal row (alias P, and D/E when joined)
    std::string apelido;    // name in the grouped row (alias X above it)
};

struct FormaFamilia {
    // Joins of each journal row that the criteria or the keys read (Quadro 3: DESDIS D, DESPES E).
    std::string juncoesRegistro;
    // When not empty, the journal is first grouped by these of its columns (every column of P the
    // criteria and keys read), and the joins and criteria apply to the grouped rows: far fewer rows
    // meet the records. Each text column whose trailing blanks a criterion can tell apart (a LIKE
    // without '%' at its end) is listed in comprimento too, so a group holds one exact text only.
    std::vector<std::string> colunasDiario;
    std::vector<std::string> comprimento;
    // Keys of the inner grouping: the output columns taken from the journal and every expression a
    // name is looked up by, so rows whose codes compare equal but join differently stay apart.
    std::vector<ChaveGrupo> chaves;
    // When not empty (a family with record joins): the journal rows are joined to their records
    // first and grouped by the keys and by these further expressions the criteria read (and by the
    // lengths in comprimento); the criteria then judge each such group once, every expression the
    // grouping keeps read as the group's column. colunasDiario is not used then.
    std::vector<ChaveGrupo> lidasPelosCriterios;
    // Names looked up per grouped row, each "(SELECT MIN(..) FROM .. WHERE ..=X.<apelido>) AS NAME".
    std::vector<std::string> nomes;
    // Output columns in the order the single-line query selects them: expressions over X (the
    // grouped row with its names), each with its alias.
    std::vector<ChaveGrupo> saida;
    // ORDER BY over the output columns (positions), the order in which each pass meets its rows.
    std::string ordem;
};

// The rows of one criterion, read as a table whose columns are the output columns and, last, the
// amount. The statement's rows are held once for all its criteria (a row meets several), each
// criterion keeping the positions of its own.
class LinhasDoCriterio {
public:
    // Over the statement's rows: its first nSaida columns, then column `valor`, at rows `quais`.
    LinhasDoCriterio(std::shared_ptr<const db::MemTable> linhas, size_t nSaida, int valor, std::vector<uint32_t> quais);
    // A table of its own, already in that shape.
    explicit LinhasDoCriterio(db::MemTable tabela);

    size_t size() const { return quais_.size(); }
    bool isEmpty() const { return quais_.empty(); }
    const std::vector<db::FieldDef>& fields() const { return campos_; }
    int fieldIndex(const std::string& nome) const;  // db::DatasetError for an unknown name
    const db::Value& at(size_t linha, int coluna) const {
        return linhas_->at(quais_.at(linha), coluna < int(campos_.size()) - 1 ? coluna : valor_);
    }
    db::MemTable comoTabela() const;  // a copy, for reading as a plain table

private:
    std::shared_ptr<const db::MemTable> linhas_;
    std::vector<db::FieldDef> campos_;
    int valor_;
    std::vector<uint32_t> quais_;
};

struct ResultadoFamilia {
    std::vector<CriterioPasso> criterios;       // as given
    std::vector<LinhasDoCriterio> porCriterio;  // the rows of criterios[i]
};

// The condition on the journal row P that keeps the rows some criterion may meet: up to the end
// date, of the accounts the criteria's account conditions allow (a wider set where account prefixes
// cover them all; the criteria themselves still decide).
std::string filtroDoDiario(const std::vector<CriterioPasso>& criterios, const std::string& dataFim);

// The end date the criteria carry ('dd.mm.yyyy') as a date literal, which the database converts once
// instead of once per journal row it is compared with; any other text as it stands.
std::string literalDeData(const std::string& dataFim);

// The full statement text (exposed for the bench and the tests).
std::string sqlDaFamilia(const FormaFamilia& forma, const std::vector<CriterioPasso>& criterios,
                         const std::string& dataFim);

// Runs the statement on `conexao` (the current connection when none) and splits its rows per criterion.
ResultadoFamilia consultaFamilia(const FormaFamilia& forma, const std::vector<CriterioPasso>& criterios,
                                 const std::string& dataFim, db::Connection* conexao = nullptr);

}  // namespace statements
