#pragma once
// The annex of a period with its checks, as the commands and the desktop compute them:
//
//   verificacao::Anexo a;
//   std::vector<verificacao::Verificacao> v;
//   if (!verificacao::calculaEVerifica(canal, periodo, tipoQ2, a, v)) show canal.MsgErro;
//
// The statements are computed in the period's unit; what the checks read beyond them is searched
// meanwhile, on a connection of its own; the checks are always made in R$ 1 (the consultation and
// the excluded data are in reais), so an annex in thousands has its tables in reais built beside it
// from the same reading of the journal.
#include <mutex>
#include <string>
#include <vector>

#include "verificacao/anexo.h"
#include "verificacao/dados_externos.h"
#include "verificacao/verificacoes.h"

namespace verificacao {

// The search of a run, reachable from another thread (a "Cancelar" button) while it lasts.
class BuscaCancelavel {
public:
    void cancela() noexcept;

private:
    friend class BuscaPublicada;
    std::mutex guarda_;
    DadosEmParalelo* busca_ = nullptr;
};

// False when the period is refused (message on the channel). `cancelavel`, when given, reaches the
// search while it runs.
bool calculaEVerifica(statements::CanalMensagens& canal, const statements::Periodo& periodo, const std::string& tipoQ2,
                      Anexo& anexo, std::vector<Verificacao>& verificacoes, BuscaCancelavel* cancelavel = nullptr);

}  // namespace verificacao
