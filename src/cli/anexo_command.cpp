// saude-quadros anexo: Quadros 1, 2, 3 and 5 and the checks of a period in one PDF or one XLSX.
#include <QString>
#include <iostream>

#include "cli/commands.h"
#include "cli/opcoes_periodo.h"
#include "data/arquivo_temporario.h"
#include "data/base_dados.h"
#include "reports/salva_quadro.h"
#include "verificacao/anexo_verificado.h"
#include "verificacao/arquivos_anexo.h"

namespace cli {

namespace {

int usoAnexo(const std::string& erro) {
    std::cerr << erro << "\n"
              << "Uso: saude-quadros [--ini ARQUIVO] anexo --ate DD/MM/AAAA [--de DD/MM/AAAA] [--unidade 1|1000]\n"
                 "                   --formato pdf|xlsx --saida ARQUIVO\n";
    return 2;
}

}  // namespace

int anexoCommand(const std::string& iniFile, const std::vector<std::string>& args) {
    // Each allowed option takes the next word as its value; an unknown option or a missing value
    // stops parsing with the message in o.erro.
    const Opcoes o = leOpcoes(args, {"--ate", "--de", "--unidade", "--formato", "--saida"});
    if (!o.erro.empty()) return usoAnexo(o.erro);
    if (!o.valores.count("--ate")) return usoAnexo("Informe a data final (--ate DD/MM/AAAA).");
    // Unit "1" is the default; "1000" is the only other accepted value and becomes grUnidIndex 1
    // below.
    const std::string unidade = o.valor("--unidade", "1");
    if (unidade != "1" && unidade != "1000") return usoAnexo("Unidade inválida: " + unidade + " (1 ou 1000)");
    const std::string formato = o.valor("--formato", "");
    if (formato != "pdf" && formato != "xlsx") return usoAnexo("Informe o formato: --formato pdf ou xlsx.");
    const std::string saida = o.valor("--saida", "");
    // The annex needs a named file; "-" is refused like an empty value.
    if (saida.empty() || saida == "-") return usoAnexo("Informe o arquivo de saída (--saida ARQUIVO).");

    try {
        // A malformed date throws here and is reported by relataErro, not as wrong usage.
        const db::Date ate = dataDoTextoOuErro(o.valor("--ate", ""));
        std::optional<db::Date> de;
        if (o.valores.count("--de")) de = dataDoTextoOuErro(o.valor("--de", ""));
        // A folder that cannot take the file is refused before the long computation.
        { data::ArquivoTemporario verifica(saida); }

        // The connection opens before periodoDoExercicio, which reads the fiscal year through it.
        data::Tdm dm(iniFile, tempoLimite());
        const statements::Periodo periodo = periodoDoExercicio(de, ate, unidade == "1" ? 0 : 1);
        verificacao::Anexo anexo;
        std::vector<verificacao::Verificacao> v;
        statements::Mensagens canal;
        // A false result means the period was refused; canal.MsgErro holds the reason and the exit
        // status is 3.
        if (!verificacao::calculaEVerifica(canal, periodo, tipoQuadro2(), anexo, v)) {
            std::cerr << recusaParaTerminal(canal.MsgErro) << "\n";
            return 3;
        }
        const reports::TextosRelatorio textos{
            reports::textoPeriodo(QString::fromStdString(dataComoTexto(periodo.ini)),
                                  QString::fromStdString(dataComoTexto(periodo.fim))),
            periodo.grUnidIndex,
            QString::fromStdString(data::VersaoPlanilha.empty() ? " - Planilha Saúde Versão 2018" : data::VersaoPlanilha)};
        const reports::Entidade entidade = reports::entidadeAtual();
        if (formato == "pdf") {
            // The graphical application is set up only on the PDF path; the XLSX file is written
            // without it.
            reports::garanteAplicacaoGrafica();
            verificacao::gravaAnexoPdf(anexo, v, textos, entidade, saida);
        } else {
            verificacao::gravaAnexoXlsx(anexo, v, textos, entidade, saida);
        }
        return 0;
    } catch (const std::exception& e) {
        return relataErro(e);
    }
}

}  // namespace cli
