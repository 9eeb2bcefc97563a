#pragma once
// TfrmParamentros: the Quadro 2 settings dialog. Shows key QUADRO2 of section ENSINOTAVREX of the
// settings file as two radio items ("O" by budget, "C" by collection schedule) and writes the
// choice back when the user leaves with "Sair". Escape and the close box leave without saving, so a
// settings file that cannot be written never keeps the user in the dialog.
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

    // The settings file to read and write: the one the program was started with (--ini), else
    // "Velt.ini" in PastaIni's folder, the file every statement window reads.
    std::function<std::string()> arquivoIni;

    void FormShow();     // loads the stored choice
    // Saves the choice and closes; when the file cannot be written, says where and why and stays open.
    void Button1Click();

    int ItemIndex() const;
    void setItemIndex(int i);

    QLabel* Panel1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* itemOrcamento = nullptr;
    QRadioButton* itemCronograma = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace app
