// The period windows' view of the report modules (TdmQuadro1 ... TdmQuadro5).
#include "janelas/modulo_quadro.h"
#include "janelas/uDm_Quadro.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace reports;

namespace {

class ModuloTdm : public ModuloQuadro {
public:
    explicit ModuloTdm(int quadro) : dm_(criaTdmQuadro(quadro)) {}
    int quadro() const override { return dm_->quadro(); }
    void defineGrUnidIndex(int indice) override { dm_->grUnidIndex = indice; }
    bool imprime(const std::string& dataIniText, const std::string& dataFimText, const db::Date& dataIni,
                 const db::Date& dataFim) override {
        return dm_->imprime(dataIniText, dataFimText, dataIni, dataFim);
    }
    std::string MsgErro() const override { return dm_->MsgErro(); }
    std::string ComponenteFocus() const override { return dm_->ComponenteFocus(); }
    void acrescentaVersao(const std::string& texto) override { dm_->acrescentaVersao(texto); }
    Tabelas tabelas() const override { return dm_->tabelas(); }

private:
    std::unique_ptr<TdmQuadro> dm_;
};

}  // namespace

// Each call wraps a new ModuloTdm, so two windows of the same statement hold separate adapters.
std::unique_ptr<ModuloQuadro> criaModuloQuadro(int quadro) { return std::make_unique<ModuloTdm>(quadro); }

}  // namespace janelas
