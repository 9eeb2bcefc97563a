// Builds a journal shaped like the untidy databases found in the field, for the consultation
// bench: entries without account and accounts with trailing blanks, null dates, amounts and codes,
// function and sub-function codes that are blank or not digits, record keys that rarely repeat
// (one or two entries per commitment), appropriations and commitments listed twice, and name
// tables that list a key more than once.
//
//   base_baguncada ARQUIVO.FDB [--lancamentos N]   (default 1,000,000; refuses an existing file)
//
// The generator is seeded, so a file of a given size is always the same journal.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "db/connection.h"
#include "demo/modo_escrita.h"
#include "demo/schema.h"

namespace {

using db::Value;

class Sorteio {
public:
    explicit Sorteio(unsigned semente) : rnd_(semente) {}
    int ate(int n) { return int(rnd_() % unsigned(n)); }  // 0 .. n-1
    bool chance(int porCento) { return ate(100) < porCento; }
    template <class T>
    const T& um(const std::vector<T>& v) { return v[size_t(ate(int(v.size())))]; }

private:
    std::mt19937 rnd_;
};

Value texto(const char* s) { return s ? Value(std::string(s)) : Value(); }

// Entries fall on a few days of each month, as postings are made in batches.
Value dataDoAno(Sorteio& s) {
    static const int dias[] = {1, 5, 10, 15, 20, 25, 28};
    if (s.chance(1)) return Value();
    return Value(db::Date{2019, 1 + s.ate(12), dias[s.ate(7)]});
}

Value chave(Sorteio& s, int maximo) {
    if (s.chance(30)) return Value();
    return Value(1 + s.ate(maximo));
}

const std::vector<const char*> kFuncoes = {nullptr, nullptr, nullptr, "10", "10", "12", "04", "1X", "", "1 ", " 1"};
const std::vector<const char*> kSubfuncoes = {nullptr, nullptr, "301", "302", "303", "305", "122", "361",
                                              "30X", "",      "30 "};
const std::vector<const char*> kCategorias = {nullptr, nullptr, nullptr, "3390", "3390 ", "4490", "3190", "X1"};
const std::vector<const char*> kFontes = {nullptr, "001", "002", "003", "01 ", "%"};
const std::vector<const char*> kVinGrupos = {nullptr, nullptr, "100", "200", "1"};
const std::vector<const char*> kVinCodigos = {nullptr, nullptr, "001", "002", "0_1"};

void insereNomes(db::Transaction& t) {
    auto cat = t.prepare("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)");
    for (const auto& [c, n] : std::vector<std::pair<const char*, const char*>>{
             {"3390", "Material de consumo"}, {"3390", "Consumo"}, {"3390 ", "Consumo com branco"},
             {"4490", "Equipamentos"}, {"4490", "Equipamentos"}, {"3190", "Pessoal"}, {nullptr, "Sem código"}})
        cat.execute({texto(c), texto(n)});
    auto fon = t.prepare("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)");
    for (const char* f : {"001", "001", "002", "003"}) fon.execute({texto(f), "Fonte"});
    auto vin = t.prepare("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");
    for (int i = 0; i < 2; ++i) vin.execute({"100", "001", "Vínculo"});
    auto sub = t.prepare("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)");
    for (const char* s : {"301", "301", "302", "122"}) sub.execute({texto(s), "Subfunção"});
}

// Appropriations 1..fichas, one in fifty listed twice with another classification.
void insereDotacoes(db::Transaction& t, Sorteio& s, int fichas) {
    auto des = t.prepare("INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC) VALUES (?, ?, ?, ?)");
    for (int f = 1; f <= fichas; ++f) {
        const int copias = f % 50 == 0 ? 2 : 1;
        for (int k = 0; k < copias; ++k) des.execute({f, texto(s.um(kFuncoes)), texto(s.um(kSubfuncoes)), texto(s.um(kCategorias))});
    }
    des.execute({Value(), "10", "301", "3390"});
}

// Commitments 1..empenhos, one in a hundred listed twice; the old classification "FF.SSS..." is
// sometimes short, blank or not digits.
void insereEmpenhos(db::Transaction& t, Sorteio& s, int empenhos) {
    static const std::vector<const char*> cfpro = {nullptr, "10.301.0001.2001", "10.302.0002.2002", "12.361",
                                                   "AB.CD",  "10",               "",                 "10.3X1.0001"};
    auto emp = t.prepare("INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (?, ?, ?, ?)");
    // A handful of classifications shared by many commitments, as budget lines are.
    std::vector<std::pair<const char*, const char*>> classes;
    for (int i = 0; i < 6; ++i) classes.emplace_back(s.um(kCategorias), s.um(cfpro));
    for (int e = 1; e <= empenhos; ++e) {
        const int copias = e % 100 == 0 ? 2 : 1;
        for (int k = 0; k < copias; ++k) {
            const auto& [catec, cf] = classes[size_t(e + k) % classes.size()];
            emp.execute({e, texto(catec), texto(e % 5 == 0 ? "3390" : nullptr), texto(cf)});
        }
    }
}

// Codes follow the account most of the time, as in a real journal, and stray from it now and then.
struct Perfil {
    Value balco;
    const char *funcao, *subfuncao, *catec, *fonte, *vinGrupo, *vinCodigo;
};

std::vector<Perfil> perfis(Sorteio& s) {
    std::vector<Perfil> v;
    for (int i = 0; i < 120; ++i) {
        char conta[32];
        std::snprintf(conta, sizeof conta, "%d.%d.%d.%02d%s", 1 + i % 6, 1 + i / 6 % 3, 1 + i / 18 % 9, i % 40,
                      i % 17 == 0 ? " " : "");
        v.push_back({i % 50 == 7 ? Value() : Value(std::string(conta)), s.um(kFuncoes), s.um(kSubfuncoes),
                     s.um(kCategorias), s.um(kFontes), s.um(kVinGrupos), s.um(kVinCodigos)});
    }
    return v;
}

void insereDiario(db::Transaction& t, Sorteio& s, long total, int fichas, int empenhos) {
    auto ins = t.prepare(
        "INSERT INTO CONDIA_TCE (CODIGO, DATAE, BALCO, DEBIT, CREDI, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONGRUPO, "
        "VINGRUPO, VINCODIGO, FICHA_DES, PKEMP) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto valor = [&]() -> Value {
        if (s.chance(10)) return Value();
        return db::Decimal{int64_t(s.ate(10'000'000)) + 1, -2};
    };
    auto codigo = [&](const char* doPerfil, const std::vector<const char*>& lista) {
        return texto(s.chance(95) ? doPerfil : s.um(lista));
    };
    const std::vector<Perfil> contas = perfis(s);
    for (long i = 0; i < total; ++i) {
        const Perfil& p = s.um(contas);
        const Value data = dataDoAno(s);
        // Some keys have no record; three in ten entries carry none.
        const Value ficha = chave(s, fichas + fichas / 20);
        const Value pkemp = chave(s, empenhos + empenhos / 20);
        ins.execute({int(i), data, p.balco, valor(), valor(), codigo(p.funcao, kFuncoes),
                     codigo(p.subfuncao, kSubfuncoes), codigo(p.catec, kCategorias), codigo(p.fonte, kFontes),
                     codigo(p.vinGrupo, kVinGrupos), codigo(p.vinCodigo, kVinCodigos), ficha, pkemp});
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "uso: base_baguncada ARQUIVO.FDB [--lancamentos N]\n";
        return 2;
    }
    const std::string arquivo = argv[1];
    long total = 1'000'000;
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--lancamentos") total = std::stol(argv[i + 1]);

    const auto t0 = std::chrono::steady_clock::now();
    demo::criaBaseVazia(arquivo);
    demo::escritaSincrona(arquivo, false);
    {
        db::Connection c;
        db::ConnectOptions o;
        o.database = arquivo;
        c.open(o);
        Sorteio s(20191231);
        const int fichas = 2000;
        const int empenhos = int(std::max(1L, total / 2));
        db::Transaction t(c);
        insereNomes(t);
        insereDotacoes(t, s, fichas);
        insereEmpenhos(t, s, empenhos);
        insereDiario(t, s, total, fichas, empenhos);
        t.commit();
        c.close();
    }
    demo::escritaSincrona(arquivo, true);
    std::cout << arquivo << ": " << total << " lançamentos em "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() << " s\n";
    return 0;
}
