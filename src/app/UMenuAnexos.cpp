/*
 * Builds the statement menu: a flat four-row list, each row with a tick box and a picture, above a
 * footer holding the help button, the spreadsheet link and two buttons. The file-scope pointer
 * g_menu records the newest menu for atual() and is cleared by the destructor. Mouse releases on
 * the list's viewport and Return or Enter on the list reach ListView1Click through eventFilter.
 * ListView1Click ticks the row, turns its position into a statement number and opens that
 * statement's window modally. The link and the help button both open the address from
 * enderecoPlanilha, which is rebuilt from the settings file on every click.
 */
#include "app/UMenuAnexos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/UVerificacao.h"
#include "controls/UImg.h"
#include "controls/mensagem.h"
#include "data/base_dados.h"
#include "data/ini.h"
#include "janelas/UQuadro.h"
#include "statements/quadros.h"

namespace app {

namespace {
// Each constructor sets this to the newest menu. The destructor clears it only while it still
// points at the menu being destroyed, so deleting an older menu leaves a newer one registered.
TFrmMenuAnexos* g_menu = nullptr;

// One list row, one field per column; the texts are UTF-8 literals, read with fromUtf8.
struct Linha {
    const char* numero;
    const char* quadro;
    const char* demonstrativo;
};
// The statement opened for a row comes from the row's position in statements::numerosQuadros, not
// from the "numero" text here. Reordering this table alone therefore changes the labels but not
// which statement opens.
const Linha kLinhas[] = {
    {"01", "QUADRO 1", "RECEITAS DE IMPOSTOS"},
    {"02", "QUADRO 2", "RECEITAS VINCULADAS"},
    {"03", "QUADRO 3", "DESPESAS ORÇAMENTÁRIAS"},
    {"05", "QUADRO 5", "RESUMO DA APLICAÇÃO EM SAÚDE - RECURSOS PRÓPRIOS"},
};
}  // namespace

TFrmMenuAnexos::TFrmMenuAnexos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMenuAnexos"));
    setWindowTitle(QStringLiteral("Relação de Quadros do Ensino"));
    // Closing deletes the widget, which runs the destructor and so clears g_menu.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(701, 421);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // The list is built before the footer so that it sits above it. spHelp only exists once
    // montaRodape has run, which the connect below relies on.
    montaLista(raiz);
    montaRodape(raiz);

    connect(spHelp, &QToolButton::clicked, this, &TFrmMenuAnexos::spHelpClick);
    g_menu = this;
}

void TFrmMenuAnexos::montaLista(QVBoxLayout* raiz) {
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("QUADRO"), QStringLiteral("DEMONSTRATIVO")});
    // Without root decoration and with single selection, selectedItems().value(0) in
    // ListView1Click is the one selected row.
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setCursor(Qt::PointingHandCursor);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setFont(QFont(QStringLiteral("Bookman Old Style"), 9));
    // The second rule keeps the chosen row highlighted while the list is inactive, for example
    // while a modal statement window is open over it.
    ListView1->setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"
                                            "QTreeWidget::item:selected:!active { background: palette(highlight); color: palette(highlighted-text); }"));
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setStretchLastSection(true);
    // Wider than the 60 pixels of the design: the check box and the picture share the first column.
    ListView1->setColumnWidth(0, 84);
    ListView1->setColumnWidth(1, 90);
    ListView1->setColumnWidth(2, 520);
    const QIcon imagem = controls::TDMImg::glifoQuadro();
    for (const Linha& l : kLinhas) {
        auto* it = new QTreeWidgetItem(ListView1, {QString::fromUtf8(l.numero), QString::fromUtf8(l.quadro),
                                                   QString::fromUtf8(l.demonstrativo)});
        // The rows are not editable. Being user-checkable, a tick box can also be toggled
        // directly, while ListView1Click only ever sets it to Checked.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
        it->setIcon(0, imagem);
    }
    // Mouse events arrive at the viewport and key events at the tree widget itself, so both need
    // the filter.
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
    // Stretch 1 gives the list all spare height; the footer stays at its fixed 48 pixels.
    raiz->addWidget(ListView1, 1);
}

void TFrmMenuAnexos::montaRodape(QVBoxLayout* raiz) {
    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("painelInferior"));
    // The 41-pixel help button plus the 3-pixel top and bottom margins need 47 pixels.
    rodape->setFixedHeight(48);
    auto* lr = new QHBoxLayout(rodape);
    lr->setContentsMargins(8, 3, 8, 3);
    spHelp = new QToolButton(rodape);
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setFixedSize(41, 41);
    spHelp->setAutoRaise(true);
    spHelp->setIcon(controls::TDMImg::glifoAjuda());
    spHelp->setIconSize(QSize(32, 32));
    spHelp->setCursor(Qt::PointingHandCursor);
    spHelp->setToolTip(QStringLiteral("Baixar a planilha da TAVREX"));
    RzURLLabel1 = new QLabel(rodape);
    RzURLLabel1->setObjectName(QStringLiteral("RzURLLabel1"));
    RzURLLabel1->setText(QStringLiteral("Clique aqui para fazer download da Planilha disponibilizada no site da TAVREX "
                                        "[Saúde 2018 - Versão 26.04.2018]"));
    QFont fl(QStringLiteral("Tahoma"), 9);
    fl.setUnderline(true);
    RzURLLabel1->setFont(fl);
    RzURLLabel1->setStyleSheet(QStringLiteral("color: blue;"));
    RzURLLabel1->setCursor(Qt::PointingHandCursor);
    // The tooltip is computed once here, while a click recomputes the address from the settings
    // file.
    RzURLLabel1->setToolTip(enderecoPlanilha().toString());
    RzURLLabel1->installEventFilter(this);
    RzURLLabel1->setWordWrap(true);  // on a narrow screen the link takes two lines, the buttons stay whole
    lr->addWidget(spHelp);
    lr->addWidget(RzURLLabel1, 1);
    btnVerificacao = new QPushButton(QStringLiteral("Verificação"), rodape);
    btnVerificacao->setObjectName(QStringLiteral("btnVerificacao"));
    btnVerificacao->setToolTip(QStringLiteral("Confere o mínimo de 15 % e os quadros entre si"));
    btnAnexo = new QPushButton(QStringLiteral("Anexo completo"), rodape);
    btnAnexo->setObjectName(QStringLiteral("btnAnexo"));
    btnAnexo->setToolTip(QStringLiteral("Quadros 1, 2, 3 e 5 e a verificação numa só visualização"));
    for (QPushButton* b : {btnVerificacao, btnAnexo}) {
        b->setMinimumHeight(34);
        // Fixing the minimum width at the size hint keeps each caption whole when the footer
        // narrows.
        b->setMinimumWidth(b->sizeHint().width());
        b->setCursor(Qt::PointingHandCursor);
        lr->addWidget(b);
    }
    raiz->addWidget(rodape);
    connect(btnVerificacao, &QPushButton::clicked, this, &TFrmMenuAnexos::btnVerificacaoClick);
    connect(btnAnexo, &QPushButton::clicked, this, &TFrmMenuAnexos::btnAnexoClick);
}

TFrmMenuAnexos::~TFrmMenuAnexos() {
    if (g_menu == this) g_menu = nullptr;
}

TFrmMenuAnexos* TFrmMenuAnexos::atual() { return g_menu; }

QUrl TFrmMenuAnexos::enderecoPlanilha(const QString& site) {
    QString base = site.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return QUrl(base + QString::fromLatin1(kCaminhoPlanilha));
}

QUrl TFrmMenuAnexos::enderecoPlanilha() {
    QString site = QString::fromLatin1(kSitePadrao);
    // The settings file is read only when the data module exists; an absent or empty SITE_PLANILHA
    // keeps kSitePadrao.
    if (data::Tdm::exists()) {
        const data::IniFile ini(data::ArquivoIniAtual());
        const std::string valor = ini.readString("ENSINOTAVREX", "SITE_PLANILHA");
        if (!valor.empty()) site = QString::fromStdString(valor);
    }
    return enderecoPlanilha(site);
}

int TFrmMenuAnexos::quadroDaLinha(int linha) {
    const std::vector<int> quadros = statements::numerosQuadros();  // the rows are the Quadros in order
    // Out-of-range indexes, including -1 for an item that is not top-level, give 0, which
    // ListView1Click takes as nothing to open. Row 3 gives the fourth entry of numerosQuadros.
    return linha >= 0 && linha < int(quadros.size()) ? quadros[size_t(linha)] : 0;
}

void TFrmMenuAnexos::ListView1Click() {
    // value(0) yields nullptr when nothing is selected, for example after a click below the last
    // row.
    QTreeWidgetItem* item = ListView1->selectedItems().value(0);
    if (!item) return;
    item->setCheckState(0, Qt::Checked);
    const int quadro = quadroDaLinha(ListView1->indexOfTopLevelItem(item));
    if (!quadro) return;
    // A fresh window per click, freed when it closes.
    std::unique_ptr<QDialog> janela = janelas::criaJanelaQuadro(quadro, window());
    // exec blocks until the window is closed; the unique_ptr then deletes it when the method
    // returns.
    janela->exec();
}

void TFrmMenuAnexos::btnVerificacaoClick() {
    // The dialog lives on the stack for the duration of exec; the mode decides what follows the
    // choice of period.
    TFrmPeriodoAnexo janela(TFrmPeriodoAnexo::Modo::Verificacao, window());
    janela.exec();
}

void TFrmMenuAnexos::btnAnexoClick() {
    TFrmPeriodoAnexo janela(TFrmPeriodoAnexo::Modo::Anexo, window());
    janela.exec();
}

void TFrmMenuAnexos::spHelpClick() { RzURLLabel1Click(); }

void TFrmMenuAnexos::RzURLLabel1Click() { controls::abreEndereco(enderecoPlanilha()); }

bool TFrmMenuAnexos::eventFilter(QObject* o, QEvent* e) {
    // The filter sees the release before the viewport does. Returning the base result lets the
    // list process the click, and the queued call runs only afterwards, so ListView1Click reads
    // the selection the click produced. Other mouse buttons fall through to the end.
    if (o == ListView1->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // Let the list finish its own handling of the click (selection) before opening.
        const bool r = QWidget::eventFilter(o, e);
        QMetaObject::invokeMethod(this, &TFrmMenuAnexos::ListView1Click, Qt::QueuedConnection);
        return r;
    }
    if (o == ListView1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Both the main Return key and the keypad Enter open the row. Returning true stops the
        // tree from also handling the key.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ListView1Click();
            return true;
        }
    }
    // The label has no link handling of its own; a left-button release here opens the address and
    // consumes the event.
    if (o == RzURLLabel1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        RzURLLabel1Click();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace app
