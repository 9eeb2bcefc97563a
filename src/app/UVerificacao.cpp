/*
 * Holds two dialogs. TFrmPeriodoAnexo asks for a date range, plus a unit in Anexo mode, and runs
 * calculaEVerifica under a cancellable wait window. Afterwards it either opens TFrmVerificacao
 * with the resulting checks or previews the full annex report with an xlsx export. TFrmVerificacao
 * lists each check with a coloured mark and its figures and examples as child rows, opens the
 * failing ones, shows a detail line for the current row and prints a report of the list. The
 * period dialog owns the computed Anexo and the report that reads it, and replaces both on each
 * run.
 */
#include "app/UVerificacao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>


#include "controls/EDateEd.h"
#include "controls/UAguardeVista.h"
#include "controls/UImg.h"
#include "controls/mensagem.h"
#include "data/base_dados.h"
#include "janelas/preview.h"
#include "reports/relatorio_quadro.h"
#include "verificacao/arquivos_anexo.h"
#include "verificacao/anexo_verificado.h"
#include "verificacao/formatos.h"
#include "verificacao/relatorio_verificacao.h"

namespace app {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// All bar buttons share a 100 by 34 minimum size.
QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumSize(100, 34);
    return b;
}

// Passing checks are green even when flagged as a warning. Failing ones are amber when aviso is
// set and red otherwise.
QColor corDaMarca(const verificacao::Verificacao& v) {
    if (v.ok) return QColor(0, 120, 0);
    return v.aviso ? QColor(170, 100, 0) : QColor(190, 0, 0);
}

// data::VersaoPlanilha is read when the texts are built, not when the dialog is created.
reports::TextosRelatorio textos(const QString& periodo, int unidade) {
    return {periodo, unidade, q(data::VersaoPlanilha)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TFrmVerificacao::TFrmVerificacao(std::vector<verificacao::Verificacao> verificacoes, QString periodo, QWidget* parent)
    : QDialog(parent), verificacoes_(std::move(verificacoes)), periodo_(std::move(periodo)) {
    // The dialog keeps its own copy of the checks and of the period text, independent of the
    // caller's vector.
    setObjectName(QStringLiteral("FrmVerificacao"));
    setWindowTitle(QStringLiteral("Verificação dos Quadros"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(janelas::criaTitulo(QStringLiteral("Verificação dos Quadros da Saúde"), this));

    // montaDetalhe connects to the list's signal and selects a row, so it must follow montaLista.
    // The buttons connected below exist only after montaBarra.
    montaResumo(raiz);
    montaLista(raiz);
    montaDetalhe(raiz);
    montaBarra(raiz);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmVerificacao::BtnImprimirClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
}

void TFrmVerificacao::montaResumo(QVBoxLayout* raiz) {
    size_t falhas = 0;
    // Every check that is not ok counts, warnings included: 10 checks with 2 not ok read "2
    // verificação(ões) não conferem."
    for (const auto& v : verificacoes_) falhas += !v.ok;
    lbResumo = new QLabel(this);
    lbResumo->setObjectName(QStringLiteral("lbResumo"));
    lbResumo->setContentsMargins(10, 2, 10, 2);
    QFont fr(QStringLiteral("Tahoma"), 10);
    fr.setBold(true);
    lbResumo->setFont(fr);
    lbResumo->setText(periodo_ + QStringLiteral("  —  ") +
                      (falhas == 0 ? QStringLiteral("Todas as verificações conferem.")
                                   : QStringLiteral("%1 verificação(ões) não conferem.").arg(falhas)));
    lbResumo->setStyleSheet(falhas == 0 ? QStringLiteral("color: rgb(0,120,0);") : QStringLiteral("color: rgb(190,0,0);"));
    raiz->addWidget(lbResumo);
}

void TFrmVerificacao::montaLista(QVBoxLayout* raiz) {
    lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setColumnCount(3);
    lista->setHeaderLabels({QStringLiteral("Situação"), QStringLiteral("Verificação"), QStringLiteral("Resultado")});
    lista->setWordWrap(true);
    // Word-wrapped results can span several lines, so rows cannot share one height.
    lista->setUniformRowHeights(false);
    lista->setAlternatingRowColors(true);
    lista->header()->setStretchLastSection(true);
    lista->setColumnWidth(0, 80);
    lista->setColumnWidth(1, 360);
    QFont negrito = lista->font();
    negrito.setBold(true);
    for (const auto& v : verificacoes_) {
        auto* it = new QTreeWidgetItem(lista, {q(verificacao::marca(v)), q(v.descricao), q(v.conclusao)});
        it->setForeground(0, corDaMarca(v));
        it->setFont(0, negrito);
        it->setToolTip(1, q(v.id));
        it->setToolTip(2, q(v.conclusao));
        // One child row per figure, with the first column left empty.
        for (const auto& f : v.figuras) new QTreeWidgetItem(it, {QString(), q(f.nome), q(verificacao::textoFigura(f))});
        for (const auto& l : v.exemplos) {
            std::string t;
            // Each example becomes one line, its figures separated by three spaces: "A: <figure A>
            // B: <figure B>".
            for (const auto& f : l) t += (t.empty() ? "" : "   ") + f.nome + ": " + verificacao::textoFigura(f);
            new QTreeWidgetItem(it, {QString(), QStringLiteral("exemplo"), q(t)});
        }
        it->setExpanded(!v.ok);  // what needs attention is open
    }
    raiz->addWidget(lista, 1);
}

void TFrmVerificacao::montaDetalhe(QVBoxLayout* raiz) {
    lbDetalhe = new QLabel(this);
    lbDetalhe->setObjectName(QStringLiteral("lbDetalhe"));
    lbDetalhe->setWordWrap(true);
    lbDetalhe->setContentsMargins(10, 4, 10, 4);
    lbDetalhe->setMinimumHeight(48);
    lbDetalhe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbDetalhe->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont fd(QStringLiteral("Tahoma"), 9);
    lbDetalhe->setFont(fd);
    raiz->addWidget(lbDetalhe);
    connect(lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual, QTreeWidgetItem*) {
        while (atual && atual->parent()) atual = atual->parent();
        const int i = atual ? lista->indexOfTopLevelItem(atual) : -1;
        // The label is cleared when there is no current row or its index lies outside the vector.
        if (i < 0 || size_t(i) >= verificacoes_.size()) return lbDetalhe->clear();
        const auto& v = verificacoes_[size_t(i)];
        // The label renders rich text for the <b> tag, so the check's texts are escaped to show
        // characters such as < and & literally.
        lbDetalhe->setText(QStringLiteral("<b>%1</b> — %2").arg(q(v.descricao).toHtmlEscaped(),
                                                                q(v.conclusao).toHtmlEscaped()));
    });
    // The first check that needs attention is the one shown.
    int primeira = 0;
    // Row 0 stays selected when every check passes. setCurrentItem fires the handler above, which
    // is why the connect precedes it.
    for (size_t i = 0; i < verificacoes_.size(); ++i)
        if (!verificacoes_[i].ok) {
            primeira = int(i);
            break;
        }
    // An empty list has no row to select.
    if (lista->topLevelItemCount()) lista->setCurrentItem(lista->topLevelItem(primeira));
}

void TFrmVerificacao::montaBarra(QVBoxLayout* raiz) {
    auto* barra = new QWidget(this);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(8, 6, 8, 6);
    BtnImprimir = botao(QStringLiteral("&Imprimir"), "BtnImprimir", barra);
    // value() gives an empty icon when the image list is too short.
    BtnImprimir->setIcon(controls::TDMImg::instancia().ImgImpressao.value(0));
    BtnImprimir->setIconSize(QSize(24, 24));
    btncancel = botao(QStringLiteral("Sair"), "btncancel", barra);
    btncancel->setIcon(controls::TDMImg::instancia().ImgGeral26x26.value(2));
    btncancel->setIconSize(QSize(24, 24));
    lb->addStretch(1);
    lb->addWidget(BtnImprimir);
    lb->addWidget(btncancel);
    raiz->addWidget(barra);
}

TFrmVerificacao::~TFrmVerificacao() = default;

void TFrmVerificacao::BtnImprimirClick() {
    // Unit 0 matches the hidden unit group: the checks are computed in R$ 1. The report is rebuilt
    // from the stored checks on each click.
    verificacao::RelatorioVerificacao relatorio(verificacoes_, textos(periodo_, 0), reports::entidadeAtual());
    janelas::mostraPreview(relatorio.report(), {}, this);
}

// ---------------------------------------------------------------------------------------------

TFrmPeriodoAnexo::TFrmPeriodoAnexo(Modo modo, QWidget* parent) : janelas::TFrmPeriodo(parent), modo_(modo) {
    const bool anexo = modo_ == Modo::Anexo;
    setObjectName(anexo ? QStringLiteral("FrmAnexoCompleto") : QStringLiteral("FrmPeriodoVerificacao"));
    setWindowTitle(anexo ? QStringLiteral("ANEXO COMPLETO") : QStringLiteral("VERIFICAÇÃO"));
    // Without the close hint the title bar has no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    monta(anexo ? QStringLiteral("Quadros 1, 2, 3 e 5 e Verificação") : QStringLiteral("Verificação dos Quadros da Saúde"),
          anexo ? QStringLiteral("&Imprimir") : QStringLiteral("&Verificar"));
    grUnid->setVisible(anexo);  // the checks are always made in R$ 1
    setMinimumWidth(420);
}

TFrmPeriodoAnexo::~TFrmPeriodoAnexo() = default;

void TFrmPeriodoAnexo::BtnImprimirClick() {
    if (!intervaloInformado()) return;
    statements::Periodo periodo{janelas::paraDate(evDataIni->data()), janelas::paraDate(evDataFim->data()),
                                modo_ == Modo::Anexo ? grUnidIndex() : 0};
    periodo.exercicio = exercicio().toStdString();
    const QString textoPeriodo = reports::textoPeriodo(evDataIni->DateText(), evDataFim->DateText());
    relatorio_.reset();  // it reads the tables about to be replaced
    // A fresh Anexo each run; assigning it frees the previous one, which is why the report was
    // released first.
    anexo_ = std::make_unique<verificacao::Anexo>();
    statements::Mensagens canal;
    bool ok = false;
    // The computation runs off the user-interface thread under the wait window; what the checks read
    // beyond the statements is searched meanwhile on a connection of its own, as the command does.
    // "Cancelar" stops the statement running on each connection.
    verificacao::BuscaCancelavel busca;
    const data::OperacaoCancelavel operacao;
    const bool feito = controls::executaComAguarde(
        [&] { ok = verificacao::calculaEVerifica(canal, periodo, data::OpcaoQuadro2, *anexo_, verificacoes_, &busca); },
        {},
        [&] {
            data::Tdm::current().cancelaOperacao();
            busca.cancela();
        });
    if (!feito) {
        // A cancelled run leaves no Anexo behind; the report was already released.
        anexo_.reset();
        return;  // cancelled by the user: nothing to show
    }
    if (!ok) {
        // The dialog is brought back to the front after the wait window, and focus goes to the end
        // date so the range can be corrected.
        activateWindow();
        controls::mostraMensagem(this, q(canal.MsgErro));
        evDataFim->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (modo_ == Modo::Verificacao) {
        // The verification dialog gets its own copy of the checks. This dialog stays open
        // afterwards for another range.
        TFrmVerificacao janela(verificacoes_, textoPeriodo, this);
        janela.exec();
        return;
    }
    const reports::TextosRelatorio t = textos(textoPeriodo, periodo.grUnidIndex);
    const reports::Entidade entidade = reports::entidadeAtual();
    // Stored as a member, the report and the Anexo it reads stay alive until the next run or until
    // this dialog is destroyed.
    relatorio_ = std::make_unique<verificacao::RelatorioAnexo>(*anexo_, verificacoes_, t, entidade);
    janelas::SaidaTabelas saida;
    verificacao::Anexo* anexo = anexo_.get();
    const auto verificacoes = verificacoes_;
    // The export copies the checks, texts and entity but only points at the Anexo, which stays
    // owned by anexo_.
    saida.xlsx = [anexo, verificacoes, t, entidade](const QString& caminho) {
        verificacao::gravaAnexoXlsx(*anexo, verificacoes, t, entidade, caminho.toStdString());
    };
    janelas::mostraPreview(relatorio_->report(), std::move(saida), this);
}

}  // namespace app
