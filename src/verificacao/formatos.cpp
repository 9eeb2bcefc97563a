/*
 * Turns the checks into readable text and into JSON. marca and textoFigura give the label and
 * display form of a check and a figure, shared by the plain-text report and the XLSX sheet. The
 * JSON side writes each value by its alternative, amounts with two decimals.
 */
#include "verificacao/formatos.h"

#include <charconv>
#include <cmath>

#include "data/texto_exportacao.h"

namespace verificacao {

namespace {

// Amounts with 2 decimals; a figure finer than a cent (the tolerance) as its shortest form.
std::string jsonNumero(double v) {
    // 12.5 gives 1250 cents, a whole number, so "12.50"; 0.005 gives 0.5 cents, so its shortest
    // form "0.005" is kept.
    char buf[64];
    const double centavos = v * 100;
    if (std::fabs(centavos - std::round(centavos)) > 1e-6) {
        auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v);
        // On a conversion failure the number is written as "0".
        return ec == std::errc() ? std::string(buf, fim) : std::string("0");
    }
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    std::string s = ec == std::errc() ? std::string(buf, fim) : std::string("0.00");
    // A tiny negative value within the cent test, such as -0.000000001, would print "-0.00"; it is
    // written "0.00".
    return s == "-0.00" ? "0.00" : s;
}

std::string jsonValor(const ValorFigura& v) {
    if (std::holds_alternative<std::monostate>(v)) return "null";
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&v)) return jsonNumero(*d);
    return data::jsonTexto(std::get<std::string>(v));
}

std::string jsonLinha(const Linha& l) {
    std::string o = "{";
    for (size_t i = 0; i < l.size(); ++i) o += (i ? ", " : "") + data::jsonTexto(l[i].nome) + ": " + jsonValor(l[i].valor);
    return o + "}";
}

}  // namespace

// ok takes precedence: a check with ok set reads "OK" whatever aviso holds.
std::string marca(const Verificacao& v) { return v.ok ? "OK" : v.aviso ? "AVISO" : "FALHA"; }

std::string textoFigura(const Figura& f) {
    const ValorFigura& v = f.valor;
    if (std::holds_alternative<std::monostate>(v)) return "-";
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "sim" : "não";
    if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&v)) {
        // A double is shown by its figure's name: "percentual" as a percentage, "tolerancia" as
        // fixed text whatever its value, any other as money.
        if (f.nome == "percentual") return percentual(*d);
        if (f.nome == "tolerancia") return "R$ 0,005";
        return moeda(*d);
    }
    return std::get<std::string>(v);
}

std::string comoTexto(const std::string& de, const std::string& ate, const std::vector<Verificacao>& v) {
    std::string o = "Verificação dos quadros da saúde - período de " + de + " até " + ate + " (valores em R$ 1)\n";
    for (const Verificacao& c : v) {
        o += "\n[" + marca(c) + "] " + c.id + ": " + c.descricao + "\n";
        o += "    " + c.conclusao + "\n";
        for (const Figura& f : c.figuras) o += "    " + f.nome + ": " + textoFigura(f) + "\n";
        for (const Linha& l : c.exemplos) {
            o += "      -";
            for (const Figura& f : l) o += " " + f.nome + "=" + textoFigura(f);
            o += "\n";
        }
    }
    // Counts every check not ok, so those marked AVISO are counted among those that do not match.
    size_t falhas = 0;
    for (const Verificacao& c : v) falhas += !c.ok;
    o += "\n" + (falhas == 0 ? std::string("Todas as verificações conferem.")
                             : std::to_string(falhas) + " verificação(ões) não conferem.") +
         "\n";
    return o;
}

std::string comoJson(const std::string& de, const std::string& ate, const std::vector<Verificacao>& v) {
    std::string o = "{\"periodo\": {\"de\": " + data::jsonTexto(de) + ", \"ate\": " + data::jsonTexto(ate) +
                    "}, \"verificacoes\": [";
    for (size_t k = 0; k < v.size(); ++k) {
        const Verificacao& c = v[k];
        o += (k ? ",\n" : "\n") + std::string("{\"id\": ") + data::jsonTexto(c.id) +
             ", \"descricao\": " + data::jsonTexto(c.descricao) + ", \"ok\": " + (c.ok ? "true" : "false") +
             ", \"aviso\": " + (c.aviso ? "true" : "false") + ", \"conclusao\": " + data::jsonTexto(c.conclusao);
        // Figures become extra keys of the check's object after the fixed ones; "exemplos" follows
        // as an array with one object per example.
        for (const Figura& f : c.figuras) o += ", " + data::jsonTexto(f.nome) + ": " + jsonValor(f.valor);
        o += ", \"exemplos\": [";
        for (size_t i = 0; i < c.exemplos.size(); ++i) o += (i ? ", " : "") + jsonLinha(c.exemplos[i]);
        o += "]}";
    }
    return o + "\n]}\n";
}

}  // namespace verificacao
