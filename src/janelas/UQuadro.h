#pragma once
// The statement period windows TFrmQuadro1, 2, 3 and 5: period kind (Trimestre / Quadrimestre),
// reference period filling the two dates, the unit, and "&Imprimir", which runs the statement
// into the preview. The four windows differ only in the settings of DadosJanelaQuadro.
#include <functional>
#include <memory>

#include <QDialog>
#include <QSize>
#include <QStringList>

#include "janelas/modulo_quadro.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace controls {
class TEvDateEdit;
}

namespace reports {

struct DadosJanelaQuadro {
    int quadro;
    QString caption;     // "QUADRO 1"
    QString titulo;      // title band ("\r" = line break)
    QSize tamanho;       // client size
    bool redimensionavel;
    QString topicoAjuda;
};
const DadosJanelaQuadro& dadosJanelaQuadro(int quadro);  // std::invalid_argument for another number

// Items of cbMesRef for each kind, in order.
QStringList itensTrimestre();
QStringList itensQuadrimestre();

// The dates of a reference period: the item's first character picks the row of its kind.
// ano: the fiscal year as text; a text that is not a year raises db::ConversionError.
// False (dates untouched) when the first character matches no row.
bool datasDoPeriodo(bool quadrimestre, const QString& item, const QString& ano, QDate& ini, QDate& fim);

class TFrmQuadro : public QDialog {
    Q_OBJECT
public:
    TFrmQuadro(const DadosJanelaQuadro& dados, QWidget* parent = nullptr);
    ~TFrmQuadro() override;

    static constexpr const char* kMsgIntervalo = "É Necessário Informar um intervalo Válido!";

    void FormShow();
    void RadioPeriodoChanging(bool paraQuadrimestre);
    void cbMesRefChange();
    void BtnImprimirClick();
    void spHelpClick();

    const QString& exercicio() const { return exercicio_; }
    ModuloQuadro* modulo() const { return _dmQuadro.get(); }

    QLabel* PnTitulo = nullptr;
    QRadioButton* rbTrimestre = nullptr;
    QRadioButton* rbQuadrimestre = nullptr;
    QLabel* PanelPeriodo = nullptr;
    QComboBox* cbMesRef = nullptr;
    QLabel* Panel4 = nullptr;
    controls::TEvDateEdit* evDataIni = nullptr;
    controls::TEvDateEdit* evDataFim = nullptr;
    QRadioButton* rbUnid1 = nullptr;
    QRadioButton* rbUnid1000 = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* btncancel = nullptr;
    QToolButton* spHelp = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void monta();
    void montaTitulo(QVBoxLayout* raiz);
    void montaPeriodo(QVBoxLayout* corpo, const QFont& negrito);
    void montaDatas(QVBoxLayout* corpo);
    void montaUnidade(QVBoxLayout* corpo, const QFont& negrito);
    QWidget* montaBarra();
    void ligaSinais();
    void ajustaTamanho();
    int grUnidIndex() const;
    DadosJanelaQuadro dados_;
    QString exercicio_;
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

}  // namespace reports
