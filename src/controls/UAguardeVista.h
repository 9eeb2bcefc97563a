#pragma once
// TfrmAguardeVista: the small borderless "Aguarde..." window shown while a statement computes or a
// consultation runs. While it is visible the cursor is the busy cursor.
//
// Long work goes through executaComAguarde: the work runs on a worker thread while the window stays
// painted, counts the seconds and offers "Cancelar"; the windows beneath take no input meanwhile.
//
//     const bool feito = controls::executaComAguarde([&] { tabelas.calcula(canal, periodo); });
//     if (!feito) return;  // cancelled: nothing to show
#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace controls {

class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);
    ~TfrmAguardeVista() override;

    // Shows the window centred on the screen and paints it before returning.
    void mostra();

    static TfrmAguardeVista* atual();  // the window on screen, or nullptr
    // Creates and shows one: `auto aguarde = TfrmAguardeVista::cria();`
    static std::unique_ptr<TfrmAguardeVista> cria(const QString& etapa = {});

    // What "Cancelar" (or Escape) does; the button shows only while one is set. It is called once.
    void defineCancelamento(std::function<void()> cancelar);
    bool cancelado() const { return cancelado_; }
    int segundos() const;  // since the window was shown

    QLabel* lblCaption = nullptr;
    QLabel* Lmens1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblTempo = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void restauraCursor();
    void cancela();
    void mostraTempo();
    bool cursorTrocado_ = false;
    bool cancelado_ = false;
    std::function<void()> cancelar_;
    QElapsedTimer relogio_;
    QTimer* tique_ = nullptr;
};

// Runs trabalho on a worker thread under a wait window (see above) and returns when it has ended.
// True: the work ran to its end (an exception it raised is raised again here, on the caller's
// thread). False: the user pressed "Cancelar"; aoCancelar (when given) was called at once, for
// instance to stop a database statement, and whatever the work produced or raised is to be dropped.
// While it runs, the caller's thread must not touch what the work uses (the database connection
// above all). Without a graphical application the work simply runs here.
bool executaComAguarde(const std::function<void()>& trabalho, const QString& etapa = {},
                       std::function<void()> aoCancelar = {});

}  // namespace controls
