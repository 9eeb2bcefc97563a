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
#include "cli/quadro_formatos.h"
#include "data/base_dados.h"
#include "db/error.h"
#include "errors/traducao.h"
#include "data/arquivo_temporario.h"
#include "reports/salva_quadro.h"
#include "statements/calculo_quadros.h"
#include "statements/quadros.h"

namespace cli {

namespace {

int usoQuadro(const std::string& erro) {
    std::cerr << erro << "\n"
              << "Uso: saude-quadros [--ini ARQUIVO] quadro N --ate DD/MM/AAAA [--de DD/MM/AAAA] [--unidade 1|1000]\n"
                 "                   [--formato json|csv|pdf|xlsx] [--saida ARQUIVO]\n";
    return 2;
}

// DD/MM/AAAA of a real calendar day, or nothing.
std::optional<db::Date> dataBr(const std::string& t) {
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    db::Date d{std::stoi(t.substr(6, 4)), std::stoi(t.substr(3, 2)), std::stoi(t.substr(0, 2))};
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    const bool bissexto = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.day > dias[d.month - 1] + (d.month == 2 && bissexto ? 1 : 0)) return std::nullopt;
    return d;
}

db::Date dataOuErro(const std::string& t) {
    if (auto d = dataBr(t)) return *d;
    throw db::ConversionError("'" + t + "' is not a valid date");
}

std::string textoBr(const db::Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
    return buf;
}

// PDF and XLSX come from the report engine, through the same writer as every other file (standard
// output included).
void gravaRelatorio(int n, const statements::TabelasQuadro& tabelas, const std::string& formato,
                    const statements::Periodo& p, const std::string& saida) {
    reports::FormatoArquivo f;
    reports::formatoDeTexto(formato, f);
    reports::Tabelas mapa;
    for (const std::string& nome : tabelas.nomes())
        mapa[nome] = &const_cast<statements::TabelasQuadro&>(tabelas).tabela(nome);
    const reports::TextosRelatorio textos{
        reports::textoPeriodo(QString::fromStdString(textoBr(p.ini)), QString::fromStdString(textoBr(p.fim))),
        // No main window here to set the spreadsheet version: the footer carries the same suffix.
        p.grUnidIndex,
        QString::fromStdString(data::VersaoPlanilha.empty() ? " - Planilha Saúde Versão 2018" : data::VersaoPlanilha)};
    reports::salvaQuadro(n, mapa, textos, f, saida);
}

}  // namespace

int quadroCommand(const std::string& iniFile, const std::vector<std::string>& args) {
    std::optional<int> numero;
    std::map<std::string, std::string> v;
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
    const std::string unidade = v.count("--unidade") ? v["--unidade"] : "1";
    if (unidade != "1" && unidade != "1000") return usoQuadro("Unidade inválida: " + unidade + " (1 ou 1000)");
    const std::string formato = v.count("--formato") ? v["--formato"] : "json";
    if (formato != "json" && formato != "csv" && formato != "pdf" && formato != "xlsx")
        return usoQuadro("Formato inválido: " + formato);
    const std::string saida = v.count("--saida") ? v["--saida"] : "-";
    if (saida.empty()) return usoQuadro("Falta o valor de --saida");

    try {
        statements::Periodo periodo;
        periodo.fim = dataOuErro(v["--ate"]);
        periodo.grUnidIndex = unidade == "1" ? 0 : 1;
        std::optional<db::Date> de;
        if (v.count("--de")) de = dataOuErro(v["--de"]);

        data::Tdm dm(iniFile, tempoLimite());
        const std::string mexer = dm.cliente("MEXER");
        periodo.exercicio = mexer;
        // A fiscal year that is no plain year is refused with its own message by the computing steps.
        periodo.ini = de ? *de : db::Date{statements::anoDoExercicio(mexer).value_or(0), 1, 1};

        statements::TabelasQuadro tabelas(*numero);
        statements::Mensagens canal;
        if (!tabelas.calcula(canal, periodo, data::OpcaoQuadro2.empty() ? "O" : data::OpcaoQuadro2)) {
            errors::Mensagem recusa;
            recusa.texto = canal.MsgErro;
            std::cerr << errors::textoParaTerminal(recusa) << "\n";
            return 3;
        }

        if (formato == "pdf" || formato == "xlsx") {
            gravaRelatorio(*numero, tabelas, formato, periodo, saida);
            return 0;
        }
        TabelasNomeadas lista;
        for (const std::string& nome : tabelas.nomes()) lista.emplace_back(nome, &tabelas.tabela(nome));
        const std::string texto =
            formato == "csv"
                ? quadroComoCsv(lista)
                : quadroComoJson({*numero, textoBr(periodo.ini), textoBr(periodo.fim), unidade == "1" ? 1 : 1000}, lista);
        data::gravaArquivo(saida, texto);
    } catch (const std::exception& e) {
        return relataErro(e);
    }
    return 0;
}

}  // namespace cli
