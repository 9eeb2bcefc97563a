#include "verificacao/anexo_verificado.h"

#include <optional>

namespace verificacao {

// Publishes a search (under the lock) for as long as it exists.
class BuscaPublicada {
public:
    BuscaPublicada(BuscaCancelavel* c, DadosEmParalelo& busca) : c_(c) {
        if (!c_) return;
        std::lock_guard<std::mutex> l(c_->guarda_);
        c_->busca_ = &busca;
    }
    ~BuscaPublicada() {
        if (!c_) return;
        std::lock_guard<std::mutex> l(c_->guarda_);
        c_->busca_ = nullptr;
    }
    BuscaPublicada(const BuscaPublicada&) = delete;
    BuscaPublicada& operator=(const BuscaPublicada&) = delete;

private:
    BuscaCancelavel* c_;
};

void BuscaCancelavel::cancela() noexcept {
    std::lock_guard<std::mutex> l(guarda_);
    if (busca_) busca_->cancela();
}

bool calculaEVerifica(statements::CanalMensagens& canal, const statements::Periodo& periodo, const std::string& tipoQ2,
                      Anexo& anexo, std::vector<Verificacao>& verificacoes, BuscaCancelavel* cancelavel) {
    DadosEmParalelo externos(periodo);
    const BuscaPublicada publicada(cancelavel, externos);
    // The checks are made in R$ 1: an annex in thousands has its tables in reais built beside it.
    std::optional<Anexo> reais;
    if (periodo.grUnidIndex != 0) reais.emplace();
    if (!calculaAnexo(canal, anexo, periodo, tipoQ2, [&] { externos.quadro1Calculado(); }, reais ? &*reais : nullptr))
        return false;
    verificacoes = verificaAnexo(reais ? *reais : anexo, externos.resultado());
    return true;
}

}  // namespace verificacao
