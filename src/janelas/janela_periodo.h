#pragma once
// TFrmPeriodo: what every period window shows and does, the statement windows (TFrmQuadro) and the
// window of the checks and the complete annex alike: the title band, the period kind (Trimestre /
// Quadrimestre) whose reference list fills the two dates, the unit, and the bar with the print and
// exit buttons. A window adds its own settings and what its print button runs.
#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include "db/value.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace controls {
class TEvDateEdit;
}

namespace janelas {

// Items of cbMesRef for each kind, in order.
QStringList itensTrimestre();
QStringList itensQuadrimestre();

// The dates of a reference period: the item's first character picks the row of its kind.
// ano: the fiscal year as text; a text that is not a year raises db::ConversionError.
// False (dates untouched) when the first character matches no row.
bool datasDoPeriodo(bool quadrimestre, const QString& item, const QString& ano, QDate& ini, QDate& fim);

db::Date paraDate(const QDate& d);

// The title band of the period windows and of the checks' list, named "PnTitulo"; "\r" breaks lines.
QLabel* criaTitulo(const QString& titulo, QWidget* pai);

class TFrmPeriodo : public QDialog {
    Q_OBJECT
public:
    ~TFrmPeriodo() override;

    static constexpr const char* kMsgIntervalo = "É Necessário Informar um intervalo Válido!";

    // Reopens the entity header for its fiscal year and reads the Quadro 2 option of the settings
    // file; runs each time the window is shown.
    virtual void FormShow();
    virtual void BtnImprimirClick() = 0;
    void RadioPeriodoChanging(bool paraQuadrimestre);
    void cbMesRefChange();

    const QString& exercicio() const { return exercicio_; }

    QLabel* PnTitulo = nullptr;
    QRadioButton* rbTrimestre = nullptr;
    QRadioButton* rbQuadrimestre = nullptr;
    QLabel* PanelPeriodo = nullptr;
    QComboBox* cbMesRef = nullptr;
    QLabel* Panel4 = nullptr;
    controls::TEvDateEdit* evDataIni = nullptr;
    controls::TEvDateEdit* evDataFim = nullptr;
    QGroupBox* grUnid = nullptr;
    QRadioButton* rbUnid1 = nullptr;
    QRadioButton* rbUnid1000 = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* btncancel = nullptr;

protected:
    explicit TFrmPeriodo(QWidget* parent);

    // Builds the whole window; the title may break lines with "\r". The bar's layout is returned so a
    // window can add its own buttons to it.
    QHBoxLayout* monta(const QString& titulo, const QString& textoImprimir);
    // False, with the message shown and the focus on the first date, when a date is missing.
    bool intervaloInformado();
    int grUnidIndex() const;  // 0: R$ 1, 1: R$ 1000

    void showEvent(QShowEvent* e) override;

private:
    void montaTipoPeriodo(QVBoxLayout* corpo, const QFont& negrito);
    void montaDatas(QVBoxLayout* corpo);
    void montaUnidade(QVBoxLayout* corpo, const QFont& negrito);
    QHBoxLayout* montaBarra(QVBoxLayout* raiz, const QString& textoImprimir);
    void ligaSinais();

    QString exercicio_;
};

}  // namespace janelas
