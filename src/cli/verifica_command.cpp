// saude-quadros verifica: the auditor's checks over the four statements of a period, as text or JSON.
// Exit status 0 when every check holds, 4 when one fails, 3 when the period is refused.
#include <iostream>

#include "cli/commands.h"
#include "cli/opcoes_periodo.h"
#include "data/base_dados.h"
#include "verificacao/anexo_verificado.h"
#include "verificacao/formatos.h"
#include "data/arquivo_temporario.h"
#include "verificacao/verificacoes.h"

namespace cli {

namespace {

// Usage text on standard error; status 2.
int usoVerifica(const std::string& erro) {
    std::cerr << erro << "\n"
              << "Uso: saude-quadros [--ini ARQUIVO] verifica --ate DD/MM/AAAA [--de DD/MM/AAAA]\n"
                 "                   [--formato texto|json] [--saida ARQUIVO]\n";
    return 2;
}

}  // namespace

int verificaCommand(const std::string& iniFile, const std::vector<std::string>& args) {
    // leOpcoes refuses options outside these four and loose words, reporting the problem in erro.
    const Opcoes o = leOpcoes(args, {"--ate", "--de", "--formato", "--saida"});
    if (!o.erro.empty()) return usoVerifica(o.erro);
    if (!o.valores.count("--ate")) return usoVerifica("Informe a data final (--ate DD/MM/AAAA).");
    const std::string formato = o.valor("--formato", "texto");
    if (formato != "texto" && formato != "json") return usoVerifica("Formato inválido: " + formato + " (texto ou json)");
    const std::string saida = o.valor("--saida", "-");

    try {
        // The empty default is never used, since --ate was checked to be present.
        const db::Date ate = dataDoTextoOuErro(o.valor("--ate", ""));
        std::optional<db::Date> de;
        if (o.valores.count("--de")) de = dataDoTextoOuErro(o.valor("--de", ""));

        data::Tdm dm(iniFile, tempoLimite());
        // Unit index fixed at 0: the checks always run on amounts in units, not thousands.
        const statements::Periodo periodo = periodoDoExercicio(de, ate, 0);
        verificacao::Anexo anexo;
        std::vector<verificacao::Verificacao> v;
        statements::Mensagens canal;
        // calculaEVerifica fills anexo and v. False means the period was refused, and its message
        // is printed with status 3.
        if (!verificacao::calculaEVerifica(canal, periodo, tipoQuadro2(), anexo, v)) {
            std::cerr << recusaParaTerminal(canal.MsgErro) << "\n";
            return 3;
        }
        const std::string deTxt = dataComoTexto(periodo.ini), ateTxt = dataComoTexto(periodo.fim);
        // The whole report is built as one string, then written by gravaArquivo to the file or to
        // "-" for standard output.
        data::gravaArquivo(saida, formato == "json" ? verificacao::comoJson(deTxt, ateTxt, v)
                                            : verificacao::comoTexto(deTxt, ateTxt, v));
        return verificacao::todasAtendidas(v) ? 0 : 4;
    } catch (const std::exception& e) {
        // Bad dates, connection and database errors are reported by relataErro with status 1, or
        // the signal's status.
        return relataErro(e);
    }
}

}  // namespace cli
