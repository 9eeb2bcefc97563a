/*
 * Builds a framed row of two radio buttons with the given texts, object names and font, gives each
 * equal stretch, and returns the frame with both buttons.
 */
#include "controls/par_opcoes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace controls {

ParDeOpcoes criaParDeOpcoes(QWidget* pai, const QString& nomeCaixa, const QString& texto1, const QString& nome1,
                            const QString& texto2, const QString& nome2, const QFont& fonte) {
    auto* caixa = new QGroupBox(pai);
    if (!nomeCaixa.isEmpty()) caixa->setObjectName(nomeCaixa);
    auto* linha = new QHBoxLayout(caixa);
    linha->setContentsMargins(10, 4, 10, 4);
    ParDeOpcoes par{caixa, new QRadioButton(texto1, caixa), new QRadioButton(texto2, caixa)};
    par.primeira->setObjectName(nome1);
    par.segunda->setObjectName(nome2);
    for (QRadioButton* r : {par.primeira, par.segunda}) {
        r->setFont(fonte);
        linha->addWidget(r, 1);
    }
    // Both buttons are children of the same frame, so Qt keeps them mutually exclusive; the first
    // one starts checked.
    par.primeira->setChecked(true);
    return par;
}

}  // namespace controls
