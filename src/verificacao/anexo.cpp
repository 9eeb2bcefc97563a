#include "verificacao/anexo.h"

#include <future>
#include <stdexcept>

#include "data/base_dados.h"
#include "statements/UClasseEnsinoQuadro5.h"

namespace verificacao {

statements::TabelasQuadro& Anexo::quadro(int n) {
    switch (n) {
    case 1: return q1;
    case 2: return q2;
    case 3: return q3;
    case 5: return q5;
    }
    throw std::invalid_argument("Quadro inexistente: " + std::to_string(n));
}

namespace {

// Quadro 5 is derived from the Quadro 1 and Quadro 3 just computed, not computed again.
void derivaQuadro5(Anexo& anexo) {
    const statements::BaseReceita base =
        statements::TEnsinoQ5::GeraQuadroDe(anexo.q1.tabela("Q1"), anexo.q3.tabela("Q3"), anexo.q5.tabela("Q5A"),
                                            anexo.q5.tabela("Q5B"), anexo.q5.tabela("Q5C"));
    anexo.basePrevAtualizada = base.BasePrevAtualizada;
    anexo.baseArrecadacao = base.BaseArrecadacao;
}

}  // namespace

bool calculaAnexo(statements::CanalMensagens& canal, Anexo& anexo, const statements::Periodo& periodo,
                  const std::string& tipoQ2, const std::function<void()>& depoisDoQuadro1, Anexo* emReais) {
    anexo.periodo = periodo;
    if (emReais) {
        emReais->periodo = periodo;
        emReais->periodo.grUnidIndex = 0;
    }
    auto reais = [&](int n) { return emReais ? &emReais->quadro(n) : nullptr; };
    // The journal check refuses the period on the first statement already; the others then never run.
    if (!anexo.q1.calcula(canal, periodo, "O", reais(1))) return false;
    if (depoisDoQuadro1) depoisDoQuadro1();
    // Quadro 3, the longest, reads the journal on a connection of its own while Quadro 2 reads on
    // the current one. Both take the period Quadro 1 was accepted for: checking it again would read
    // the whole journal once more for the same answer.
    const statements::ParametrosQuadro p3 = statements::parametrosDoPeriodo(periodo);
    statements::ParametrosQuadro p2 = p3;
    p2.tipo = tipoQ2;
    data::ConexaoAuxiliar outra;
    auto q3 = std::async(std::launch::async, [&] { anexo.q3.calculaAceito(p3, reais(3), &outra.conexao()); });
    try {
        anexo.q2.calculaAceito(p2, reais(2));
    } catch (...) {
        outra.conexao().cancel();
        q3.wait();
        throw;
    }
    q3.get();
    derivaQuadro5(anexo);
    if (emReais) derivaQuadro5(*emReais);
    return true;
}

}  // namespace verificacao
