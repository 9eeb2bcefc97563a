#pragma once
// The accounting tables that the health statements read, as the accounting system lays them out:
// journal (CONDIA_TCE), revenue codes, appropriation and commitment records, their name tables,
// the entity header (CADCLI), its logo and the audit log.
//
// No primary keys or unique indexes on the accounting tables: the real databases do not always
// have them (a name table may list one key twice) and the statements must not rely on them. The
// record and name tables get plain (non-unique) indexes on the keys the journal is joined by, as
// the accounting system keeps them; the journal itself has none.
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace demo {

struct Coluna {
    std::string nome;
    std::string tipo;  // SQL type as declared, e.g. "VARCHAR(18) NOT NULL"
};

struct Tabela {
    std::string nome;
    std::vector<Coluna> colunas;
    std::vector<std::string> indices;  // column lists of plain indexes, e.g. "VINGRUPO, VINCODIGO"
    std::string createSql() const;  // "CREATE TABLE NOME (COL TIPO, ...)"
};

// Every table of the schema, in creation order.
const std::vector<Tabela>& tabelas();

// The declared columns of CADCLI: the connection module's list (data::colunasCadcli) as demo columns.
const std::vector<Coluna>& colunasCadcli();

// Creates every table of the schema and its indexes on an open connection and commits.
void criaEsquema(db::Connection& conexao);

// Creates a new database file at path (embedded) holding the empty schema; refuses an existing file
// (std::runtime_error). The file is closed again afterwards.
void criaBaseVazia(const std::string& path);

}  // namespace demo
