// The account consultation window.
#include "janelas/UConsultaContas.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "consult/consulta_exporta.h"
#include "consult/consulta_sql.h"
#include "controls/EDateEd.h"
#include "controls/UAguardeVista.h"
#include "controls/pasta_arquivos.h"
#include "controls/mensagem.h"
#include "data/base_dados.h"
#include "db/connection.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace consult;

namespace {
constexpr int kColNome = 8;  // NOME, the category's name
}  // namespace

// ---- grid model ----

void ModeloConsulta::define(Resultado r) {
    // The reset makes attached views drop every old row before the result is replaced.
    beginResetModel();
    r_ = std::move(r);
    endResetModel();
}

// A flat table: any valid parent has no children, so views ask only for top-level rows.
int ModeloConsulta::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(r_.linhas.size()); }

int ModeloConsulta::columnCount(const QModelIndex& p) const {
    // The columns come from colunasConsulta and not from the result, so the header shows even
    // before the first search.
    return p.isValid() ? 0 : int(colunasConsulta().size());
}

QString ModeloConsulta::texto(int linha, int coluna) const {
    // Callers pass indexes inside the result; data checks the row before calling.
    const db::Value& v = r_.linhas[size_t(linha)][size_t(coluna)];
    if (v.isNull()) return {};
    // The amount column holds cents and is shown as currency; a null cell in any column is blank.
    if (coluna == kColEmpenhado) return QString::fromStdString(centavosMoeda(centavos(v)));
    return QString::fromStdString(v.asString());  // dates read DD/MM/AAAA
}

QVariant ModeloConsulta::data(const QModelIndex& i, int role) const {
    // Invalid indexes and rows beyond the result answer nothing for every role.
    if (!i.isValid() || size_t(i.row()) >= r_.linhas.size()) return {};
    // Amounts align right and everything else left, matching the header alignment of the amount
    // column.
    if (role == Qt::TextAlignmentRole)
        return i.column() == kColEmpenhado ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                           : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // A text cut by its column is read whole in the tooltip; amounts are never cut.
    if (role == Qt::ToolTipRole && i.column() != kColEmpenhado) return texto(i.row(), i.column());
    if (role != Qt::DisplayRole) return {};
    return texto(i.row(), i.column());
}

QVariant ModeloConsulta::headerData(int secao, Qt::Orientation o, int role) const {
    // Only the amount header is right-aligned; other sections, roles and orientations fall back to
    // the base class.
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && secao == kColEmpenhado)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (o != Qt::Horizontal || role != Qt::DisplayRole || secao < 0 || size_t(secao) >= colunasConsulta().size())
        return QAbstractTableModel::headerData(secao, o, role);
    return QString::fromStdString(colunasConsulta()[size_t(secao)]);
}

int ModeloConsulta::larguraColuna(int coluna, const QFontMetrics& fm) const {
    // Measures only the longest texts: the widest of them is the column's widest value.
    qsizetype maior = 0;
    std::vector<QString> candidatos;
    for (int r = 0; r < rowCount(); ++r) {
        QString t = texto(r, coluna);
        if (t.size() < maior - 1) continue;
        if (t.size() > maior) {
            maior = t.size();
            std::erase_if(candidatos, [&](const QString& c) { return c.size() < maior - 1; });
        }
        candidatos.push_back(std::move(t));
    }
    int largura = 0;
    for (const QString& c : candidatos) largura = std::max(largura, fm.horizontalAdvance(c));
    return largura;
}

// ---- window ----

namespace {

// The object name is what controle looks up to focus the control named by a failed check.
QLineEdit* texto(QWidget* pai, const char* nome, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFixedWidth(largura);
    return e;
}

controls::TEvDateEdit* dataEd(QWidget* pai, const char* nome) {
    auto* e = new controls::TEvDateEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setShowButton(true);
    e->setFixedWidth(100);
    return e;
}

// An invalid QDate from the editor gives no date in the filters.
std::optional<db::Date> dataDe(const controls::TEvDateEdit* e) {
    const QDate d = e->data();
    if (!d.isValid()) return std::nullopt;
    return db::Date{d.year(), d.month(), d.day()};
}

}  // namespace

TFrmConsultaContas::TFrmConsultaContas(db::Connection& conexao, QWidget* parent)
    : QDialog(parent), conexao_(conexao) {
    // "Cancelar" stops the statement on the connection (a second press drops an unanswering server).
    cancelamento = [this] { conexao_.cancelRunning(); };
    setObjectName(QStringLiteral("FrmConsultaContas"));
    setWindowTitle(QStringLiteral("Consulta Contas do Plano de Contas"));
    resize(980, 560);

    // The grid and footer must exist before ligaSinais, which connects their buttons and chains
    // the tab order through them.
    QWidget* painel = montaFiltros();
    montaGrade();
    QWidget* rodape = montaRodape();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->showMessage(QStringLiteral(" Registros Encontrados"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(painel);
    v->addWidget(DBGrid1, 1);
    v->addWidget(rodape);
    v->addWidget(StatusBar1);

    ligaSinais();
    edConta->setFocus();
}

QWidget* TFrmConsultaContas::montaFiltros() {
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto* g = new QGridLayout(painel);
    // Each label sits in row 0 above its field in row 1.
    auto rotulo = [&](const QString& t, int linha, int col) {
        auto* l = new QLabel(t, painel);
        g->addWidget(l, linha, col);
        return l;
    };

    edConta = texto(painel, "edConta", 160);
    edCatec = texto(painel, "edCatec", 120);
    evDtINI = dataEd(painel, "evDtINI");
    EvDtFIM = dataEd(painel, "EvDtFIM");
    edFuncao = texto(painel, "edFuncao", 40);
    edSub1 = texto(painel, "edSub1", 50);
    edSub2 = texto(painel, "edSub2", 50);
    edFon = texto(painel, "edFon", 50);
    edVinGrupo = texto(painel, "edVinGrupo", 50);
    edVinGodigo = texto(painel, "edVinGodigo", 50);
    BitBtn1 = new QPushButton(QStringLiteral("Pesquisa"), painel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(true);  // Enter on the focused button searches

    rotulo(QStringLiteral("Conta (Balco)"), 0, 0)->setBuddy(edConta);
    g->addWidget(edConta, 1, 0);
    rotulo(QStringLiteral("Categoria (Catec)"), 0, 1)->setBuddy(edCatec);
    g->addWidget(edCatec, 1, 1);
    rotulo(QStringLiteral("Data"), 0, 2)->setBuddy(evDtINI);
    auto* datas = new QHBoxLayout;
    datas->addWidget(evDtINI);
    datas->addWidget(new QLabel(QStringLiteral("até"), painel));
    datas->addWidget(EvDtFIM);
    g->addLayout(datas, 1, 2);
    rotulo(QStringLiteral("Função"), 0, 3)->setBuddy(edFuncao);
    g->addWidget(edFuncao, 1, 3);
    rotulo(QStringLiteral("SubFunção"), 0, 4)->setBuddy(edSub1);
    auto* subs = new QHBoxLayout;
    subs->addWidget(edSub1);
    subs->addWidget(new QLabel(QStringLiteral("até"), painel));
    subs->addWidget(edSub2);
    g->addLayout(subs, 1, 4);
    rotulo(QStringLiteral("FonGrupo"), 0, 5)->setBuddy(edFon);
    g->addWidget(edFon, 1, 5);
    rotulo(QStringLiteral("VinGrupo"), 0, 6)->setBuddy(edVinGrupo);
    g->addWidget(edVinGrupo, 1, 6);
    rotulo(QStringLiteral("VinCódigo"), 0, 7)->setBuddy(edVinGodigo);
    g->addWidget(edVinGodigo, 1, 7);
    g->addWidget(BitBtn1, 1, 8);
    // The empty tenth column takes all spare width, keeping the filters packed to the left.
    g->setColumnStretch(9, 1);
    return painel;
}

void TFrmConsultaContas::montaGrade() {
    cdsConsulta = new ModeloConsulta(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(cdsConsulta);
    // The grid is read-only, with whole-row single selection; texts that don't fit end in an
    // ellipsis and are read in full in the tooltip from data.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->setTextElideMode(Qt::ElideRight);
    DBGrid1->setWordWrap(false);
    // The name takes whatever width the other columns leave; they are sized to their values.
    DBGrid1->horizontalHeader()->setSectionResizeMode(kColNome, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setMinimumSectionSize(24);
    // Run once on the empty model, so the columns start at their header widths.
    ajustaColunas();
}

QWidget* TFrmConsultaContas::montaRodape() {
    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("Panel2"));
    auto* r = new QHBoxLayout(rodape);
    btnCsv = new QPushButton(QStringLiteral("Exportar CSV..."), rodape);
    btnCsv->setObjectName(QStringLiteral("btnCsv"));
    // Neither export button becomes the default button when focused, so Enter is not routed to an
    // export.
    btnCsv->setAutoDefault(false);
    btnXlsx = new QPushButton(QStringLiteral("Exportar XLSX..."), rodape);
    btnXlsx->setObjectName(QStringLiteral("btnXlsx"));
    btnXlsx->setAutoDefault(false);
    lblTotal = new QLabel(rodape);
    lblTotal->setObjectName(QStringLiteral("TOTAL"));
    QFont negrito(lblTotal->font());
    negrito.setBold(true);
    negrito.setPointSize(10);
    lblTotal->setFont(negrito);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->addWidget(btnCsv);
    r->addWidget(btnXlsx);
    r->addStretch(1);
    r->addWidget(lblTotal);
    return rodape;
}

void TFrmConsultaContas::ligaSinais() {
    QWidget* anterior = nullptr;
    // Each filter gets the event filter for arrow and Enter navigation, and the tab order runs
    // through filtrosEmOrdem, then the search button, the grid and the two export buttons.
    for (QWidget* w : filtrosEmOrdem()) {
        w->installEventFilter(this);
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
    }
    setTabOrder(anterior, BitBtn1);
    setTabOrder(BitBtn1, DBGrid1);
    setTabOrder(DBGrid1, btnCsv);
    setTabOrder(btnCsv, btnXlsx);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btnCsv, &QPushButton::clicked, this, [this] { escolheArquivo(false); });
    connect(btnXlsx, &QPushButton::clicked, this, [this] { escolheArquivo(true); });
}

void TFrmConsultaContas::executa(QWidget* parent) {
    // The window is modal and lives on the stack, so it is destroyed when exec returns; it runs
    // its statements on the current connection module's connection.
    TFrmConsultaContas janela(data::Tdm::current().Conexao, parent);
    janela.exec();
}

void TFrmConsultaContas::ajustaColunas() {
    QHeaderView* h = DBGrid1->horizontalHeader();
    const QFontMetrics fmCelula(DBGrid1->font());
    // Room for the cell's margins and the grid line, as the view draws them.
    const int margem = 2 * (DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGrid1) + 1) + 8;
    for (int c = 0; c < cdsConsulta->columnCount(); ++c) {
        // The name column is skipped, because its Stretch mode takes the remaining width.
        if (c == kColNome) continue;
        const int titulo = QFontMetrics(h->font()).horizontalAdvance(cdsConsulta->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                           2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 8;
        const int valores = cdsConsulta->larguraColuna(c, fmCelula) + margem;
        // Each column gets the wider of its title and its widest value; the amount column is
        // fixed, the others can be dragged.
        h->setSectionResizeMode(c, c == kColEmpenhado ? QHeaderView::Fixed : QHeaderView::Interactive);
        h->resizeSection(c, std::max(titulo, valores));
    }
}

QList<QWidget*> TFrmConsultaContas::filtrosEmOrdem() const {
    // Listed in screen order; ligaSinais uses it for the tab order and to install the event
    // filter.
    return {edConta, edCatec, evDtINI, EvDtFIM, edFuncao, edSub1, edSub2, edFon, edVinGrupo, edVinGodigo};
}

QWidget* TFrmConsultaContas::controle(const std::string& nome) const {
    // Searches the window's children by object name; an unknown name gives null, and BitBtn1Click
    // then focuses nothing.
    return findChild<QWidget*>(QString::fromStdString(nome));
}

bool TFrmConsultaContas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Enter and Down move to the next control in tab order, Up to the previous one, and the
        // key is consumed.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;  // Enter never reaches the control (nor the dialog's default button)
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && o == edSub1) {
        // Leaving the first subfunction copies its text into an empty second one, so an empty
        // upper bound takes the lower one.
        edSub1Exit();
    }
    // Other events are not consumed and reach the control.
    return QDialog::eventFilter(o, e);
}

void TFrmConsultaContas::edSub1Exit() {
    if (edSub2->text().isEmpty()) edSub2->setText(edSub1->text());
}

Filtros TFrmConsultaContas::filtros() const {
    // Texts are copied as typed; checking is left to montaConsulta, which names the control to
    // focus on failure.
    Filtros f;
    f.conta = edConta->text().toStdString();
    f.catec = edCatec->text().toStdString();
    f.dtIni = dataDe(evDtINI);
    f.dtFim = dataDe(EvDtFIM);
    f.funcao = edFuncao->text().toStdString();
    f.sub1 = edSub1->text().toStdString();
    f.sub2 = edSub2->text().toStdString();
    f.fon = edFon->text().toStdString();
    f.vinGrupo = edVinGrupo->text().toStdString();
    f.vinCodigo = edVinGodigo->text().toStdString();
    return f;
}

void TFrmConsultaContas::BitBtn1Click() {
    const Montagem m = montaConsulta(filtros());
    // A failed check shows montaConsulta's message and focuses the control it names, without
    // touching the grid.
    if (!m.consulta) {
        controls::mostraMensagem(this, QString::fromStdString(m.mensagem));
        if (QWidget* w = controle(m.componente)) w->setFocus();
        return;
    }
    // The old rows and total are cleared before the statement runs, so a cancelled search leaves
    // both empty.
    cdsConsulta->fecha();
    lblTotal->clear();
    // The statement runs off the user-interface thread, under the wait window.
    Resultado r;
    // executaComAguarde returns false when the user cancels, and cancelamento stops the running
    // statement.
    const bool feito = controls::executaComAguarde([&] { r = executaConsulta(conexao_, *m.consulta); }, {}, cancelamento);
    // Focus returns to this window after the wait window closes.
    activateWindow();
    if (!feito) {
        StatusBar1->clearMessage();  // cancelled: the grid stays empty
        return;
    }
    // The row count and the total are read before r is moved into the model.
    const size_t n = r.linhas.size();
    const std::optional<int64_t> total = r.totalCentavos;
    cdsConsulta->define(std::move(r));
    // A result without a total leaves the label blank.
    lblTotal->setText(total ? QString::fromStdString(centavosMoeda(*total)) : QString());
    ajustaColunas();
    StatusBar1->showMessage(QString::fromStdString(textoRegistros(n)));
    DBGrid1->setFocus();
    // The first row is selected only when there is one.
    if (n) DBGrid1->selectRow(0);
}

bool TFrmConsultaContas::exportaCsv(const QString& path) {
    try {
        // Exports what the grid holds; a write error is shown and reported as false.
        gravaTexto(path.toStdString(), cdsConsulta->resultado(), FormatoTexto::Csv);
        return true;
    } catch (const std::exception& e) {
        controls::mostraMensagem(this, QString::fromStdString(e.what()));
        return false;
    }
}

bool TFrmConsultaContas::exportaXlsx(const QString& path) {
    try {
        gravaXlsx(path.toStdString(), cdsConsulta->resultado());
        return true;
    } catch (const std::exception& e) {
        controls::mostraMensagem(this, QString::fromStdString(e.what()));
        return false;
    }
}

// An empty path means the dialog was cancelled; otherwise the path goes to controls::lembraPastaDe
// before the file is written in the chosen format.
void TFrmConsultaContas::escolheArquivo(bool xlsx) {
    const QString filtro = xlsx ? QStringLiteral("Planilha (*.xlsx)") : QStringLiteral("Texto separado (*.csv)");
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar consulta"),
        controls::caminhoParaSalvar(xlsx ? QStringLiteral("consulta.xlsx") : QStringLiteral("consulta.csv")), filtro);
    if (path.isEmpty()) return;
    controls::lembraPastaDe(path);
    if (xlsx) exportaXlsx(path);
    else exportaCsv(path);
}

}  // namespace janelas
