// saude-quadros demo --criar DIR [--ano AAAA] [--lancamentos N]: builds the demo installation.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "demo/base_demo.h"
#include "errors/traducao.h"

namespace cli {

namespace {

int usoDemo(const std::string& erro) {
    std::cerr << erro << "\nUso: saude-quadros demo --criar PASTA [--ano AAAA] [--lancamentos N]\n";
    return 2;
}

// Digits only, no sign, no blanks; nullopt when it is not a number that fits.
std::optional<long> inteiro(const std::string& s) {
    // Nine digits at most keep the value within 999999999, which any long can hold.
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stol(s);
}

}  // namespace

int demoCommand(const std::vector<std::string>& args) {
    demo::OpcoesDemo o;
    bool temPasta = false;
    // Options come in name/value pairs; a repeated option keeps its last value.
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& a = args[i];
        if (a != "--criar" && a != "--ano" && a != "--lancamentos") return usoDemo("Opção desconhecida: " + a);
        if (i + 1 >= args.size()) return usoDemo("Falta o valor de " + a + ".");
        const std::string& v = args[i + 1];
        if (a == "--criar") {
            if (v.empty()) return usoDemo("Informe a pasta em --criar.");
            o.pasta = v;
            temPasta = true;
        } else if (a == "--ano") {
            const auto n = inteiro(v);
            // Exactly four digits: "2019" passes while "219" and "02019" fail; leading zeros
            // within four digits still pass, so "0019" gives 19.
            if (!n || v.size() != 4) return usoDemo("Ano inválido: " + v + " (use quatro dígitos, por exemplo 2019).");
            o.ano = int(*n);
        } else {
            const auto n = inteiro(v);
            if (!n) return usoDemo("Número de lançamentos inválido: " + v + ".");
            o.lancamentos = *n;
        }
    }
    // --criar is required; --ano and --lancamentos keep the values OpcoesDemo starts with when
    // absent.
    if (!temPasta) return usoDemo("Informe a pasta com --criar.");

    try {
        const demo::ResultadoDemo r = demo::criaBaseDemo(o);
        char tempos[96];
        // snprintf cuts the text at the buffer's end if the times are very large.
        std::snprintf(tempos, sizeof tempos, "%.2f s (diário: %.2f s)", r.segundosTotal, r.segundosDiario);
        std::cout << "Base de demonstração criada: " << r.arquivoBase << "\n"
                  << "Arquivo de configuração: " << r.arquivoIni << "\n"
                  << "Exercício: " << o.ano << "; lançamentos: " << r.lancamentos << "; empenhos: " << r.empenhos << "\n"
                  << "Tempo: " << tempos << "\n";
        return 0;
    } catch (const demo::BaseExistente& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const demo::OpcaoInvalida& e) {
        return usoDemo(e.what());
    } catch (const std::exception& e) {
        // Any other failure gets this heading, then relataErro writes the cause and chooses the
        // status.
        std::cerr << "Não foi possível criar a base de demonstração:\n";
        return relataErro(e);
    }
}

}  // namespace cli
