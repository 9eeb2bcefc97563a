#pragma once
// TFrmConsultaContas: the account consultation. Filters on top (tab order as listed below), the
// read-only grid of the result, the total of EMPENHADO under it and the count in the status bar.
// The statement itself comes from consult/consulta_sql.h; this window only wires it to widgets.
#include <functional>

#include <QAbstractTableModel>
#include <QDialog>

#include "consult/consulta_dados.h"

class QFontMetrics;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;

namespace db {
class Connection;
}
namespace controls {
class TEvDateEdit;
}

namespace janelas {

// The grid's view of a consult::Resultado: dates DD/MM/AAAA, EMPENHADO as currency; texts carry themselves
// as tooltips, for when their column cuts them.
class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void define(consult::Resultado r);
    void fecha() { define({}); }
    const consult::Resultado& resultado() const { return r_; }

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int secao, Qt::Orientation o, int role) const override;

    QString texto(int linha, int coluna) const;  // as the grid shows it
    // The width of the column's widest value in the given font.
    int larguraColuna(int coluna, const QFontMetrics& fm) const;

private:
    consult::Resultado r_;
};

class TFrmConsultaContas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaContas(db::Connection& conexao, QWidget* parent = nullptr);

    // Opens the window modally on the connection module's connection.
    static void executa(QWidget* parent);

    // The consultation, run off the user-interface thread under the wait window. A refused filter
    // shows its message and focuses its control; a database error leaves the grid empty and
    // propagates to the application's handler; "Cancelar" leaves the grid empty.
    void BitBtn1Click();
    // Called by the wait window's "Cancelar" while the statement runs (for instance to stop it on
    // the server); without it the statement runs to its end and its result is dropped.
    std::function<void()> cancelamento;
    void edSub1Exit();

    // The filters as the statement builder takes them.
    consult::Filtros filtros() const;

    // Grid to a file (through a temporary file); a failure is shown to the user.
    bool exportaCsv(const QString& path);
    bool exportaXlsx(const QString& path);

    // Filter controls in tab order.
    QLineEdit* edConta = nullptr;
    QLineEdit* edCatec = nullptr;
    controls::TEvDateEdit* evDtINI = nullptr;
    controls::TEvDateEdit* EvDtFIM = nullptr;
    QLineEdit* edFuncao = nullptr;
    QLineEdit* edSub1 = nullptr;
    QLineEdit* edSub2 = nullptr;
    QLineEdit* edFon = nullptr;
    QLineEdit* edVinGrupo = nullptr;
    QLineEdit* edVinGodigo = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btnCsv = nullptr;
    QPushButton* btnXlsx = nullptr;

    QTableView* DBGrid1 = nullptr;
    ModeloConsulta* cdsConsulta = nullptr;
    QLabel* lblTotal = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* montaFiltros();  // the filter row, returned for the window's layout
    void montaGrade();
    QWidget* montaRodape();
    void ligaSinais();
    QWidget* controle(const std::string& nome) const;
    void ajustaColunas();  // every column but the name as wide as its widest value
    void escolheArquivo(bool xlsx);
    QList<QWidget*> filtrosEmOrdem() const;

    db::Connection& conexao_;
};

}  // namespace janelas
