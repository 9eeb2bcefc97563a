#pragma once
// Reference data of the fictitious municipality: the source groups, earmarkings, categories and
// subfunctions it uses, its revenue codes and their yearly figures, its budget lines (fichas) and the
// commitments left from the previous year. Amounts are in cents.
//
// Revenue codes follow the chart in force for the year: the chart from 2018 on (journal codes such as
// 11120111) or the earlier one (such as 11120200); the figures are the same under both.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct NomeCodigo {
    const char* codigo;
    const char* nome;
};

struct Vinculo {
    const char* grupo;
    const char* codigo;
    const char* nome;
};

// How a yearly amount spreads over the twelve months.
enum class Sazonalidade { Uniforme, Iptu, Fpm, Folha, Investimento, PrimeiroTrimestre };
const std::vector<int>& pesosMensais(Sazonalidade s);

// One revenue code of the year, with its classification and yearly figures.
struct Receita {
    const char* codigoNovo;   // journal code, chart from 2018 on (8 digits)
    const char* codigoAntigo; // journal code, chart up to 2017
    const char* nome;
    const char* fongrupo;
    const char* vingrupo;
    const char* vincodigo;
    int64_t previsaoInicial;
    int64_t previsaoAdicional;  // forecast update in June (may be negative)
    int64_t arrecadado;         // collected in the year
    int percentualFundeb;       // share withheld for the education fund, deducted monthly
    int64_t restituicao;        // refund deducted from the collection in October
    Sazonalidade sazonalidade;
    const char* codigo(bool planoNovo) const { return planoNovo ? codigoNovo : codigoAntigo; }
};

// A budget line (DESDIS) and what was committed, liquidated and paid on it in the year.
struct Ficha {
    int ficha;
    const char* orgao;
    const char* unidade;
    const char* funcao;
    const char* subfuncao;
    const char* programa;
    const char* projativ;
    const char* catec;
    const char* modalidade;
    const char* fongrupo;
    const char* vingrupo;        // nullptr: appropriation without earmarking
    const char* vincodigo;
    const char* vingrupoDespesa; // earmarking of the expenditure entries
    const char* vincodigoDespesa;
    const char* catecEmpenho;    // category of the commitments (DESPES.CATEC)
    bool classificaNoDiario;     // the journal rows carry function, subfunction and category themselves
    int64_t dotacao;
    int64_t suplementacao;       // May
    int64_t anulacao;            // November
    int64_t empenhado;
    int64_t liquidado;
    int64_t pago;
    Sazonalidade sazonalidade;
    const char* credor;
};

// A commitment of the previous year still open (restos a pagar), classified by its old fields.
struct RestoPagar {
    int pkemp;
    int numemp;
    const char* cfproAnt;  // "FF.SSS.PPPP.AAAA"
    const char* catecAnt;
    const char* fongrupo;
    const char* vingrupo;
    const char* vincodigo;
    int64_t inscrito;
    int64_t liquidado;
    int64_t pago;
    const char* credor;
};

const std::vector<NomeCodigo>& fontesGrupo();      // FONGRUPO
const std::vector<Vinculo>& vinculos();            // VINCODIGO
const std::vector<NomeCodigo>& categorias();       // TABCATEC
const std::vector<NomeCodigo>& subfuncoes();       // TABSUBFUNCAO
const std::vector<Receita>& receitas();
const std::vector<Ficha>& fichas();
const std::vector<RestoPagar>& restosPagar();

// The budget line that carries the previous year's commitments: it holds only their modality.
constexpr int kFichaRestos = 9001;

// Group headings of the revenue chart (RECTAB rows without journal entries).
const std::vector<NomeCodigo>& receitasSinteticas(bool planoNovo);

// "1112.01.11.00" for the journal code "11120111": the dotted form kept in RECTAB.
std::string codigoPontuado(const std::string& codigo);

}  // namespace demo
