#pragma once
// The screen preview of a statement: a maximised window with the pages, zoom, page navigation,
// page thumbnails, text search, printing through the system's print dialog and saving as PDF,
// XLSX or CSV.
//
// The statement windows register it as the report modules' visualizer (reports/visualizador.h).
// Tests install an interceptor that receives the built window instead of it running modally.
#include <functional>
#include <vector>

#include <QDialog>

#include "print/items.h"
#include "print/report.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace janelas {

// How the preview writes the row tables behind the report (empty: PDF only).
struct SaidaTabelas {
    std::function<void(const QString& caminho)> xlsx;
    std::function<void(const QString& caminho)> csv;
    // "Origem do valor" of the figure at a point of a page (the preview window, 0-based page,
    // millimetres from the paper's corner); false when no figure prints there. A double-click or
    // the context menu on the page asks for it (empty: neither).
    std::function<bool(QWidget* janela, int pagina, QPointF mm)> origem;
};

class TFrmPreview : public QDialog {
    Q_OBJECT
public:
    // The report is laid out at once; it must outlive the window (it is laid out again to print
    // and to save).
    TFrmPreview(print::Report& relatorio, SaidaTabelas saida = {}, QWidget* parent = nullptr);

    int paginas() const { return int(paginas_.size()); }
    const std::vector<print::Page>& paginasMontadas() const { return paginas_; }
    int paginaAtual() const { return atual_; }  // 0-based
    void irPara(int pagina);

    double zoom() const { return zoom_; }  // 1.0 = 100 %
    void defineZoom(double z);
    void ajustaLargura();
    void ajustaPagina();

    // Next match of the text from the current one on (wrapping); false when there is none.
    // The match is shown and highlighted.
    bool localiza(const QString& texto);
    struct Ocorrencia {
        int pagina;
        int item;  // index in the page's items
    };
    const std::vector<Ocorrencia>& ocorrencias() const { return ocorrencias_; }
    int ocorrenciaAtual() const { return ocorrenciaAtual_; }

    // The actions of the buttons, without their dialogs. Failures are shown to the user.
    bool salvaPdf(const QString& caminho);
    bool salvaXlsx(const QString& caminho);
    bool salvaCsv(const QString& caminho);
    bool salva(const QString& caminho);  // by extension
    void imprime();  // print dialog, or the no-printer message
    // The origin of the figure under a point of the shown page (pixels of the page as shown);
    // false when no figure prints there.
    bool pedeOrigem(QPoint naFolha);

    // "Report.pdf" in the folder last saved into, else the user's documents folder.
    static QString arquivoPadrao();
    QImage imagemPagina(int pagina) const;  // as shown (zoom and highlights)

    QLineEdit* edLocalizar = nullptr;
    QListWidget* miniaturas = nullptr;
    QSpinBox* spPagina = nullptr;
    QComboBox* cbZoom = nullptr;
    QLabel* lblPagina = nullptr;
    QLabel* lblStatus = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void monta();
    QWidget* montaBarra(QList<QWidget*>& ordemTab);  // fills the bar's widgets in tab order
    void montaNavegacao(QWidget* barra, QHBoxLayout* lb);
    void montaZoom(QWidget* barra, QHBoxLayout* lb);
    QHBoxLayout* montaPaginas();  // thumbnails beside the page
    void reajusta();  // the fitted zoom again, for the current size
    void mostraPagina();
    void salvaComo();
    double dpi() const;

    print::Report& relatorio_;
    SaidaTabelas saida_;
    std::vector<print::Page> paginas_;
    int atual_ = 0;
    double zoom_ = 1.0;
    int modoAjuste_ = 1;  // 0: fixed zoom, 1: page width, 2: whole page
    QString textoBusca_;
    std::vector<Ocorrencia> ocorrencias_;
    int ocorrenciaAtual_ = -1;
    QScrollArea* area_ = nullptr;
    QLabel* folha_ = nullptr;
};

// Shows the preview modally (maximised). With an interceptor set, hands it the window instead.
void mostraPreview(print::Report& relatorio, SaidaTabelas saida = {}, QWidget* parent = nullptr);

using InterceptadorPreview = std::function<void(TFrmPreview&)>;
InterceptadorPreview defineInterceptadorPreview(InterceptadorPreview interceptador);

}  // namespace janelas
