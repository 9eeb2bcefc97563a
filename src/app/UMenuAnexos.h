#pragma once
// TFrmMenuAnexos: the statement menu, shown as a maximised MDI child of the main window. A click
// on a row ticks it and opens a fresh period window of that statement, modally; the link below the
// list (and the help button beside it) open the audit court's spreadsheet in the browser. Two buttons
// beside them open the checks of a period ("Verificação") and the whole annex in one preview
// ("Anexo completo").
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace app {

class TFrmMenuAnexos : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCaminhoPlanilha = "/tavrex/sites/tavrex/files/documentos/demonstrativo_da_saude_-_2018.xls";
    static constexpr const char* kSitePadrao = "https://www.example.org/planilha-saude";

    explicit TFrmMenuAnexos(QWidget* parent = nullptr);
    ~TFrmMenuAnexos() override;
    static TFrmMenuAnexos* atual();  // the open menu, or nullptr

    // The spreadsheet's address: the site from the settings file (section ENSINOTAVREX, key
    // SITE_PLANILHA; kSitePadrao when absent) followed by the fixed path.
    static QUrl enderecoPlanilha();
    static QUrl enderecoPlanilha(const QString& site);

    void ListView1Click();  // ticks the selected row and opens its statement window
    void spHelpClick();
    void RzURLLabel1Click();
    void btnVerificacaoClick();  // period window, then the list of checks
    void btnAnexoClick();        // period window, then the four statements and the checks in one preview

    // The statement number of each row: 1, 2, 3, 5.
    static int quadroDaLinha(int linha);

    QTreeWidget* ListView1 = nullptr;
    QLabel* RzURLLabel1 = nullptr;
    QToolButton* spHelp = nullptr;
    QPushButton* btnVerificacao = nullptr;
    QPushButton* btnAnexo = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaLista(QVBoxLayout* raiz);   // one row per statement, with its tick box
    void montaRodape(QVBoxLayout* raiz);  // spreadsheet link, checks and full annex
};

}  // namespace app
