#pragma once
// TFrmOrigem: "Origem do valor", the window that shows where a printed figure comes from: its
// journal entries (or the figures it is made of), their sum, a search over the list and export to
// CSV and XLSX. A component opens its own origin with a double-click.
//
// The list reads its rows from a model filled as it scrolls, so 100,000 entries open at once.
#include <functional>
#include <memory>

#include <QAbstractTableModel>
#include <QDialog>

#include "reports/relatorio_quadro.h"
#include "statements/calculo_quadros.h"
#include "statements/origem_valor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace janelas {

// What the origins of one previewed statement read: its period and computed tables. Quadro 5's
// figures are made of Quadro 1's and Quadro 3's, computed here when first asked for.
struct ContextoOrigem {
    statements::Periodo periodo;
    std::string tipo = "O";  // the Quadro 2 setting
    statements::TabelasCalculadas tabelas;
    std::vector<std::shared_ptr<statements::TabelasQuadro>> apoio;
};

// The rows of an entries or components table, those matching the search only, handed to the view
// a batch at a time.
class ModeloOrigem : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kLote = 500;
    explicit ModeloOrigem(const db::MemTable& tabela, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Keeps the rows with the text in any column (case and accents ignored); empty: every row.
    void filtra(const QString& texto);
    int linhasFiltradas() const { return int(linhas_.size()); }
    size_t linhaDaTabela(int row) const { return linhas_.at(size_t(row)); }
    QString texto(size_t linha, int coluna) const;

private:
    const db::MemTable& tabela_;
    std::vector<size_t> linhas_;
    int carregadas_ = 0;
    std::vector<QString> busca_;  // per row, the text the search looks in (made at the first search)
};

class TFrmOrigem : public QDialog {
    Q_OBJECT
public:
    TFrmOrigem(std::shared_ptr<ContextoOrigem> contexto, statements::OrigemValor origem, QWidget* parent = nullptr);

    const statements::OrigemValor& origem() const { return origem_; }
    ModeloOrigem* modelo() const { return modelo_; }
    // The actions of the export buttons, without their dialogs; failures are shown to the user.
    bool salvaCsv(const QString& caminho);
    bool salvaXlsx(const QString& caminho);
    // The origin of the component in the list's row (components only); the window opened or null.
    TFrmOrigem* abreComponente(int row);

    QLabel* lblFigura = nullptr;
    QLabel* lblSoma = nullptr;
    QLineEdit* edLocalizar = nullptr;
    QTableView* grade = nullptr;
    QPushButton* btnCsv = nullptr;
    QPushButton* btnXlsx = nullptr;

private:
    void montaGrade(QVBoxLayout* raiz, bool lancamentos);
    void montaRodape(QVBoxLayout* raiz, bool lancamentos);  // the sum, the buttons and the window's signals
    void exporta(bool xlsx);

    std::shared_ptr<ContextoOrigem> contexto_;
    statements::OrigemValor origem_;
    db::MemTable componentes_;
    ModeloOrigem* modelo_ = nullptr;
};

// The preview's "Origem do valor" for a statement: finds the figure printed at the point (from the
// statement laid out again, once, at the first request) and opens its origin over the preview.
std::function<bool(QWidget*, int, QPointF)> origemNoPreview(int quadro, const reports::Tabelas& tabelas,
                                                             const reports::TextosRelatorio& textos,
                                                             std::shared_ptr<ContextoOrigem> contexto);

// Computes the figure's origin under the wait window and opens its window (not modal, deleted when
// closed). Returns it; null when cancelled or when an error was shown.
TFrmOrigem* abreOrigem(std::shared_ptr<ContextoOrigem> contexto, const statements::Celula& celula, QWidget* parent);

}  // namespace janelas
