// saude-quadros consulta: the account consultation without a window, as JSON or CSV.
#include <iostream>
#include <map>
#include <optional>

#include "cli/commands.h"
#include "consult/consulta_dados.h"
#include "consult/consulta_exporta.h"
#include "consult/consulta_sql.h"
#include "data/base_dados.h"
#include "errors/traducao.h"

namespace cli {

namespace {

int usoConsulta(const std::string& erro) {
    std::cerr << erro << "\n"
              << "Uso: saude-quadros [--ini ARQUIVO] consulta [--conta TEXTO] [--catec TEXTO]\n"
                 "       [--de DD/MM/AAAA --ate DD/MM/AAAA] [--funcao N] [--sub1 N] [--sub2 N] [--fon TEXTO]\n"
                 "       [--vingrupo TEXTO] [--vincodigo TEXTO] [--formato json|csv] [--saida ARQUIVO]\n";
    return 2;
}

}  // namespace

int consultaCommand(const std::string& iniFile, const std::vector<std::string>& args) {
    static const char* const kOpcoes[] = {"--conta", "--catec",    "--de",        "--ate",     "--funcao", "--sub1",
                                          "--sub2",  "--fon",      "--vingrupo",  "--vincodigo", "--formato",
                                          "--saida"};
    std::map<std::string, std::string> v;
    // Options come in name/value pairs and a repeated option keeps its last value; unlike
    // leOpcoes, an empty value is accepted here.
    for (size_t i = 0; i < args.size(); i += 2) {
        bool conhecida = false;
        for (const char* o : kOpcoes) conhecida |= args[i] == o;
        if (!conhecida) return usoConsulta("Opção desconhecida: " + args[i]);
        if (i + 1 >= args.size()) return usoConsulta("Falta o valor de " + args[i]);
        v[args[i]] = args[i + 1];
    }
    const std::string formato = v.count("--formato") ? v["--formato"] : "json";
    if (formato != "json" && formato != "csv") return usoConsulta("Formato inválido: " + formato);
    // Without --saida the target is "-"; only an explicit empty value is refused.
    const std::string saida = v.count("--saida") ? v["--saida"] : "-";
    if (saida.empty()) return usoConsulta("Falta o valor de --saida");

    consult::Filtros f;
    // operator[] yields an empty string for an option not given, so absent filters stay empty.
    f.conta = v["--conta"];
    f.catec = v["--catec"];
    f.funcao = v["--funcao"];
    f.sub1 = v["--sub1"];
    f.sub2 = v["--sub2"];
    // As in the window, a lone first bound is the whole range.
    if (f.sub2.empty()) f.sub2 = f.sub1;
    f.fon = v["--fon"];
    f.vinGrupo = v["--vingrupo"];
    f.vinCodigo = v["--vincodigo"];
    for (const char* o : {"--de", "--ate"}) {
        if (!v.count(o)) continue;
        const std::optional<db::Date> d = consult::dataDoTexto(v[o]);
        if (!d) {
            // A bad date exits with status 1, not the usage status 2.
            std::cerr << "Data inválida em " << o << ": informe DD/MM/AAAA.\n";
            return 1;
        }
        (std::string(o) == "--de" ? f.dtIni : f.dtFim) = d;
    }

    // The query is built and checked before any connection opens, so a filter refusal costs no
    // database access.
    const consult::Montagem m = consult::montaConsulta(f);
    if (!m.consulta) {
        std::cerr << m.mensagem << "\n";
        return 1;
    }
    try {
        data::Tdm dm(iniFile, tempoLimite());
        const consult::Resultado r = consult::executaConsulta(dm.Conexao, *m.consulta);
        consult::gravaTexto(saida, r, formato == "csv" ? consult::FormatoTexto::Csv : consult::FormatoTexto::Json);
    } catch (const std::exception& e) {
        return relataErro(e);
    }
    return 0;
}

}  // namespace cli
