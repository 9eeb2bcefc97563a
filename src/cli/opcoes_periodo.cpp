/*
 * Shared option parsing and period building for the command verbs: leOpcoes turns the words after
 * a verb into name/value pairs, dataDoTextoOuErro and dataComoTexto convert DD/MM/AAAA dates both
 * ways, and periodoDoExercicio builds the statement period from those dates and the fiscal year
 * read through the current connection, so a data::Tdm must exist before it is called.
 */
#include "cli/opcoes_periodo.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "data/arquivo_temporario.h"
#include "data/base_dados.h"
#include "db/error.h"
#include "errors/traducao.h"

namespace cli {

std::string Opcoes::valor(const std::string& nome, const std::string& padrao) const {
    const auto it = valores.find(nome);
    return it == valores.end() ? padrao : it->second;
}

Opcoes leOpcoes(const std::vector<std::string>& args, const std::set<std::string>& permitidas) {
    Opcoes o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!permitidas.count(a)) {
            o.erro = "Opção desconhecida: " + a;
            return o;
        }
        // An empty word after an option counts as a missing value; a repeated option keeps its
        // last value.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            o.erro = "Falta o valor de " + a;
            return o;
        }
        o.valores[a] = args[++i];
    }
    return o;
}

db::Date dataDoTextoOuErro(const std::string& t) {
    bool forma = t.size() == 10 && t[2] == '/' && t[5] == '/';
    // Positions 2 and 5 must be slashes and the other eight characters digits.
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) forma = forma && i < t.size() && t[i] >= '0' && t[i] <= '9';
    if (forma) {
        const db::Date d{std::stoi(t.substr(6, 4)), std::stoi(t.substr(3, 2)), std::stoi(t.substr(0, 2))};
        static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // Gregorian rule: 29/02/2000 passes, while 29/02/1900 is refused because 1900 is divisible
        // by 100 but not by 400.
        const bool bissexto = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
        // Year 0000 fails the year >= 1 test and is refused.
        if (d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
            d.day <= dias[d.month - 1] + (d.month == 2 && bissexto ? 1 : 0))
            return d;
    }
    throw db::ConversionError("'" + t + "' is not a valid date");
}

std::string dataComoTexto(const db::Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
    return buf;
}

statements::Periodo periodoDoExercicio(const std::optional<db::Date>& de, const db::Date& ate, int grUnidIndex) {
    // Reads the fiscal year from the current connection's client settings, so callers open the
    // connection first.
    const std::string mexer = data::Tdm::current().cliente("MEXER");
    statements::Periodo p;
    p.exercicio = mexer;
    p.fim = ate;
    p.grUnidIndex = grUnidIndex;
    if (de) {
        p.ini = *de;
        return p;
    }
    // A fiscal year that is no plain year is refused with its own message by the computing steps.
    p.ini = db::Date{statements::anoDoExercicio(mexer).value_or(0), 1, 1};
    return p;
}

std::string recusaParaTerminal(const std::string& msgErro) {
    errors::Mensagem recusa;
    recusa.texto = msgErro;
    return errors::textoParaTerminal(recusa);
}

std::string tipoQuadro2() { return data::OpcaoQuadro2.empty() ? "O" : data::OpcaoQuadro2; }

}  // namespace cli
