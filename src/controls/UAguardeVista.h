#pragma once
// TfrmAguardeVista: the small borderless "Aguarde..." window shown while a statement computes or a
// consultation runs. Callers create it, call mostra(), do the work and destroy it (also when the
// work fails: hold it in a std::unique_ptr). While it is visible the cursor is the busy cursor.
#include <memory>

#include <QWidget>

class QLabel;

namespace controls {

class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);
    ~TfrmAguardeVista() override;

    // Shows the window centred on the screen and paints it before returning.
    void mostra();
    // Names the step being run in the small label ("..." by default) and repaints it.
    void etapa(const QString& texto);

    static TfrmAguardeVista* atual();  // the window on screen, or nullptr
    // Creates and shows one: `auto aguarde = TfrmAguardeVista::cria();`
    static std::unique_ptr<TfrmAguardeVista> cria(const QString& etapa = {});

    QLabel* lblCaption = nullptr;
    QLabel* Lmens1 = nullptr;
    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void restauraCursor();
    bool cursorTrocado_ = false;
};

}  // namespace controls
