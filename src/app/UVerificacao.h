#pragma once
// The statement menu's two entries beyond the statements:
//   "Verificação"     — period window, then TFrmVerificacao listing every check with its mark and
//                       figures (the minimum with the amount missing), printable through the preview;
//   "Anexo completo"  — period window and unit, then Quadros 1, 2, 3 and 5 and the checks in one
//                       preview (print, PDF, XLSX).
// Both compute the four statements of the period once (verificacao::calculaAnexo).
#include <QDialog>
#include <memory>
#include <vector>

#include "janelas/janela_periodo.h"
#include "verificacao/anexo.h"
#include "verificacao/verificacoes.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
namespace verificacao {
class RelatorioAnexo;
}

namespace app {

// The list of checks of one period.
class TFrmVerificacao : public QDialog {
    Q_OBJECT
public:
    TFrmVerificacao(std::vector<verificacao::Verificacao> verificacoes, QString periodo, QWidget* parent = nullptr);
    ~TFrmVerificacao() override;

    void BtnImprimirClick();  // the checks' report in the preview

    QLabel* lbResumo = nullptr;
    QTreeWidget* lista = nullptr;
    QLabel* lbDetalhe = nullptr;  // the selected check's conclusion in full
    QPushButton* BtnImprimir = nullptr;
    QPushButton* btncancel = nullptr;

private:
    void montaResumo(QVBoxLayout* raiz);
    void montaLista(QVBoxLayout* raiz);
    void montaDetalhe(QVBoxLayout* raiz);  // opens on the first check that needs attention
    void montaBarra(QVBoxLayout* raiz);

    std::vector<verificacao::Verificacao> verificacoes_;
    QString periodo_;
};

// The period window of both entries (the statements' period window, with the unit only for the annex).
class TFrmPeriodoAnexo : public janelas::TFrmPeriodo {
    Q_OBJECT
public:
    enum class Modo { Verificacao, Anexo };
    explicit TFrmPeriodoAnexo(Modo modo, QWidget* parent = nullptr);
    ~TFrmPeriodoAnexo() override;

    void BtnImprimirClick() override;

    Modo modo() const { return modo_; }
    // The checks of the last run (empty before it), for the window that shows them.
    const std::vector<verificacao::Verificacao>& verificacoes() const { return verificacoes_; }

private:
    Modo modo_;
    // What the preview reads: kept until the next run or the window closes.
    std::unique_ptr<verificacao::Anexo> anexo_;
    std::unique_ptr<verificacao::RelatorioAnexo> relatorio_;
    std::vector<verificacao::Verificacao> verificacoes_;
};

}  // namespace app
