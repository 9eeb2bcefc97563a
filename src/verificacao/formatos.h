#pragma once
// The checks as the headless command writes them.
//
// Text: one block per check, its mark ("[OK]", "[FALHA]", "[AVISO]"), its conclusion in plain
// Portuguese, its figures and examples; a last line saying whether every check holds.
// JSON: {"periodo": {"de", "ate"}, "verificacoes": [{"id", "descricao", "ok", "aviso", "conclusao",
//        <figures by name>, "exemplos": [{...}]}]}; amounts as numbers with 2 decimals, counts as
//        integers, yes/no as true/false, empty as null.
#include <string>
#include <vector>

#include "verificacao/verificacoes.h"

namespace verificacao {

std::string comoTexto(const std::string& de, const std::string& ate, const std::vector<Verificacao>& v);
std::string comoJson(const std::string& de, const std::string& ate, const std::vector<Verificacao>& v);

// The mark of a check: "OK", "FALHA" or "AVISO".
std::string marca(const Verificacao& v);
// A figure as text for people: amounts as "R$ 1.234,56" (percentages as "12,34 %"), counts plain.
std::string textoFigura(const Figura& f);

}  // namespace verificacao
