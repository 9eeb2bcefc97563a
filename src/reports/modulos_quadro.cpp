// The report modules behind the period windows: the statement's computation under the wait
// window, then its report handed to the preview.
#include <QString>

#include "controls/UAguardeVista.h"
#include "data/base_dados.h"
#include "reports/modulo_quadro.h"
#include "reports/visualizador.h"
#include "statements/calculo_quadros.h"

namespace reports {

namespace {

// Owns the computed tables of one statement and their message channel. The report built in imprime
// gets its tables from tabelas(), which hands out pointers into tabelas_, so that report rests on
// this object.
class ModuloCalculo : public ModuloQuadro {
public:
    explicit ModuloCalculo(int quadro) : tabelas_(quadro) {}
    int quadro() const override { return tabelas_.numero(); }
    void defineGrUnidIndex(int indice) override { grUnidIndex_ = indice; }

    bool imprime(const std::string& dataIniText, const std::string& dataFimText, const db::Date& dataIni,
                 const db::Date& dataFim) override {
        // Clears the old messages so that MsgErro and ComponenteFocus report only this run.
        canal_.LimparMsgs();
        const statements::Periodo periodo{dataIni, dataFim, grUnidIndex_};
        bool ok = false;
        {
            auto aguarde = controls::TfrmAguardeVista::cria(QStringLiteral("Calculando o Quadro %1...").arg(quadro()));
            // An empty OpcaoQuadro2 falls back to "O".
            ok = tabelas_.calcula(canal_, periodo, data::OpcaoQuadro2.empty() ? "O" : data::OpcaoQuadro2);
        }
        // Nothing is shown on failure, and the reason stays in canal_ for MsgErro.
        if (!ok) return false;
        const TextosRelatorio textos{textoPeriodo(QString::fromStdString(dataIniText), QString::fromStdString(dataFimText)),
                                     grUnidIndex_, QString::fromStdString(versao_)};
        auto relatorio = montaRelatorio(quadro(), tabelas(), textos, entidadeAtual());
        mostraRelatorio(*relatorio);
        return true;
    }

    std::string MsgErro() const override { return canal_.MsgErro; }
    std::string ComponenteFocus() const override { return canal_.ComponenteFocus; }
    // Each call appends to versao_, which every later report shows after its footer caption.
    void acrescentaVersao(const std::string& texto) override { versao_ += texto; }

    Tabelas tabelas() const override {
        Tabelas t;
        // The const_cast lets this const method take addresses from tabelas_. Each pointer refers
        // to the table inside tabelas_ itself.
        auto& proprias = const_cast<statements::TabelasQuadro&>(tabelas_);
        for (const std::string& nome : proprias.nomes()) t[nome] = &proprias.tabela(nome);
        return t;
    }

private:
    statements::TabelasQuadro tabelas_;
    statements::Mensagens canal_;
    int grUnidIndex_ = 0;
    std::string versao_;
};

}  // namespace

std::unique_ptr<ModuloQuadro> criaModuloQuadro(int quadro) { return std::make_unique<ModuloCalculo>(quadro); }

}  // namespace reports
