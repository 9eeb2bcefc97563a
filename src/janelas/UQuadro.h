#pragma once
// The statement period windows TFrmQuadro1, 2, 3 and 5: the period window (janela_periodo.h) whose
// "&Imprimir" runs the statement into the preview. The four windows differ only in the settings of
// DadosJanelaQuadro.
#include <memory>

#include <QSize>

#include "janelas/janela_periodo.h"
#include "janelas/modulo_quadro.h"

class QToolButton;

namespace janelas {

struct DadosJanelaQuadro {
    int quadro;
    QString caption;     // "QUADRO 1"
    QString titulo;      // title band ("\r" = line break)
    QSize tamanho;       // client size
    bool redimensionavel;
    QString topicoAjuda;
};
const DadosJanelaQuadro& dadosJanelaQuadro(int quadro);  // std::invalid_argument for another number

class TFrmQuadro : public TFrmPeriodo {
    Q_OBJECT
public:
    TFrmQuadro(const DadosJanelaQuadro& dados, QWidget* parent = nullptr);
    ~TFrmQuadro() override;

    void FormShow() override;  // and creates the statement's report module
    void BtnImprimirClick() override;
    void spHelpClick();

    ModuloQuadro* modulo() const { return _dmQuadro.get(); }

    QToolButton* spHelp = nullptr;

protected:
    void done(int r) override;

private:
    void montaAjuda(QHBoxLayout* barra);
    void ajustaTamanho();
    DadosJanelaQuadro dados_;
    std::unique_ptr<ModuloQuadro> _dmQuadro;
};

class TFrmQuadro1 : public TFrmQuadro {
    Q_OBJECT
public:
    explicit TFrmQuadro1(QWidget* parent = nullptr);
};
class TFrmQuadro2 : public TFrmQuadro {
    Q_OBJECT
public:
    explicit TFrmQuadro2(QWidget* parent = nullptr);
};
class TFrmQuadro3 : public TFrmQuadro {
    Q_OBJECT
public:
    explicit TFrmQuadro3(QWidget* parent = nullptr);
};
class TFrmQuadro5 : public TFrmQuadro {
    Q_OBJECT
public:
    explicit TFrmQuadro5(QWidget* parent = nullptr);
};

// The period window of a statement (1, 2, 3, 5).
std::unique_ptr<QDialog> criaJanelaQuadro(int quadro, QWidget* parent = nullptr);

}  // namespace janelas
