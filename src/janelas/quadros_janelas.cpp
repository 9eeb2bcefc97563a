// Each Quadro's period window and report module, one row per Quadro: the window's own texts and size,
// its class and its module's class. A new Quadro adds its row here.
#include <stdexcept>

#include "janelas/UQuadro.h"
#include "janelas/uDm_Quadro1.h"
#include "janelas/uDm_Quadro2.h"
#include "janelas/uDm_Quadro3.h"
#include "janelas/uDm_Quadro5.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace reports;

namespace {

// One row of the table: the window's fixed data plus two factories, each building its concrete
// window or module class and handing it back through the base-class pointer.
struct JanelaDoQuadro {
    DadosJanelaQuadro dados;
    std::unique_ptr<QDialog> (*criaJanela)(QWidget* parent);
    std::unique_ptr<TdmQuadro> (*criaModulo)();
};

// Builds a row from the two concrete classes. The lambdas capture nothing, so they convert to the
// plain function pointers of JanelaDoQuadro. Janela must be constructible from a QWidget* parent,
// and Modulo must be default-constructible.
template <class Janela, class Modulo>
JanelaDoQuadro janela(DadosJanelaQuadro dados) {
    return {std::move(dados),
            [](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<Janela>(parent); },
            []() -> std::unique_ptr<TdmQuadro> { return std::make_unique<Modulo>(); }};
}

// Linear search by Quadro number over a static table that is built on the first call. It returns a
// pointer into that table, valid for the rest of the program, or nullptr for a number with no row
// (the table has no row for 4).
const JanelaDoQuadro* janelaDoQuadro(int quadro) {
    static const JanelaDoQuadro kJanelas[] = {
        janela<TFrmQuadro1, TdmQuadro1>(
            {1, QStringLiteral("QUADRO 1"),
             QStringLiteral("Receitas de Impostos\rBase de Cálculo para Aplicação em Saúde"), QSize(398, 325), false,
             QStringLiteral("::/IDH_Topic2130.htm")}),
        janela<TFrmQuadro2, TdmQuadro2>({2, QStringLiteral("QUADRO 2"),
                                         QStringLiteral("Relatório das Receitas Vinculadas da Saúde"), QSize(428, 290),
                                         false, QStringLiteral("::/IDH_Topic10.htm")}),
        janela<TFrmQuadro3, TdmQuadro3>(
            {3, QStringLiteral("QUADRO 3"),
             QStringLiteral(
                 "Despesas Orçamentárias com Recursos Próprios e Vinculados\rdo Exercício e de Exercícios Anteriores"),
             QSize(486, 308), false, QStringLiteral("::/IDH_Topic20.htm")}),
        janela<TFrmQuadro5, TdmQuadro5>({5, QStringLiteral("QUADRO 5"),
                                         QStringLiteral("Aplicação dos Recursos Próprios em Saúde"), QSize(413, 284),
                                         true, QStringLiteral("::/IDH_Topic40.htm")}),
    };
    for (const JanelaDoQuadro& j : kJanelas)
        if (j.dados.quadro == quadro) return &j;
    return nullptr;
}

// The lookup behind the three public functions. An unknown number throws std::invalid_argument
// with the given prefix followed by the number, e.g. existente(4, "Quadro sem janela: ") throws
// "Quadro sem janela: 4".
const JanelaDoQuadro& existente(int quadro, const char* falta) {
    const JanelaDoQuadro* j = janelaDoQuadro(quadro);
    if (!j) throw std::invalid_argument(falta + std::to_string(quadro));
    return *j;
}

}  // namespace

const DadosJanelaQuadro& dadosJanelaQuadro(int quadro) { return existente(quadro, "Quadro sem janela: ").dados; }

// Each call creates a new window owned by the caller, while the row's data stays shared in the
// static table.
std::unique_ptr<QDialog> criaJanelaQuadro(int quadro, QWidget* parent) {
    return existente(quadro, "Quadro sem janela: ").criaJanela(parent);
}

// Each call creates a new module, with its own tables and texts, owned by the caller.
std::unique_ptr<TdmQuadro> criaTdmQuadro(int quadro) {
    return existente(quadro, "Quadro sem relatório: ").criaModulo();
}

}  // namespace janelas
