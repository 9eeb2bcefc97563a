#pragma once
// The four statements of one period computed together, as the annex and the checks read them.
//
//   verificacao::Anexo a;
//   statements::Mensagens canal;
//   if (!verificacao::calculaAnexo(canal, a, periodo)) show canal.MsgErro;   // period refused
//   a.q1.tabela("Q1"), a.q5.tabela("Q5C") ...
//
// calculaAnexo is the one place where the four computations of a period run; whatever they share
// (Quadro 5 reads Quadro 1 and Quadro 3) is decided here.
#include <functional>
#include <string>

#include "statements/calculo_quadros.h"

namespace verificacao {

struct Anexo {
    statements::Periodo periodo;
    statements::TabelasQuadro q1{1}, q2{2}, q3{3}, q5{5};
    // The revenue bases Quadro 5 measured its percentages against (its class values after the run).
    double basePrevAtualizada = 0;
    double baseArrecadacao = 0;

    statements::TabelasQuadro& quadro(int n);  // 1, 2, 3 or 5; std::invalid_argument otherwise
};

// Computes Quadros 1, 2, 3 and 5 for the period, in this order. tipoQ2: the Quadro 2 setting.
// False when the period is refused (message on the channel, nothing computed). depoisDoQuadro1, when
// given, runs once Quadro 1 is computed (its refresh of the revenue keys committed). emReais, when
// given, receives the same annex in R$ 1 from the same reading of the journal.
bool calculaAnexo(statements::CanalMensagens& canal, Anexo& anexo, const statements::Periodo& periodo,
                  const std::string& tipoQ2 = "O", const std::function<void()>& depoisDoQuadro1 = {},
                  Anexo* emReais = nullptr);

}  // namespace verificacao
