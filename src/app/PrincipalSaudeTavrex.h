#pragma once
// TFrmPrincipalSaudeTavrex: the MDI main window. Banner panel with the exit button on top, the
// "Saúde" group bar with "&Demonstrativos" on the left, the statement menu as a maximised MDI
// child, the settings and consultation menus, and the status bar (entity, user, version).
#include <QDateTime>
#include <QMainWindow>
#include <QStringList>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class QAction;

namespace controls {
class TEvFocusColor;
}

namespace app {

class TFrmPrincipalSaudeTavrex : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitulo = "Módulo Saúde (Plano de Contas Tavrex)";
    static constexpr const char* kCaptionProjeto = "Módulo de Saúde - {PCASP}";
    static constexpr const char* kMsgSoModuloPrincipal = "Este programa só pode ser executado pelo Módulo Principal !";

    // argumentos: positional command-line arguments (without the program); pastaPrograma: where the
    // program file lies (its date goes into the caption).
    TFrmPrincipalSaudeTavrex(QStringList argumentos, QString pastaPrograma, QWidget* parent = nullptr);
    ~TFrmPrincipalSaudeTavrex() override;

    // Argument 1 must be exactly "ok"; otherwise the message is shown and false returned (FormCreate).
    static bool argumentosValidos(const QStringList& argumentos);

    // The caption for the program file's modification time and the version.
    static QString captionAtualizado(const QDateTime& modificado, const QString& versao);
    static QString nomeArquivoPrograma();  // "SaudeTavrex2015.exe" on Windows, "SaudeTavrex2015" elsewhere

    void FormShow();  // caption, entity, user, version, VersaoPlanilha (also run by showEvent)
    void SpeedButton1Click();  // exit: closes the visible statement menu, else the program
    void SpeedButton9Click();  // "&Demonstrativos"
    void ConsultaparaConferencia1Click();
    void ConfiguraoparaoQuadro21Click();

    QMdiArea* mdi() const { return mdi_; }
    QMdiSubWindow* filhaAtiva() const;  // the active (or last active) MDI child, or nullptr
    QLabel* painelStatus(int i) const { return painel_[i]; }

    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    controls::TEvFocusColor* EvFocusColor1 = nullptr;
    QAction* acaoConfiguracao = nullptr;
    QAction* acaoConsulta = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaTela();
    QWidget* montaTopo(QWidget* centro);
    QWidget* montaMenuLateral(QWidget* centro);
    void montaMenus();
    void montaBarraStatus();
    QStringList argumentos_;
    QString pastaPrograma_;
    QMdiArea* mdi_ = nullptr;
    QLabel* painel_[5] = {};
    bool mostrada_ = false;
};

}  // namespace app
