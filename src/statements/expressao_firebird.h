#pragma once
// The criteria of the grouped queries, read back from their SQL text and evaluated on one joined
// journal row with the database's rules: three-valued logic (a comparison with NULL is unknown, and
// so is its negation), LIKE exact on the stored bytes, '=' and IN with blank padding, text compared
// with a number converted only when it is plainly a number.
//
// Only the forms the statements write are read (AND, OR, NOT, LIKE, IN, IS [NOT] NULL, comparisons,
// COALESCE, SUBSTRING, a code read as a number when it is all digits, the journal and record
// columns); anything else is refused at reading, and a value the database might reject at run time
// raises NaoEspelhavel, so the caller asks the database.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace statements::firebird {

// The columns a criterion may name: journal row P, its appropriation D and its commitment E.
enum class Coluna : int {
    P_BALCO, P_CODRE, P_FONGRUPO, P_VINGRUPO, P_VINCODIGO, P_CDFUNCAO, P_CDSUBFUNCAO, P_CDCATEC,
    D_FUNCAO, D_SUBFUNCAO, D_CATEC, D_MODALIDADE, E_CFPRO_ANT, E_CATEC, E_CATEC_ANT, P_DATAE, Total
};
constexpr int kColunas = static_cast<int>(Coluna::Total);

struct Campo {
    bool nulo = true;
    std::string_view texto;  // stored WIN1252 bytes
};
using Linha = std::array<Campo, kColunas>;

struct Valor {
    enum class Tipo { Nulo, Texto, Inteiro } tipo = Tipo::Nulo;
    std::string_view texto;
    int64_t inteiro = 0;
    bool nulo() const { return tipo == Tipo::Nulo; }
};

enum class Logico { Falso, Verdadeiro, Desconhecido };

class NaoEspelhavel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct No;

class Expressao {
public:
    // nullopt when the text is not one of the handled value forms.
    static std::optional<Expressao> analisa(std::string_view texto);
    Valor avalia(const Linha& linha) const;  // views into linha or into the expression

private:
    std::shared_ptr<const No> raiz_;
    friend class Condicao;
};

class Condicao {
public:
    static std::optional<Condicao> analisa(std::string_view texto);
    Logico avalia(const Linha& linha) const;  // NaoEspelhavel when a text will not convert plainly

    // Takes out the top-level conjunct "P.DATAE <= '...'" and returns its literal; nullopt when there
    // is none or the date is named anywhere else.
    std::optional<std::string> retiraDataAte();
    // True when a top-level conjunct keeps only P.BALCO values LIKE patterns that start with one of
    // the prefixes.
    bool contaRestrita(std::initializer_list<std::string_view> prefixos) const;
    // Whether a column of table 'P', 'D' or 'E' is named; whether this column is.
    bool usaColunaDe(char tabela) const;
    bool usaColuna(Coluna coluna) const;

private:
    std::shared_ptr<No> raiz_;
};

}  // namespace statements::firebird
