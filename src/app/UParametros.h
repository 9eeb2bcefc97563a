#pragma once
// TfrmParamentros: the Quadro 2 settings dialog. Shows key QUADRO2 of section ENSINOTAVREX of the
// settings file as two radio items ("O" by budget, "C" by collection schedule) and writes the
// choice back when the user leaves with "Sair", the only way out.
#include <functional>
#include <string>

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace app {

class TfrmParamentros : public QDialog {
    Q_OBJECT
public:
    explicit TfrmParamentros(QWidget* parent = nullptr);

    // The settings file to read and write ("Velt.ini" in PastaIni's folder; tests give their own).
    std::function<std::string()> arquivoIni;

    void FormShow();     // loads the stored choice
    void Button1Click(); // saves it and closes; data::IniError (dialog left open) when it cannot write

    int ItemIndex() const;
    void setItemIndex(int i);

    QLabel* Panel1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* itemOrcamento = nullptr;
    QRadioButton* itemCronograma = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void reject() override {}  // no escape, no close box: leaving saves

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace app
