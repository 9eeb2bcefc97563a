#pragma once
// One read of the journal for the one-pass source: the rows up to an end date on the accounts the
// statements read (52..., 62..., 85...), each summed as it is read into the grain of the revenue
// statements and into that of the expenditure statements (joined with its records), with the
// look-up tables read once beside them.
//
// Texts are the stored WIN1252 bytes. Whatever the source could not mirror exactly (amounts that are
// not exact cents, keys that are not integers, text columns whose comparisons follow another
// collation) raises firebird::NaoEspelhavel, and the statements are then asked of the database.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "statements/expressao_firebird.h"

namespace db {
class Connection;
}

namespace statements {

using TextoOpc = std::optional<std::string>;

// Journal columns kept per combination, in this order.
enum ColunaDiario { dBALCO, dCODRE, dFONGRUPO, dVINGRUPO, dVINCODIGO, dCDFUNCAO, dCDSUBFUNCAO, dCDCATEC, kTextosDiario };

struct RegistroDesdis {
    TextoOpc funcao, subfuncao, catec, modalidade;
    int conteudo = 0;  // equal for records with equal columns
};

struct RegistroDespes {
    TextoOpc cfproAnt, catec, catecAnt;
    int conteudo = 0;
};

// The journal summed again at the grain one family of statements reads: every column of the
// journal row and of its joined records that a criterion or an output names, as stored.
struct LinhaGrao {
    std::array<TextoOpc, firebird::kColunas> valores;  // by firebird::Coluna; absent columns null
    int64_t debito = 0, credito = 0;
};

class DiarioAgregado {
public:
    // dataLiteral: the criteria's end date, 'dd.mm.yyyy' with the quotes.
    DiarioAgregado(db::Connection& conexao, const std::string& dataLiteral);

    long linhasLidas() const { return lidas_; }  // journal rows read

    // Revenue statements: BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO.
    const std::vector<LinhaGrao>& graoReceitas() const { return graoReceitas_; }
    // Expenditure statements: every column but CODRE, one row per joined appropriation and
    // commitment record (a record listed twice counts twice, as the outer joins do).
    const std::vector<LinhaGrao>& graoDespesas() const { return graoDespesas_; }

    // Records joined on the appropriation and commitment keys (every duplicate; empty: none).
    const std::vector<RegistroDesdis>& desdis(const std::optional<int64_t>& ficha) const;
    const std::vector<RegistroDespes>& despes(const std::optional<int64_t>& pkemp) const;

    // Names by key as the statements' derived tables give them (one per key, the least), looked up
    // with blank padding; nullopt when no key matches or the name is null.
    TextoOpc nomeReceita(const TextoOpc& codre) const;  // key CODRE||'00'
    TextoOpc nomeFonte(const TextoOpc& fongrupo) const;
    TextoOpc nomeVinculo(const TextoOpc& vingrupo, const TextoOpc& vincodigo) const;
    TextoOpc nomeCategoria(const TextoOpc& catec) const;
    TextoOpc nomeSubfuncao(const TextoOpc& subfuncao) const;

    // The record columns merged by COALESCE are all variable-length text, so a merged value is
    // the stored one, never padded to another column's length.
    bool coalesceSemPreenchimento() const { return coalesceSemPreenchimento_; }

private:
    void verificaColunas(db::Connection& conexao);
    void leDiario(db::Connection& conexao, const std::string& dataLiteral);
    void leRegistros(db::Connection& conexao);

    static void leNomes(db::Connection& conexao, const std::string& sql, int chaves,
                        std::unordered_map<std::string, TextoOpc>& destino);

    std::vector<LinhaGrao> graoReceitas_, graoDespesas_;
    long lidas_ = 0;
    std::unordered_map<int64_t, std::vector<RegistroDesdis>> desdis_;
    std::unordered_map<int64_t, std::vector<RegistroDespes>> despes_;
    std::unordered_map<std::string, TextoOpc> receitas_, fontes_, vinculos_, categorias_, subfuncoes_;
    bool coalesceSemPreenchimento_ = false;
};

}  // namespace statements
