/*
 * Formats doubles as decimal text without consulting the locale. textoFixo rounds on the 18
 * significant digits that std::to_chars gives in scientific form, working on a digit string.
 * formataNumero parses the mask's positive section with analisa and asks textoFixo for as many
 * decimals as that section allows. It then applies the chosen section's digit counts, grouping,
 * prefix and suffix.
 */
#include "data/formato_numero.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace data {
namespace {

// Adds one to a string of decimal digits.
void incrementa(std::string& n) {
    // Works from the last digit back: a 9 becomes 0 and carries, and an all-9 string gains a
    // leading 1, so "0999" becomes "1000" and "99" becomes "100".
    for (size_t i = n.size(); i-- > 0;) {
        if (n[i] != '9') { ++n[i]; return; }
        n[i] = '0';
    }
    n.insert(n.begin(), '1');
}

struct Mascara {
    std::string prefixo, sufixo;
    bool agrupa = false;
    int inteiros = 0;        // '0' before the point
    int obrigatorias = 0;    // '0' after the point
    int opcionais = 0;       // '#' after the point
};

// Only the span from the first to the last of '#', '0', '.' and ',' is parsed; the text around it
// becomes prefix and suffix. For example, "R$ #,0.00#" gives prefix "R$ ", grouping, one integer
// zero, two required decimals and one optional decimal. A mask with none of these codes is all
// prefix.
Mascara analisa(const std::string& m) {
    Mascara r;
    const std::string codigos = "#0.,";
    size_t a = m.find_first_of(codigos);
    if (a == std::string::npos) { r.prefixo = m; return r; }
    size_t b = m.find_last_of(codigos);
    r.prefixo = m.substr(0, a);
    r.sufixo = m.substr(b + 1);
    bool depois = false;
    for (size_t i = a; i <= b; ++i) {
        char c = m[i];
        if (c == '.') depois = true;
        else if (c == ',' && !depois) r.agrupa = true;
        else if (c == '0') (depois ? r.obrigatorias : r.inteiros)++;
        else if (c == '#' && depois) r.opcionais++;
    }
    return r;
}

}  // namespace

std::string textoFixo(double valor, int decimais) {
    if (std::isnan(valor)) return "NAN";
    if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
    char buf[64];
    // Seventeen digits after the point give 18 significant digits; digitos takes the first one and
    // skips the point at offset 1.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 17);
    std::string sci(buf, res.ptr);                        // d.ddddddddddddddddde±XX
    std::string digitos = sci.substr(0, 1) + sci.substr(2, 17);
    int expoente = std::atoi(sci.c_str() + sci.find('e') + 1);

    // digitos[i] stands for 10^(expoente - i); keep those down to 10^-decimais.
    const long k = long(expoente) + decimais + 1;
    std::string n;
    bool sobe = false;
    // When k <= 0 every digit lies below the last kept place, and only k == 0 can round up. For
    // example, 0.6 with 0 decimals turns the empty n into "1".
    if (k <= 0) {
        sobe = (k == 0 && digitos[0] >= '5');
    } else if (k >= long(digitos.size())) {
        n = digitos + std::string(size_t(k) - digitos.size(), '0');
    } else {
        n = digitos.substr(0, size_t(k));
        sobe = digitos[size_t(k)] >= '5';
    }
    if (sobe) incrementa(n);
    // An all-zero result is flagged so it prints without a minus sign: -0.001 with 2 decimals
    // gives "0.00".
    size_t nz = n.find_first_not_of('0');
    const bool zero = nz == std::string::npos;
    n = zero ? std::string() : n.substr(nz);

    std::string r;
    if (decimais <= 0) {
        // Negative decimais append zeros for the rounded-away places: 1234 with -2 gives k = 2, n
        // "12", then "1200".
        r = zero ? "0" : n + std::string(size_t(-decimais), '0');
    } else {
        // Padding keeps at least one digit before the point: "5" with 2 decimals becomes "005",
        // then "0.05".
        if (n.size() < size_t(decimais) + 1) n.insert(0, size_t(decimais) + 1 - n.size(), '0');
        r = n.substr(0, n.size() - size_t(decimais)) + "." + n.substr(n.size() - size_t(decimais));
    }
    return (valor < 0 && !zero) ? "-" + r : r;
}

std::string formataNumero(double valor, const std::string& mascara, Separadores sep) {
    std::string positiva = mascara, negativa;
    bool temNegativa = false;
    if (auto p = mascara.find(';'); p != std::string::npos) {
        positiva = mascara.substr(0, p);
        negativa = mascara.substr(p + 1);
        temNegativa = true;
    }
    const Mascara mp = analisa(positiva);
    // The decimal count always comes from the positive section, even when the negative section
    // supplies the layout.
    std::string txt = textoFixo(valor, mp.obrigatorias + mp.opcionais);
    if (txt == "NAN" || txt == "INF" || txt == "-INF") return txt;
    bool negativo = !txt.empty() && txt[0] == '-';
    if (negativo) txt.erase(0, 1);
    const Mascara m = (negativo && temNegativa) ? analisa(negativa) : mp;

    std::string inteira = txt, fracao;
    if (auto p = txt.find('.'); p != std::string::npos) {
        inteira = txt.substr(0, p);
        fracao = txt.substr(p + 1);
    }
    // Optional decimals drop their trailing zeros.
    size_t minimo = size_t(m.obrigatorias);
    while (fracao.size() > minimo && fracao.back() == '0') fracao.pop_back();
    // Integer digits: no leading zeros beyond the mask's own.
    size_t nz = inteira.find_first_not_of('0');
    // A zero integer part becomes empty and reappears only through the mask's own '0' digits: 0.5
    // with "#.00" and kSeparadoresBrasil gives ",50".
    inteira = nz == std::string::npos ? std::string() : inteira.substr(nz);
    if (inteira.size() < size_t(m.inteiros)) inteira.insert(0, size_t(m.inteiros) - inteira.size(), '0');
    if (m.agrupa) {
        std::string g;
        for (size_t i = 0; i < inteira.size(); ++i) {
            // A separator goes before each digit that starts a group of three counted from the
            // right, so "1234567" becomes "1.234.567".
            if (i > 0 && (inteira.size() - i) % 3 == 0) g += sep.milhar;
            g += inteira[i];
        }
        inteira = g;
    }
    std::string r = m.prefixo + inteira;
    if (!fracao.empty()) r += sep.decimal + fracao;
    r += m.sufixo;
    // Without a negative section, the minus goes before the prefix.
    if (negativo && !temNegativa) r = "-" + r;
    return r;
}

}  // namespace data
