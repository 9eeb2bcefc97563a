#pragma once
// One demo installation per test program run, with the journal cut after 30 September, and the
// connection module open on it for the duration of a test.
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "data/base_dados.h"
#include "db/value.h"
#include "demo/base_demo.h"
#include "statements/calculo_quadros.h"

namespace teste {

constexpr int kAno = 2026;

inline const std::string& iniDemo() {
    static QTemporaryDir pasta;
    static const std::string ini = [] {
        demo::OpcoesDemo o;
        o.pasta = pasta.path().toStdString();
        o.ano = kAno;
        o.lancamentos = 3000;
        const demo::ResultadoDemo r = demo::criaBaseDemo(o);
        data::Tdm dm(r.arquivoIni);
        dm.qrAtualizaExecuta("DELETE FROM CONDIA_TCE WHERE DATAE > ?", {db::Value(db::Date{kAno, 9, 30})});
        return r.arquivoIni;
    }();
    return ini;
}

// The connection module on the demo database (the computations take its fiscal year).
struct ConexaoDemo {
    std::unique_ptr<data::Tdm> dm;
    ConexaoDemo() : dm(std::make_unique<data::Tdm>(iniDemo())) {}
};

inline statements::Periodo periodo(int mesFim, int unidade = 0) {
    static const int fim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return {db::Date{kAno, 1, 1}, db::Date{kAno, mesFim, fim[mesFim - 1]}, unidade};
}

}  // namespace teste
