// saude-quadros origem: where one figure of a statement comes from. The statement is computed as
// the quadro verb computes it (journal check, revenue-key refresh before Quadro 1), then the figure's
// journal entries or components are written as JSON, CSV or XLSX.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/opcoes_periodo.h"
#include "consult/consulta_sql.h"
#include "data/texto_em_pedacos.h"
#include "data/base_dados.h"
#include "db/error.h"
#include "errors/traducao.h"
#include "reports/origem_arquivo.h"
#include "statements/UClasseEnsinoQuadro5.h"
#include "statements/calculo_quadros.h"
#include "statements/origem_valor.h"
#include "statements/quadros.h"

namespace cli {

namespace {

const char* const kUso =
    "Uso: saude-quadros [--ini ARQUIVO] origem --quadro N --tabela T --linha K --coluna C --ate DD/MM/AAAA\n"
    "                   [--de DD/MM/AAAA] [--unidade 1|1000] [--formato json|csv|xlsx] [--saida ARQUIVO]\n";

// Prints the problem and the usage text to standard error and returns 2, the exit status of every
// wrong-usage case in this verb.
int usoOrigem(const std::string& erro) {
    std::cerr << erro << "\n" << kUso;
    return 2;
}

// consult::dataDoTexto gives no value for anything that is not a real calendar day in DD/MM/AAAA,
// such as 31/02/2026; the thrown ConversionError is caught by the outer handler and turned into an
// exit status by relataErro.
db::Date dataOuErro(const std::string& t) {
    if (auto d = consult::dataDoTexto(t)) return *d;
    throw db::ConversionError("'" + t + "' is not a valid date");
}

}  // namespace

int origemCommand(const std::string& iniFile, const std::vector<std::string>& args) {
    std::map<std::string, std::string> v;
    // Each known option takes the following argument as its value, and a repeated option keeps its
    // last value. Any other word, whether an unknown option or a loose word, is wrong usage.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--quadro" || a == "--tabela" || a == "--linha" || a == "--coluna" || a == "--ate" || a == "--de" ||
            a == "--unidade" || a == "--formato" || a == "--saida") {
            if (i + 1 >= args.size()) return usoOrigem("Falta o valor de " + a);
            v[a] = args[++i];
        } else {
            return usoOrigem("Opção desconhecida: " + a);
        }
    }
    // Only these five are required; --de, --unidade, --formato and --saida get their defaults
    // below.
    for (const char* obrigatoria : {"--quadro", "--tabela", "--linha", "--coluna", "--ate"})
        if (!v.count(obrigatoria)) return usoOrigem(std::string("Informe ") + obrigatoria + ".");
    const std::string& q = v["--quadro"];
    const std::optional<int> quadro = statements::quadroDoTexto(q);
    if (!quadro) return usoOrigem("Quadro inválido: " + q + " (" + statements::textoNumerosQuadros() + ")");
    const int numero = *quadro;
    const std::vector<std::string> nomes = statements::definicaoQuadro(numero).tabelas;
    // The table must be one of the chosen quadro's tables, and the message lists those names
    // joined by ", ".
    if (std::find(nomes.begin(), nomes.end(), v["--tabela"]) == nomes.end()) {
        std::string validas;
        for (const std::string& n : nomes) validas += (validas.empty() ? "" : ", ") + n;
        return usoOrigem("Tabela inválida: " + v["--tabela"] + " (o quadro " + q + " tem " + validas + ")");
    }
    const auto linha = consult::inteiroDoTexto(v["--linha"]);
    // The row is a 1-based position, so 0, negative or non-numeric text is refused. inteiroDoTexto
    // trims spaces and accepts a leading '+'.
    if (!linha || *linha < 1) return usoOrigem("Linha inválida: " + v["--linha"] + " (a posição da linha na tabela, a partir de 1)");
    const std::string unidade = v.count("--unidade") ? v["--unidade"] : "1";
    // "1" becomes grUnidIndex 0 and "1000" becomes 1 when the period is built.
    if (unidade != "1" && unidade != "1000") return usoOrigem("Unidade inválida: " + unidade + " (1 ou 1000)");
    const std::string formato = v.count("--formato") ? v["--formato"] : "json";
    if (formato != "json" && formato != "csv" && formato != "xlsx")
        return usoOrigem("Formato inválido: " + formato + " (json, csv ou xlsx)");
    // "-" means standard output. An explicit empty --saida is refused, and a spreadsheet cannot go
    // to standard output.
    const std::string saida = v.count("--saida") ? v["--saida"] : "-";
    if (saida.empty()) return usoOrigem("Falta o valor de --saida");
    if (formato == "xlsx" && saida == "-") return usoOrigem("Informe o arquivo da planilha (--saida ARQUIVO).");
    // The column name is not checked here; origemDoValor throws CelulaInvalida for a cell it
    // cannot resolve.
    const statements::Celula celula{numero, v["--tabela"], size_t(*linha), v["--coluna"]};

    try {
        // Both dates are parsed before the database is opened, so a bad date fails without
        // connecting.
        const db::Date ate = dataOuErro(v["--ate"]);
        std::optional<db::Date> de;
        if (v.count("--de")) de = dataOuErro(v["--de"]);

        // dm keeps the connection open for the rest of the try block, which periodoDoExercicio and
        // the computations need.
        data::Tdm dm(iniFile, tempoLimite());
        const statements::Periodo periodo = periodoDoExercicio(de, ate, unidade == "1" ? 0 : 1);

        // Quadro 5's figures are made of Quadro 1's and Quadro 3's: those are computed once and Quadro 5 is
        // derived from them.
        std::vector<int> quadros = {numero};
        // For Quadro 5, Quadro 1 is at calculados[0] and Quadro 3 at calculados[1]; the
        // GeraQuadroDe call below depends on that order.
        if (numero == 5) quadros = {1, 3};
        std::vector<std::unique_ptr<statements::TabelasQuadro>> calculados;
        statements::TabelasCalculadas tabelas;
        for (int n : quadros) {
            calculados.push_back(std::make_unique<statements::TabelasQuadro>(n));
            statements::Mensagens canal;
            // A refusal prints the channel's message and returns 3 before any output file is
            // touched.
            if (!calculados.back()->calcula(canal, periodo, tipoQuadro2())) {
                std::cerr << recusaParaTerminal(canal.MsgErro) << "\n";
                return 3;
            }
        }
        if (numero == 5) {
            // The Quadro 5 tables are appended third and left for GeraQuadroDe to fill from Q1 and
            // Q3.
            auto& q5 = *calculados.emplace_back(std::make_unique<statements::TabelasQuadro>(5));
            statements::TEnsinoQ5::GeraQuadroDe(calculados[0]->tabela("Q1"), calculados[1]->tabela("Q3"),
                                                q5.tabela("Q5A"), q5.tabela("Q5B"), q5.tabela("Q5C"));
        }
        // Each TabelasQuadro is owned by a unique_ptr in calculados until return, so these
        // pointers stay valid. For Quadro 5 the map holds Q1's and Q3's tables as well as Q5A, Q5B
        // and Q5C.
        for (const auto& t : calculados)
            for (const std::string& nome : t->nomes()) tabelas[nome] = &t->tabela(nome);

        statements::OrigemValor origem;
        try {
            origem = statements::origemDoValor(celula, tabelas, statements::parametrosDoPeriodo(periodo));
        } catch (const statements::CelulaInvalida& e) {
            // A cell that does not resolve counts as wrong usage (status 2), not as an error.
            return usoOrigem(e.what());
        }
        // XLSX is written straight to the named file, while JSON and CSV are streamed through
        // gravaEmPedacos to the file or to standard output.
        if (formato == "xlsx") reports::gravaOrigemXlsx(origem, saida);
        else
            data::gravaEmPedacos(saida, [&](data::TextoEmPedacos& o) {
                if (formato == "csv") reports::escreveOrigemCsv(origem, o);
                else reports::escreveOrigemJson(origem, o);
            });
    } catch (const std::exception& e) {
        // Every other failure lands here, including bad dates, connection and database errors, and
        // write errors.
        return relataErro(e);
    }
    return 0;
}

}  // namespace cli
