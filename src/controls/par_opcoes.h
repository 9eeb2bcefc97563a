#pragma once
// A framed pair of exclusive options side by side (period kind, unit), the first one checked, as the
// period windows show them.
#include <QFont>
#include <QString>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace controls {

struct ParDeOpcoes {
    QGroupBox* caixa;
    QRadioButton* primeira;
    QRadioButton* segunda;
};

// Object names: nomeCaixa (may be empty), nome1 and nome2 for the two options.
ParDeOpcoes criaParDeOpcoes(QWidget* pai, const QString& nomeCaixa, const QString& texto1, const QString& nome1,
                            const QString& texto2, const QString& nome2, const QFont& fonte);

}  // namespace controls
