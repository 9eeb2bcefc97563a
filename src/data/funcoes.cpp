/*
 * Provides helpers for checking the client header's year, for rounding through textoFixo's decimal
 * text, and for finding a month's last day.
 */
#include "data/funcoes.h"

#include <charconv>
#include <stdexcept>

#include "data/base_dados.h"
#include "data/formato_numero.h"
#include "db/error.h"

namespace data {

bool AnoMaiorQue2017() {
    Tdm& dm = Tdm::current();
    // The client header is opened on demand when it is not already open.
    if (!dm.clienteAberto()) dm.abreCliente();
    const std::string mexer = dm.cliente("MEXER");
    size_t a = mexer.find_first_not_of(' ');
    size_t b = mexer.find_last_not_of(' ');
    std::string t = a == std::string::npos ? std::string() : mexer.substr(a, b - a + 1);
    int ano = 0;
    // The trimmed MEXER text must parse as an integer in full; an empty text, extra characters or
    // overflow all raise the conversion error.
    auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), ano);
    if (t.empty() || ec != std::errc() || fim != t.data() + t.size())
        throw db::ConversionError("'" + mexer + "' is not a valid integer value");
    return ano > 2017;
}

double Arredonda(int decimais, double valor) {
    // The value is rounded as decimal text and parsed back, giving the double nearest the rounded
    // decimal; NaN and infinities return unchanged.
    const std::string t = textoFixo(valor, decimais);
    if (t == "NAN" || t == "INF" || t == "-INF") return valor;
    double r = 0;
    std::from_chars(t.data(), t.data() + t.size(), r);
    return r;
}

uint16_t UltimoDiaMes(uint16_t mes, uint16_t ano) {
    if (mes < 1 || mes > 12 || ano < 1 || ano > 9999)
        throw std::out_of_range("Data inválida: mês " + std::to_string(mes) + " de " + std::to_string(ano));
    static const uint16_t dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years divisible by 100 are leap years only when they are also divisible by 400.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return (mes == 2 && bissexto) ? 29 : dias[mes - 1];
}

}  // namespace data
