/*
 * Shows a laid-out report page by page, with thumbnails, zoom, text search, printing and saving as
 * PDF, XLSX or CSV. The constructor lays the pages out once into paginas_ and builds the bar,
 * thumbnail list and scroll area. irPara, defineZoom and the two fit modes all end in
 * mostraPagina, which renders the current page at dpi() and paints search highlights over it.
 * localiza collects matches once for each new text, then steps through them. Spreadsheet output
 * and the value-origin lookup go through the SaidaTabelas callbacks. mostraPreview runs the dialog
 * modally, unless an interceptor is installed, which then receives the built window instead.
 */
#include "janelas/preview.h"

#include <QBuffer>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/UImg.h"
#include "controls/mensagem.h"
#include "controls/pasta_arquivos.h"
#include "data/arquivo_temporario.h"
#include "errors/traducao.h"
#include "print/fonts.h"
#include "print/layout.h"
#include "print/render.h"
#include "print/impressora.h"

namespace janelas {

namespace {

// A function-local static, so the interceptor exists on first use. It stays empty until
// defineInterceptadorPreview sets one.
InterceptadorPreview& interceptador() {
    static InterceptadorPreview f;
    return f;
}

// Pixels per inch at 100 % zoom; dpi() multiplies it by zoom_.
constexpr double kDpiTela = 96.0;
// Resolution of the thumbnails: a 297 mm side becomes 297 / 25.4 * 14 ≈ 163 px.
constexpr double kDpiMiniatura = 14.0;

// A flat bar button that shows only its icon when the text is empty, and text beside the icon
// otherwise. Tab focus only, so clicking the button does not take the focus from the search field.
QToolButton* botao(QWidget* pai, const QString& texto, QStyle::StandardPixmap icone, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolTip(dica);
    b->setToolButtonStyle(texto.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// The text as the search compares it: without accents and case, one character for each character
// of the original, so a match's position is its position in the original text.
QString dobraTexto(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) {
        // A canonically decomposed character such as 'é' is replaced by its first part 'e'. A
        // surrogate first part is left alone, so the result keeps exactly one QChar for each
        // original QChar.
        if (c.decompositionTag() == QChar::Canonical) {
            const QString d = c.decomposition();
            if (!d.isEmpty() && !d.at(0).isSurrogate()) c = d.at(0);
        }
        c = c.toCaseFolded();
    }
    return r;
}

// Where the matched part of a text item lies on the page, in millimetres.
QRectF caixaDoTrecho(const print::TextItem& t, int inicio, int tamanho) {
    // The text before the match, the match and the whole text are measured in the item's font. The
    // alignment decides where the text starts: right-aligned text starts its total width before
    // the box's right edge, and centred text starts half the leftover width in.
    const double antes = print::textWidthMm(t.font, t.text.left(inicio));
    const double trecho = print::textWidthMm(t.font, t.text.mid(inicio, tamanho));
    const double total = print::textWidthMm(t.font, t.text);
    double x = t.box.left();
    if (t.align == print::Align::Right) x = t.box.right() - total;
    else if (t.align == print::Align::Center) x = t.box.left() + (t.box.width() - total) / 2;
    // One line of the font high, capped at the box's height when the box has one. A zero-height
    // box uses the line height alone.
    const double altura = std::min(t.box.height() > 0 ? t.box.height() : 1e9, print::lineHeightMm(t.font));
    return QRectF(x + antes, t.box.top(), trecho, altura);
}

void mostraErro(QWidget* dono, const std::exception& e) {
    // Errors go through the translation table, and a message marked as not to be shown is dropped
    // silently.
    const errors::Mensagem m = errors::traduz(e);
    if (!m.mostra) return;
    controls::mostraMensagem(dono, QString::fromStdString(m.texto), QString::fromStdString(m.titulo),
                             m.icone == errors::Icone::Aviso ? controls::Icone::Aviso : controls::Icone::Informacao);
}

}  // namespace

// relatorio_ is held by reference, so the report must outlive the window. The pages are laid out
// only here, and each thumbnail is rendered once at kDpiMiniatura and labelled with its page
// number.
TFrmPreview::TFrmPreview(print::Report& relatorio, SaidaTabelas saida, QWidget* parent)
    : QDialog(parent), relatorio_(relatorio), saida_(std::move(saida)) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Visualização - %1").arg(relatorio_.title));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    paginas_ = print::layoutPages(relatorio_);
    monta();
    for (const auto& p : paginas_) {
        auto* it = new QListWidgetItem(QIcon(QPixmap::fromImage(print::pageImage(p, kDpiMiniatura))),
                                       QString::number(p.number), miniaturas);
        it->setTextAlignment(Qt::AlignHCenter);
    }
    // Keeps the range at 1..1 even for a report with no pages.
    spPagina->setRange(1, std::max(1, paginas()));
    lblPagina->setText(QStringLiteral("de %1").arg(paginas()));
    resize(1000, 700);
    // Draws the first page even when atual_ is already 0, because folha_ has no pixmap yet and
    // irPara treats that as a change.
    irPara(0);
}

void TFrmPreview::monta() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    QList<QWidget*> ordemTab;
    raiz->addWidget(montaBarra(ordemTab));
    raiz->addLayout(montaPaginas(), 1);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setContentsMargins(6, 2, 6, 2);
    raiz->addWidget(lblStatus);

    // Tab runs along the bar, then to the thumbnails and the page.
    ordemTab << miniaturas << area_;
    // Links each widget to the next, so Tab runs through the list in the order built above.
    for (qsizetype i = 1; i < ordemTab.size(); ++i) setTabOrder(ordemTab[i - 1], ordemTab[i]);
}

QWidget* TFrmPreview::montaBarra(QList<QWidget*>& ordemTab) {
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("barraPreview"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(6, 4, 6, 4);
    lb->setSpacing(4);

    auto* btnImprimir = botao(barra, QStringLiteral("&Imprimir"), QStyle::SP_DialogSaveButton, QStringLiteral("Imprimir o relatório"));
    btnImprimir->setIcon(controls::TDMImg::glifoImprimir());
    btnImprimir->setObjectName(QStringLiteral("btnImprimirPreview"));
    auto* btnSalvar = botao(barra, QStringLiteral("&Salvar"), QStyle::SP_DialogSaveButton,
                            QStringLiteral("Salvar como PDF, XLSX ou CSV"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    lb->addWidget(btnImprimir);
    lb->addWidget(btnSalvar);
    lb->addSpacing(12);
    montaNavegacao(barra, lb);
    lb->addSpacing(12);
    montaZoom(barra, lb);
    lb->addSpacing(12);
    edLocalizar = new QLineEdit(barra);
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->setPlaceholderText(QStringLiteral("<Texto a localizar>"));
    edLocalizar->setClearButtonEnabled(true);
    edLocalizar->setMinimumWidth(200);
    auto* btnLocalizar = botao(barra, QStringLiteral("&Localizar"), QStyle::SP_FileDialogContentsView,
                               QStringLiteral("Localizar o texto nas páginas (Enter, F3)"));
    auto* btnFechar = botao(barra, QStringLiteral("&Fechar"), QStyle::SP_DialogCloseButton, QStringLiteral("Fechar (Esc)"));
    lb->addWidget(edLocalizar);
    lb->addWidget(btnLocalizar);
    lb->addStretch(1);
    lb->addWidget(btnFechar);

    connect(btnImprimir, &QToolButton::clicked, this, &TFrmPreview::imprime);
    connect(btnSalvar, &QToolButton::clicked, this, &TFrmPreview::salvaComo);
    connect(edLocalizar, &QLineEdit::returnPressed, this, [this] { localiza(edLocalizar->text()); });
    connect(btnLocalizar, &QToolButton::clicked, this, [this] { localiza(edLocalizar->text()); });
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::accept);
    // spPagina and cbZoom already exist here, because montaNavegacao and montaZoom ran above.
    ordemTab = {btnImprimir, btnSalvar, spPagina, cbZoom, edLocalizar, btnLocalizar, btnFechar};
    return barra;
}

void TFrmPreview::montaNavegacao(QWidget* barra, QHBoxLayout* lb) {
    auto* btnPrimeira = botao(barra, {}, QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página (Home)"));
    auto* btnAnterior = botao(barra, {}, QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior (PgUp)"));
    spPagina = new QSpinBox(barra);
    spPagina->setObjectName(QStringLiteral("spPagina"));
    spPagina->setMinimumWidth(60);
    lblPagina = new QLabel(barra);
    auto* btnProxima = botao(barra, {}, QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página (PgDown)"));
    auto* btnUltima = botao(barra, {}, QStyle::SP_MediaSkipForward, QStringLiteral("Última página (End)"));
    lb->addWidget(btnPrimeira);
    lb->addWidget(btnAnterior);
    lb->addWidget(spPagina);
    lb->addWidget(lblPagina);
    lb->addWidget(btnProxima);
    lb->addWidget(btnUltima);
    connect(btnPrimeira, &QToolButton::clicked, this, [this] { irPara(0); });
    connect(btnAnterior, &QToolButton::clicked, this, [this] { irPara(atual_ - 1); });
    connect(btnProxima, &QToolButton::clicked, this, [this] { irPara(atual_ + 1); });
    connect(btnUltima, &QToolButton::clicked, this, [this] { irPara(paginas() - 1); });
    // The spin box counts from 1, while irPara takes a page index from 0.
    connect(spPagina, &QSpinBox::valueChanged, this, [this](int v) { irPara(v - 1); });
}

void TFrmPreview::montaZoom(QWidget* barra, QHBoxLayout* lb) {
    auto* btnMenos = botao(barra, QStringLiteral("−"), QStyle::SP_ArrowDown, QStringLiteral("Diminuir o zoom"));
    btnMenos->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cbZoom = new QComboBox(barra);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    // The data values -1 and -2 mark the two fit modes; every other item carries its percentage.
    cbZoom->addItem(QStringLiteral("Largura da página"), -1);
    cbZoom->addItem(QStringLiteral("Página inteira"), -2);
    for (int z : {50, 75, 100, 125, 150, 200, 300}) cbZoom->addItem(QStringLiteral("%1 %").arg(z), z);
    auto* btnMais = botao(barra, QStringLiteral("+"), QStyle::SP_ArrowUp, QStringLiteral("Aumentar o zoom"));
    btnMais->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lb->addWidget(btnMenos);
    lb->addWidget(cbZoom);
    lb->addWidget(btnMais);
    // Zoom steps multiply by 1.25, so minus then plus returns to the same zoom: 100 % → 80 % → 100
    // %.
    connect(btnMenos, &QToolButton::clicked, this, [this] { defineZoom(zoom_ / 1.25); });
    connect(btnMais, &QToolButton::clicked, this, [this] { defineZoom(zoom_ * 1.25); });
    // activated fires only on the user's choice, so the index changes made by defineZoom and the
    // fit methods do not come back here.
    connect(cbZoom, &QComboBox::activated, this, [this](int i) {
        const int z = cbZoom->itemData(i).toInt();
        if (z == -1) ajustaLargura();
        else if (z == -2) ajustaPagina();
        else defineZoom(z / 100.0);
    });
}

QHBoxLayout* TFrmPreview::montaPaginas() {
    auto* meio = new QHBoxLayout;
    meio->setSpacing(0);
    miniaturas = new QListWidget(this);
    miniaturas->setObjectName(QStringLiteral("miniaturas"));
    miniaturas->setViewMode(QListView::IconMode);
    miniaturas->setFlow(QListView::TopToBottom);
    miniaturas->setWrapping(false);
    miniaturas->setMovement(QListView::Static);
    // A square sized to a 297 mm side at thumbnail resolution, plus 2 px, so both portrait and
    // landscape pages fit. The list is 40 px wider than the icons.
    miniaturas->setIconSize(QSize(int(297 / 25.4 * kDpiMiniatura) + 2, int(297 / 25.4 * kDpiMiniatura) + 2));
    miniaturas->setSpacing(6);
    miniaturas->setFixedWidth(miniaturas->iconSize().width() + 40);
    meio->addWidget(miniaturas);

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("areaPaginas"));
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    folha_ = new QLabel;
    folha_->setObjectName(QStringLiteral("folha"));
    area_->setWidget(folha_);
    // Lets eventFilter turn a double-click or a context menu on the page into a value-origin
    // request.
    folha_->installEventFilter(this);
    meio->addWidget(area_, 1);
    // A click on a thumbnail changes the page. irPara blocks this signal while it sets the row
    // itself.
    connect(miniaturas, &QListWidget::currentRowChanged, this, [this](int r) { irPara(r); });
    return meio;
}

double TFrmPreview::dpi() const { return kDpiTela * zoom_; }

void TFrmPreview::irPara(int pagina) {
    if (paginas_.empty()) return;
    // Clamping makes out-of-range moves harmless: PgDown on the last page stays there, and an
    // empty-report call returned above.
    pagina = std::clamp(pagina, 0, paginas() - 1);
    // Redraws only for a new page or while nothing is drawn yet. The signal blockers stop the spin
    // box and the list from calling irPara again.
    const bool mudou = pagina != atual_ || folha_->pixmap().isNull();
    atual_ = pagina;
    QSignalBlocker b1(spPagina), b2(miniaturas);
    spPagina->setValue(atual_ + 1);
    miniaturas->setCurrentRow(atual_);
    if (mudou) {
        mostraPagina();
        // A newly shown page starts at its top.
        area_->verticalScrollBar()->setValue(0);
    }
}

void TFrmPreview::defineZoom(double z) {
    // Leaves any fit mode, so later resizes keep this zoom.
    modoAjuste_ = 0;
    // Limits the zoom to the range 10 % to 800 %.
    zoom_ = std::clamp(z, 0.1, 8.0);
    QSignalBlocker b(cbZoom);
    cbZoom->setEditText(QString());
    const int i = cbZoom->findData(int(std::lround(zoom_ * 100)));
    // The combo moves only when the rounded percentage has an item. 80 % has none (100 / 1.25), so
    // the combo keeps its previous item then.
    if (i >= 0) cbZoom->setCurrentIndex(i);
    mostraPagina();
}

void TFrmPreview::ajustaLargura() {
    if (paginas_.empty()) return;
    const double larguraMm = paginas_[size_t(atual_)].paperMm.width();
    // The width beside a vertical scroll bar, shown or not: a page at that width is taller than the
    // view, so the bar appears and the fit must not change when it does.
    const int barra = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
    // The floor of 100 px keeps the zoom positive before the area has its real size. The 24 px is
    // margin around the page.
    const int util = std::max(100, area_->width() - 2 * area_->frameWidth() - barra - 24);
    // Example: 210 mm wide paper is 210 / 25.4 * 96 ≈ 794 px at 100 %, so a useful width of 1000
    // px gives a zoom of about 1.26.
    zoom_ = util / (larguraMm / 25.4 * kDpiTela);
    modoAjuste_ = 1;
    QSignalBlocker b(cbZoom);
    cbZoom->setCurrentIndex(0);
    mostraPagina();
}

void TFrmPreview::ajustaPagina() {
    if (paginas_.empty()) return;
    const QSizeF mm = paginas_[size_t(atual_)].paperMm;
    const QSize vp = area_->viewport()->size() - QSize(24, 24);
    // The smaller of the width and height ratios, so the whole page fits inside the viewport minus
    // a 24 px margin.
    zoom_ = std::min(std::max(100, vp.width()) / (mm.width() / 25.4 * kDpiTela),
                     std::max(100, vp.height()) / (mm.height() / 25.4 * kDpiTela));
    modoAjuste_ = 2;
    QSignalBlocker b(cbZoom);
    cbZoom->setCurrentIndex(1);
    mostraPagina();
}

QImage TFrmPreview::imagemPagina(int pagina) const {
    const print::Page& p = paginas_.at(size_t(pagina));
    QImage img = print::pageImage(p, dpi());
    // Without a search text the page is returned as rendered.
    if (textoBusca_.isEmpty()) return img;
    QPainter g(&img);
    const double escala = dpi() / 25.4;
    for (size_t i = 0; i < p.items.size(); ++i) {
        const auto* t = std::get_if<print::TextItem>(&p.items[i]);
        if (!t) continue;
        // The current match is identified by page and item index, so every hit inside that item is
        // drawn in orange.
        const bool atual = ocorrenciaAtual_ >= 0 && ocorrencias_[size_t(ocorrenciaAtual_)].pagina == pagina &&
                           ocorrencias_[size_t(ocorrenciaAtual_)].item == int(i);
        const QString dobrado = dobraTexto(t->text);
        const QString busca = dobraTexto(textoBusca_);
        // Searching again from pos + 1 also highlights overlapping hits. The match length is the
        // search text's size, which equals its folded size because folding keeps one character per
        // character.
        for (int pos = dobrado.indexOf(busca); pos >= 0; pos = dobrado.indexOf(busca, pos + 1)) {
            const QRectF mm = caixaDoTrecho(*t, pos, int(textoBusca_.size()));
            const QRectF px(mm.left() * escala, mm.top() * escala, mm.width() * escala, mm.height() * escala);
            // Multiply blending tints the area while leaving the text beneath readable.
            g.setCompositionMode(QPainter::CompositionMode_Multiply);
            g.fillRect(px, atual ? QColor(255, 150, 50) : QColor(255, 240, 100));
            if (atual) {
                g.setCompositionMode(QPainter::CompositionMode_SourceOver);
                g.setPen(QPen(QColor(200, 80, 0), 1));
                g.drawRect(px.adjusted(-1, -1, 1, 1));
            }
        }
    }
    return img;
}

void TFrmPreview::mostraPagina() {
    if (paginas_.empty()) return;
    folha_->setPixmap(QPixmap::fromImage(imagemPagina(atual_)));
    folha_->adjustSize();
    // The status line is rewritten on every redraw, which replaces any search message shown
    // before.
    lblStatus->setText(QStringLiteral("Página %1 de %2    Zoom %3 %")
                           .arg(atual_ + 1)
                           .arg(paginas())
                           .arg(std::lround(zoom_ * 100)));
}

bool TFrmPreview::localiza(const QString& texto) {
    // A new text rebuilds the list, with one entry for each text item containing it, not one per
    // hit. Calling again with the same text only advances to the next match.
    if (texto != textoBusca_) {
        textoBusca_ = texto;
        ocorrencias_.clear();
        ocorrenciaAtual_ = -1;
        const QString busca = dobraTexto(texto);
        if (!texto.isEmpty())
            for (size_t p = 0; p < paginas_.size(); ++p)
                for (size_t i = 0; i < paginas_[p].items.size(); ++i)
                    if (const auto* t = std::get_if<print::TextItem>(&paginas_[p].items[i]);
                        t && dobraTexto(t->text).contains(busca))
                        ocorrencias_.push_back({int(p), int(i)});
    }
    if (ocorrencias_.empty()) {
        mostraPagina();
        // For an empty text, the redraw clears the highlights and the status keeps the page and
        // zoom line.
        if (!texto.isEmpty()) lblStatus->setText(QStringLiteral("Texto não encontrado: \"%1\"").arg(texto));
        return false;
    }
    // The next match: after the current one, or the first on or after the page shown.
    if (ocorrenciaAtual_ >= 0 && ocorrencias_[size_t(ocorrenciaAtual_)].pagina == atual_) {
        ocorrenciaAtual_ = (ocorrenciaAtual_ + 1) % int(ocorrencias_.size());
    } else {
        // Stays at 0 when every match lies on an earlier page, so the search wraps to the start.
        ocorrenciaAtual_ = 0;
        for (size_t k = 0; k < ocorrencias_.size(); ++k)
            if (ocorrencias_[k].pagina >= atual_) {
                ocorrenciaAtual_ = int(k);
                break;
            }
    }
    const Ocorrencia& o = ocorrencias_[size_t(ocorrenciaAtual_)];
    // Forces irPara to redraw even on the same page, so the new current match is painted orange.
    atual_ = -1;
    irPara(o.pagina);
    const auto& t = std::get<print::TextItem>(paginas_[size_t(o.pagina)].items[size_t(o.item)]);
    const double escala = dpi() / 25.4;
    // Scrolls to the item's centre, converted from millimetres to pixels at the current zoom, with
    // an 80 px margin.
    area_->ensureVisible(int(t.box.center().x() * escala), int(t.box.center().y() * escala), 80, 80);
    lblStatus->setText(QStringLiteral("Ocorrência %1 de %2 - página %3")
                           .arg(ocorrenciaAtual_ + 1)
                           .arg(ocorrencias_.size())
                           .arg(o.pagina + 1));
    return true;
}

// Report.pdf in the folder chosen by caminhoParaSalvar.
QString TFrmPreview::arquivoPadrao() { return controls::caminhoParaSalvar(QStringLiteral("Report.pdf")); }

bool TFrmPreview::salvaPdf(const QString& caminho) {
    try {
        // Built in memory, then put in place by the one file writer (never half a file).
        const std::string destino = caminho.toStdString();
        // The destination is checked before the PDF is rendered.
        data::verificaDestino(destino);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        // The PDF is written into the in-memory buffer; gravaArquivo then receives its bytes as
        // one block.
        print::writePdf(relatorio_, static_cast<QIODevice&>(pdf));
        data::gravaArquivo(destino, std::string_view(pdf.data().constData(), size_t(pdf.data().size())));
        return true;
    } catch (const std::exception& e) {
        mostraErro(this, e);
        return false;
    }
}

bool TFrmPreview::salvaXlsx(const QString& caminho) {
    try {
        // Without an XLSX callback, the thrown text reaches the user through mostraErro, and the
        // method returns false.
        if (!saida_.xlsx) throw std::runtime_error("Este relatório não pode ser gravado como planilha.");
        saida_.xlsx(caminho);
        return true;
    } catch (const std::exception& e) {
        mostraErro(this, e);
        return false;
    }
}

bool TFrmPreview::salvaCsv(const QString& caminho) {
    try {
        // Without a CSV callback, the thrown text reaches the user through mostraErro, and the
        // method returns false.
        if (!saida_.csv) throw std::runtime_error("Este relatório não pode ser gravado como CSV.");
        saida_.csv(caminho);
        return true;
    } catch (const std::exception& e) {
        mostraErro(this, e);
        return false;
    }
}

bool TFrmPreview::salva(const QString& caminho) {
    // The extension picks the format, ignoring case. Any other extension, or none, saves as PDF.
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == QLatin1String("xlsx")) return salvaXlsx(caminho);
    if (ext == QLatin1String("csv")) return salvaCsv(caminho);
    return salvaPdf(caminho);
}

void TFrmPreview::salvaComo() {
    QStringList filtros{QStringLiteral("Documento PDF (*.pdf)")};
    // Spreadsheet and CSV filters are offered only when their callbacks exist.
    if (saida_.xlsx) filtros << QStringLiteral("Planilha XLSX (*.xlsx)");
    if (saida_.csv) filtros << QStringLiteral("Texto CSV (*.csv)");
    QString filtro = filtros.first();
    QString caminho = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar relatório"), arquivoPadrao(),
                                                   filtros.join(QStringLiteral(";;")), &filtro);
    if (caminho.isEmpty()) return;
    // The folder is remembered as soon as a path is chosen, even if the save then fails.
    controls::lembraPastaDe(caminho);
    // A name without an extension gets the one of the chosen filter; for example, "contas" with
    // the CSV filter becomes "contas.csv".
    if (QFileInfo(caminho).suffix().isEmpty()) {
        if (filtro.contains(QLatin1String("xlsx"))) caminho += QStringLiteral(".xlsx");
        else if (filtro.contains(QLatin1String("csv"))) caminho += QStringLiteral(".csv");
        else caminho += QStringLiteral(".pdf");
    }
    if (salva(caminho)) lblStatus->setText(QStringLiteral("Gravado em %1").arg(QDir::toNativeSeparators(caminho)));
}

void TFrmPreview::imprime() {
    // With no printer installed, a translated warning is shown and the print dialog is never
    // opened.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const errors::Mensagem m =
            errors::traduz(errors::TipoErro::Dataset, "There is no default printer currently selected");
        controls::mostraMensagem(this, QString::fromStdString(m.texto), QString::fromStdString(m.titulo),
                                 controls::Icone::Aviso);
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(relatorio_.title);
    // Paper wider than tall prints in landscape.
    impressora.setPageOrientation(relatorio_.page.paperMm.width() > relatorio_.page.paperMm.height()
                                      ? QPageLayout::Landscape
                                      : QPageLayout::Portrait);
    QPrintDialog dialogo(&impressora, this);
    // The dialog's page range is limited to the report's pages, with at least 1.
    dialogo.setMinMax(1, std::max(1, paginas()));
    if (dialogo.exec() != QDialog::Accepted) return;
    try {
        print::printReport(relatorio_, impressora);
    } catch (const std::exception& e) {
        mostraErro(this, e);
    }
}

void TFrmPreview::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A fit mode is reapplied once the window has its real size.
    reajusta();
}

void TFrmPreview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The window is shown first and maximised afterwards (and the user may resize it): a fitted
    // zoom follows the size the window ends up with.
    if (isVisible()) reajusta();
}

// modoAjuste_ is 0 for a fixed zoom, 1 for page width and 2 for the whole page.
void TFrmPreview::reajusta() {
    if (modoAjuste_ == 1) ajustaLargura();
    else if (modoAjuste_ == 2) ajustaPagina();
}

void TFrmPreview::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_PageDown: irPara(atual_ + 1); return;
        case Qt::Key_PageUp: irPara(atual_ - 1); return;
        case Qt::Key_Home:
            // Home and End act only with Ctrl. Without it they fall through to the focused widget,
            // such as the search field's cursor.
            if (e->modifiers() & Qt::ControlModifier) { irPara(0); return; }
            break;
        case Qt::Key_End:
            if (e->modifiers() & Qt::ControlModifier) { irPara(paginas() - 1); return; }
            break;
        case Qt::Key_F3: localiza(edLocalizar->text()); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The search field handles Enter itself through returnPressed, before the key reaches
            // this handler.
            return;  // Enter belongs to the search field, never to a button of the window
        default: break;
    }
    // The Find shortcut puts the focus on the search field with its text selected.
    if (e->matches(QKeySequence::Find)) {
        edLocalizar->setFocus();
        edLocalizar->selectAll();
        return;
    }
    if (e->matches(QKeySequence::ZoomIn)) { defineZoom(zoom_ * 1.25); return; }
    if (e->matches(QKeySequence::ZoomOut)) { defineZoom(zoom_ / 1.25); return; }
    QDialog::keyPressEvent(e);
}

bool TFrmPreview::pedeOrigem(QPoint naFolha) {
    // False when there is no origin callback or no page.
    if (!saida_.origem || paginas_.empty()) return false;
    const double escala = dpi() / 25.4;
    // The label's pixel position is converted to millimetres on the current page at the current
    // zoom.
    return saida_.origem(this, atual_, QPointF(naFolha.x() / escala, naFolha.y() / escala));
}

bool TFrmPreview::eventFilter(QObject* alvo, QEvent* e) {
    // Active only when an origin callback exists. Double-clicks with any button are consumed, but
    // only the left button asks for the origin.
    if (alvo == folha_ && saida_.origem) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) pedeOrigem(m->position().toPoint());
            return true;
        } else if (e->type() == QEvent::ContextMenu) {
            const QPoint ponto = static_cast<QContextMenuEvent*>(e)->pos();
            QMenu menu(this);
            QAction* origem = menu.addAction(QStringLiteral("Origem do valor"));
            // The message appears only when "Origem do valor" was chosen and no value lies at that
            // point.
            if (menu.exec(static_cast<QContextMenuEvent*>(e)->globalPos()) == origem && !pedeOrigem(ponto))
                controls::mostraMensagem(this, QStringLiteral("Não há um valor do quadro neste ponto da página."));
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void mostraPreview(print::Report& relatorio, SaidaTabelas saida, QWidget* parent) {
    // The window is fully built before the interceptor check, so the constructor runs in both
    // cases. An intercepted window is destroyed when this function returns.
    TFrmPreview janela(relatorio, std::move(saida), parent);
    if (interceptador()) {
        interceptador()(janela);
        return;
    }
    // Without an interceptor, the window opens maximised and modal; resizeEvent refits the zoom to
    // the maximised size.
    janela.setWindowState(Qt::WindowMaximized);
    janela.exec();
}

// Returns the previous interceptor so the caller can restore it. Setting an empty one brings back
// the normal display.
InterceptadorPreview defineInterceptadorPreview(InterceptadorPreview f) { return std::exchange(interceptador(), std::move(f)); }

}  // namespace janelas
