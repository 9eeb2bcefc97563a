#include "statements/calculo_quadros.h"

#include <stdexcept>

#include "data/base_dados.h"
#include "statements/UClasseEnsinoQuadro1.h"
#include "statements/UClasseEnsinoQuadro2.h"
#include "statements/UClasseEnsinoQuadro3.h"
#include "statements/UClasseEnsinoQuadro5.h"
#include "statements/fonte_uma_passagem.h"
#include "statements/valores.h"

namespace statements {

const char* const kMsgPeriodoRecusado =
    "A data final informada para calculo do relatório é maior que a ultima data encontrada nos \r"
    "lançamentos do Diário TAVREX, esse quadro só poderá ser gerado no período informado após \r"
    "efetuar os lançamentos de rotina para o mesmo período!";
const char* const kFocoPeriodoRecusado = "evDataFim";

namespace {

const char* kAtualizaChaveReceita =
    "UPDATE RECTAB SET RECTAB.CODRENUMERO = CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  "
    "SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  "
    "SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13))";

bool inicia(CanalMensagens& canal, const Periodo& p) {
    canal.LimparMsgs();
    if (periodoCoberto(p.fim)) return true;
    canal.recusa(kMsgPeriodoRecusado, kFocoPeriodoRecusado);
    return false;
}

template <class Classe>
void parametros(const Periodo& p) {
    Classe::DataIni = dataSql(p.ini);
    Classe::DataFim = dataSql(p.fim);
    Classe::Divisor = p.grUnidIndex != 0 ? 1000 : 1;
}

}  // namespace

void defineExercicio(const std::string& exercicio) {
    TEnsinoQ1::Exercicio = exercicio;
    TEnsinoQ2::Exercicio = exercicio;
    TEnsinoQ3::Exercicio = exercicio;
    TEnsinoQ5::Exercicio = exercicio;
}

bool periodoCoberto(const db::Date& fim) {
    db::MemTable ultima("qrAtualiza");
    data::Tdm::current().abre(ultima, "SELECT MAX(DATAE) AS \"DATA\" FROM CONDIA_TCE");
    if (ultima.isEmpty()) return false;
    const db::Value& v = ultima.at(0, 0);
    if (v.isNull()) return false;
    const db::Date data = v.asDate();
    if (data.year == 0) return false;
    return fim.month <= data.month;
}

bool calculaQuadro1(CanalMensagens& canal, db::MemTable& cdsQ1, const Periodo& p) {
    if (!inicia(canal, p)) return false;
    FonteDoCalculo fonteDoCalculo;  // one journal read per computation (literal queries on request)
    data::Tdm::current().qrAtualizaExecuta(kAtualizaChaveReceita);
    parametros<TEnsinoQ1>(p);
    cdsQ1.clear();
    TEnsinoQ1::GeraQuadro(cdsQ1);
    return true;
}

bool calculaQuadro2(CanalMensagens& canal, db::MemTable& cdsQ2, const Periodo& p, const std::string& tipo) {
    if (!inicia(canal, p)) return false;
    FonteDoCalculo fonteDoCalculo;  // one journal read per computation (literal queries on request)
    parametros<TEnsinoQ2>(p);
    cdsQ2.clear();
    TEnsinoQ2::GeraQuadro(cdsQ2, tipo);
    return true;
}

bool calculaQuadro3(CanalMensagens& canal, db::MemTable& cdsQ3, const Periodo& p) {
    if (!inicia(canal, p)) return false;
    FonteDoCalculo fonteDoCalculo;  // one journal read per computation (literal queries on request)
    parametros<TEnsinoQ3>(p);
    cdsQ3.clear();
    TEnsinoQ3::GeraQuadro(cdsQ3);
    return true;
}

bool calculaQuadro5(CanalMensagens& canal, db::MemTable& a, db::MemTable& b, db::MemTable& c, const Periodo& p) {
    if (!inicia(canal, p)) return false;
    FonteDoCalculo fonteDoCalculo;  // one journal read per computation (literal queries on request)
    a.clear();
    b.clear();
    c.clear();
    parametros<TEnsinoQ5>(p);
    TEnsinoQ5::GeraQuadroA(a);
    TEnsinoQ5::GeraQuadroB(b);
    TEnsinoQ5::GeraQuadroC(c);
    return true;
}

TabelasQuadro::TabelasQuadro(int numero) : numero_(numero) {
    for (const std::string& n : nomes()) tabelas_.emplace_back("cds" + n);
}

std::vector<std::string> TabelasQuadro::nomes() const {
    switch (numero_) {
    case 1: return {"Q1"};
    case 2: return {"Q2"};
    case 3: return {"Q3"};
    case 5: return {"Q5A", "Q5B", "Q5C"};
    }
    throw std::invalid_argument("Quadro inexistente: " + std::to_string(numero_));
}

db::MemTable& TabelasQuadro::tabela(const std::string& nome) {
    for (db::MemTable& t : tabelas_)
        if (t.name() == "cds" + nome) return t;
    throw std::out_of_range("Tabela inexistente: " + nome);
}

bool TabelasQuadro::calcula(CanalMensagens& canal, const Periodo& p, const std::string& tipo) {
    switch (numero_) {
    case 1: return calculaQuadro1(canal, tabelas_[0], p);
    case 2: return calculaQuadro2(canal, tabelas_[0], p, tipo);
    case 3: return calculaQuadro3(canal, tabelas_[0], p);
    default: return calculaQuadro5(canal, tabelas_[0], tabelas_[1], tabelas_[2], p);
    }
}

}  // namespace statements
