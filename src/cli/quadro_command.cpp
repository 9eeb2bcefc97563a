// saude-quadros quadro: one statement computed exactly as its report module does (journal check,
// revenue-key refresh before Quadro 1, computation), written as JSON, CSV, PDF or XLSX.
#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "cli/commands.h"
#include "cli/opcoes_periodo.h"
#include "cli/quadro_formatos.h"
#include "data/base_dados.h"
#include "db/error.h"
#include "errors/traducao.h"
#include "data/texto_em_pedacos.h"
#include "reports/salva_quadro.h"
#include "statements/calculo_quadros.h"
#include "statements/quadros.h"

namespace cli {

namespace {

// Usage text on standard error; status 2.
int usoQuadro(const std::string& erro) {
    std::cerr << erro << "\n"
              << "Uso: saude-quadros [--ini ARQUIVO] quadro N --ate DD/MM/AAAA [--de DD/MM/AAAA] [--unidade 1|1000]\n"
                 "                   [--formato json|csv|pdf|xlsx] [--saida ARQUIVO]\n";
    return 2;
}

// PDF and XLSX come from the report engine, through the same writer as every other file (standard
// output included).
void gravaRelatorio(int n, const statements::TabelasQuadro& tabelas, const std::string& formato,
                    const statements::Periodo& p, const std::string& saida) {
    // formatoDeTexto sets f from "pdf" or "xlsx"; its result is not checked because quadroCommand
    // has already limited formato to those two.
    reports::FormatoArquivo f;
    reports::formatoDeTexto(formato, f);
    reports::Tabelas mapa;
    // mapa takes non-const table pointers, so the const TabelasQuadro is cast; here the tables are
    // only handed to salvaQuadro.
    for (const std::string& nome : tabelas.nomes())
        mapa[nome] = &const_cast<statements::TabelasQuadro&>(tabelas).tabela(nome);
    // The fixed suffix is used only when data::VersaoPlanilha is empty.
    const reports::TextosRelatorio textos{
        reports::textoPeriodo(QString::fromStdString(dataComoTexto(p.ini)), QString::fromStdString(dataComoTexto(p.fim))),
        // No main window here to set the spreadsheet version: the footer carries the same suffix.
        p.grUnidIndex,
        QString::fromStdString(data::VersaoPlanilha.empty() ? " - Planilha Saúde Versão 2018" : data::VersaoPlanilha)};
    reports::salvaQuadro(n, mapa, textos, f, saida);
}

}  // namespace

int quadroCommand(const std::string& iniFile, const std::vector<std::string>& args) {
    std::optional<int> numero;
    std::map<std::string, std::string> v;
    // The first word not starting with "--" is read as the quadro number. A second such word falls
    // through to "Opção desconhecida".
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--ate" || a == "--de" || a == "--unidade" || a == "--formato" || a == "--saida") {
            if (i + 1 >= args.size()) return usoQuadro("Falta o valor de " + a);
            v[a] = args[++i];
        } else if (!a.starts_with("--") && !numero) {
            numero = statements::quadroDoTexto(a);
            if (!numero) return usoQuadro("Quadro inválido: " + a + " (" + statements::textoNumerosQuadros() + ")");
        } else {
            return usoQuadro("Opção desconhecida: " + a);
        }
    }
    if (!numero) return usoQuadro("Informe o número do quadro.");
    if (!v.count("--ate")) return usoQuadro("Informe a data final (--ate DD/MM/AAAA).");
    // Unit, format and output are validated before the dates, so pure usage errors never reach the
    // database.
    const std::string unidade = v.count("--unidade") ? v["--unidade"] : "1";
    if (unidade != "1" && unidade != "1000") return usoQuadro("Unidade inválida: " + unidade + " (1 ou 1000)");
    const std::string formato = v.count("--formato") ? v["--formato"] : "json";
    if (formato != "json" && formato != "csv" && formato != "pdf" && formato != "xlsx")
        return usoQuadro("Formato inválido: " + formato);
    const std::string saida = v.count("--saida") ? v["--saida"] : "-";
    if (saida.empty()) return usoQuadro("Falta o valor de --saida");

    try {
        // Dates are parsed before connecting, so an invalid date fails without opening the
        // database.
        const db::Date ate = dataDoTextoOuErro(v["--ate"]);
        std::optional<db::Date> de;
        if (v.count("--de")) de = dataDoTextoOuErro(v["--de"]);

        // The connection stays open through the computation and the write.
        data::Tdm dm(iniFile, tempoLimite());
        const statements::Periodo periodo = periodoDoExercicio(de, ate, unidade == "1" ? 0 : 1);

        statements::TabelasQuadro tabelas(*numero);
        statements::Mensagens canal;
        // When the computation is refused, its message is printed and the status is 3, with
        // nothing written.
        if (!tabelas.calcula(canal, periodo, tipoQuadro2())) {
            std::cerr << recusaParaTerminal(canal.MsgErro) << "\n";
            return 3;
        }

        // PDF and XLSX go through the report engine and return here, skipping the JSON/CSV path.
        if (formato == "pdf" || formato == "xlsx") {
            gravaRelatorio(*numero, tabelas, formato, periodo, saida);
            return 0;
        }
        TabelasNomeadas lista;
        // The tables are listed in nomes() order; the pointers refer into tabelas, which outlives
        // the write below.
        for (const std::string& nome : tabelas.nomes()) lista.emplace_back(nome, &tabelas.tabela(nome));
        // The JSON header carries the unit as the number 1 or 1000, taken from the validated text.
        const CabecalhoQuadro cabecalho{*numero, dataComoTexto(periodo.ini), dataComoTexto(periodo.fim),
                                        unidade == "1" ? 1 : 1000};
        data::gravaEmPedacos(saida, [&](data::TextoEmPedacos& o) {
            if (formato == "csv") data::escreveTabelasCsv(lista, o);
            else escreveQuadroJson(cabecalho, lista, o);
        });
    } catch (const std::exception& e) {
        // Date, connection, computation and write failures are all reported by relataErro.
        return relataErro(e);
    }
    return 0;
}

}  // namespace cli
