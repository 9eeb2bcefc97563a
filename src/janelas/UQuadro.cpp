/*
 * The statement period windows on top of TFrmPeriodo. The constructor takes the window flags and
 * size from DadosJanelaQuadro, and each show of the window creates the statement's report module.
 * "Imprimir" runs that module with a viewer callback that sends the report to the preview along
 * with its CSV, XLSX and origin outputs, and closing the window drops the module. Every print
 * makes a new ContextoOrigem, shared with that preview's origin callback.
 */
#include "janelas/UQuadro.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <stdexcept>

#include "controls/EDateEd.h"
#include "controls/UImg.h"
#include "controls/ajuda.h"
#include "controls/mensagem.h"
#include "data/base_dados.h"
#include "janelas/UOrigemValor.h"
#include "janelas/preview.h"
#include "reports/salva_quadro.h"
#include "reports/visualizador.h"
#include "statements/UClasseEnsinoQuadro1.h"
#include "statements/UClasseEnsinoQuadro2.h"
#include "statements/UClasseEnsinoQuadro3.h"
#include "statements/UClasseEnsinoQuadro5.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace reports;

// A resizable window gets the min/max and close buttons. Otherwise CustomizeWindowHint leaves a
// title bar only. The size is set after monta, because it needs the layout's sizeHint.
TFrmQuadro::TFrmQuadro(const DadosJanelaQuadro& dados, QWidget* parent) : TFrmPeriodo(parent), dados_(dados) {
    setObjectName(QStringLiteral("FrmQuadro%1").arg(dados_.quadro));
    setWindowTitle(dados_.caption);
    if (dados_.redimensionavel)
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montaAjuda(monta(dados_.titulo, QStringLiteral("&Imprimir")));
    ajustaTamanho();
}

TFrmQuadro::~TFrmQuadro() = default;

// The help button starts hidden and is placed before the bar's other buttons.
void TFrmQuadro::montaAjuda(QHBoxLayout* barra) {
    spHelp = new QToolButton(barra->parentWidget());
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setIcon(controls::TDMImg::glifoAjuda());
    spHelp->setAutoRaise(true);
    spHelp->setVisible(false);
    barra->insertWidget(0, spHelp);
    connect(spHelp, &QToolButton::clicked, this, &TFrmQuadro::spHelpClick);
}

// A listed size of 400×300 with a size hint of 420×280 gives 420×300. A resizable window cannot
// shrink below its size hint.
void TFrmQuadro::ajustaTamanho() {
    // The listed size, or more when the fonts at hand need it, so nothing is cut off.
    const QSize tamanho = dados_.tamanho.expandedTo(sizeHint());
    if (dados_.redimensionavel) {
        resize(tamanho);
        setMinimumSize(sizeHint());
    } else {
        setFixedSize(tamanho);
    }
}

// Runs after the base class has reopened the client data and reloaded OpcaoQuadro2, so each show
// gets a new module.
void TFrmQuadro::FormShow() {
    TFrmPeriodo::FormShow();
    _dmQuadro = criaModuloQuadro(dados_.quadro);
    _dmQuadro->acrescentaVersao(data::VersaoPlanilha);
}

// The module goes before the dialog closes; BtnImprimirClick tests it for null.
void TFrmQuadro::done(int r) {
    _dmQuadro.reset();
    QDialog::done(r);
}

// Does nothing without both dates (intervaloInformado has already told the user) or without a
// module.
void TFrmQuadro::BtnImprimirClick() {
    if (!intervaloInformado() || !_dmQuadro) return;
    _dmQuadro->defineGrUnidIndex(grUnidIndex());

    // The report module hands its finished report to the preview, owned by this window.
    const QString periodo = textoPeriodo(evDataIni->DateText(), evDataFim->DateText());
    const int unidade = grUnidIndex();
    auto contexto = std::make_shared<ContextoOrigem>();
    contexto->periodo = {paraDate(evDataIni->data()), paraDate(evDataFim->data()), unidade};
    // An empty global option falls back to "O", as FormShow does.
    contexto->tipo = data::OpcaoQuadro2.empty() ? "O" : data::OpcaoQuadro2;
    defineVisualizador([this, periodo, unidade, contexto](RelatorioQuadro& rel) {
        const int quadro = rel.quadro();
        const Tabelas tabelas = _dmQuadro->tabelas();
        const TextosRelatorio textos{periodo, unidade, QString::fromStdString(data::VersaoPlanilha)};
        SaidaTabelas saida;
        saida.xlsx = [=](const QString& caminho) {
            salvaQuadro(quadro, tabelas, textos, FormatoArquivo::Xlsx, caminho.toStdString());
        };
        saida.csv = [=](const QString& caminho) {
            salvaQuadro(quadro, tabelas, textos, FormatoArquivo::Csv, caminho.toStdString());
        };
        // The context takes the tables only when the report reaches the viewer, so the origins
        // read the same tables the preview prints.
        contexto->tabelas = tabelas;
        saida.origem = origemNoPreview(quadro, tabelas, textos, contexto);
        mostraPreview(rel.report(), std::move(saida), this);
    });
    // Clears the viewer callback on every way out of this method, an exception included.
    struct Remove {
        ~Remove() { defineVisualizador({}); }
    } remove;

    const bool ok = _dmQuadro->imprime(evDataIni->DateText().toStdString(), evDataFim->DateText().toStdString(),
                                       paraDate(evDataIni->data()), paraDate(evDataFim->data()));
    activateWindow();  // the wait window had the activation
    // The report module's MsgErro is empty after a cancel, so no message is shown. Otherwise the
    // control named by ComponenteFocus, when found, gets the focus.
    if (!ok && !_dmQuadro->MsgErro().empty()) {  // empty: cancelled by the user, nothing to tell
        controls::mostraMensagem(this, QString::fromStdString(_dmQuadro->MsgErro()));
        const QString nome = QString::fromStdString(_dmQuadro->ComponenteFocus());
        if (!nome.isEmpty())
            if (QWidget* w = findChild<QWidget*>(nome)) w->setFocus(Qt::OtherFocusReason);
    }
}

void TFrmQuadro::spHelpClick() { controls::ChamaAjuda(dados_.topicoAjuda); }

TFrmQuadro1::TFrmQuadro1(QWidget* parent) : TFrmQuadro(dadosJanelaQuadro(1), parent) {}
TFrmQuadro2::TFrmQuadro2(QWidget* parent) : TFrmQuadro(dadosJanelaQuadro(2), parent) {}
TFrmQuadro3::TFrmQuadro3(QWidget* parent) : TFrmQuadro(dadosJanelaQuadro(3), parent) {}
TFrmQuadro5::TFrmQuadro5(QWidget* parent) : TFrmQuadro(dadosJanelaQuadro(5), parent) {}

}  // namespace janelas
