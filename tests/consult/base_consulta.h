#pragma once
// A small journal for the consultation: codes holding quotes, "%" and "_", groups with only
// debits, classification taken from the appropriation or the commitment, a commitment whose old
// classification is not numeric, a category listed twice in the name table, accented codes.
//
// Expected sums per account (credits minus debits):
//   1.1 = 70.00 (func 10, sub 301)      1.10 = -50.00 (func 10, sub 302, debits only)
//   1'2 = 10.00 (func 12, sub 361)      1%3  =  20.00 (func 10, sub 305 from DESDIS)
//   1_4 = 40.00 (func 10, sub 303 from CFPRO_ANT)        12 = 5.00 (classification "AB.CD")
//   2.1 =  7.00 (category "ÇÃ1", source group "%")       and one entry without account.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/connection.h"
#include "demo/schema.h"

namespace teste {

inline void preencheDiario(db::Connection& c) {
    using db::Date;
    using db::Decimal;
    using db::Value;
    const std::string ins =
        "INSERT INTO CONDIA_TCE (CODIGO, DATAE, BALCO, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONGRUPO, "
        "VINGRUPO, VINCODIGO, FICHA_DES, PKEMP) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";
    auto lanc = [&](int cod, Date d, Value balco, Value deb, Value cred, Value func, Value sub, Value catec,
                    Value fon, Value ving, Value vinc, Value ficha, Value pkemp) {
        c.execute(ins, {cod, d, balco, deb, cred, func, sub, catec, fon, ving, vinc, ficha, pkemp});
    };
    const Value n;
    lanc(1, {2020, 1, 10}, "1.1", n, Decimal{10000, -2}, "10", "301", "3390", "001", "100", "200", n, n);
    lanc(2, {2020, 1, 10}, "1.1", Decimal{3000, -2}, n, "10", "301", "3390", "001", "100", "200", n, n);
    lanc(3, {2020, 2, 15}, "1.10", Decimal{5000, -2}, n, "10", "302", "3390", "002", n, n, n, n);
    lanc(4, {2020, 3, 1}, "1'2", n, Decimal{1000, -2}, "12", "361", "3390", "001", n, n, n, n);
    lanc(5, {2020, 3, 1}, "1%3", n, Decimal{2000, -2}, n, n, n, "001", n, n, 1, n);
    lanc(6, {2020, 3, 2}, "1_4", n, Decimal{4000, -2}, n, n, n, "001", n, n, n, 7);
    lanc(7, {2020, 3, 3}, "12", n, Decimal{500, -2}, n, n, n, "001", n, n, n, 8);
    lanc(8, {2020, 3, 3}, n, n, Decimal{100000, -2}, "10", "301", "3390", "001", n, n, n, n);
    lanc(9, {2020, 4, 1}, "2.1", n, Decimal{700, -2}, n, n, n, "%", n, n, n, 9);
    c.execute("INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (1, '10', '305', '4490')");
    c.execute("INSERT INTO DESPES (PKEMP, CATEC, CFPRO_ANT) VALUES (7, 'X''1', '10.303.0001.2001')");
    c.execute("INSERT INTO DESPES (PKEMP, CATEC, CFPRO_ANT) VALUES (8, '3390', 'AB.CD')");
    c.execute("INSERT INTO DESPES (PKEMP, CATEC, CFPRO_ANT) VALUES (9, ?, NULL)", {"ÇÃ1"});
    c.execute("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3390', 'Material de consumo')");
    c.execute("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3390', 'Material de consumo')");
    c.execute("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4490', 'Equipamentos')");
    // Name tables with a key listed twice must not count an entry twice.
    c.execute("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('001', 'Tesouro')");
    c.execute("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('001', 'Tesouro')");
    c.execute("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'Atenção Básica')");
    c.execute("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'Atenção Básica')");
}

// A folder removed with the object, holding the journal database (and what a test puts beside it).
class BaseConsulta {
public:
    explicit BaseConsulta(const std::string& nomeArquivo = "TESTE.FDB") {
        char modelo[] = "/tmp/saude-consulta-XXXXXX";
        pasta_ = ::mkdtemp(modelo);
        caminho_ = pasta_ + "/" + nomeArquivo;
        std::filesystem::create_directories(std::filesystem::path(caminho_).parent_path());
        demo::criaBaseVazia(caminho_);
        db::Connection c;
        db::ConnectOptions o;
        o.database = caminho_;
        c.open(o);
        preencheDiario(c);
        c.close();
    }
    ~BaseConsulta() { std::filesystem::remove_all(pasta_); }
    BaseConsulta(const BaseConsulta&) = delete;
    BaseConsulta& operator=(const BaseConsulta&) = delete;

    const std::string& pasta() const { return pasta_; }
    const std::string& caminho() const { return caminho_; }
    db::ConnectOptions opcoes() const {
        db::ConnectOptions o;
        o.database = caminho_;
        return o;
    }

private:
    std::string pasta_, caminho_;
};

}  // namespace teste
