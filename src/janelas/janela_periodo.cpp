/*
 * The common period window: a title band, a Trimestre/Quadrimestre pair with its reference-period
 * list, start and end date fields, an R$1/R$1000 pair and a bar with Imprimir and Sair. A subclass
 * constructor must call monta, which creates the widgets before ligaSinais connects them. FormShow
 * runs on each show made by the program and reads the exercise year. Choosing a period then fills
 * both dates from that year, and Imprimir calls the virtual BtnImprimirClick.
 */
#include "janelas/janela_periodo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "controls/EDateEd.h"
#include "controls/UImg.h"
#include "controls/datas.h"
#include "controls/mensagem.h"
#include "controls/par_opcoes.h"
#include "data/base_dados.h"
#include "data/funcoes.h"
#include "data/ini.h"
#include "db/error.h"

namespace janelas {

namespace {

// A white, bold label on a teal band, used as the header of a group.
QLabel* faixa(const QString& texto, QWidget* pai, const char* nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgb(0,127,127); padding: 2px 6px; }"));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Accepts a trimmed integer from 1 to 9999. Text such as "abc", or the values 0 and 10000, throws
// ConversionError.
int anoDoTexto(const QString& ano) {
    bool ok = false;
    const int v = ano.trimmed().toInt(&ok);
    if (!ok || v < 1 || v > 9999)
        throw db::ConversionError("'" + ano.toStdString() + "' is not a valid integer value");
    return v;
}

}  // namespace

// Each item begins with its period number, which datasDoPeriodo reads from the first character.
QStringList itensTrimestre() {
    return {QStringLiteral("1 - Janeiro - Fevereiro - Março"), QStringLiteral("2 - Abril - Maio - Junho"),
            QStringLiteral("3 - Julho -  Agosto - Setembro"), QStringLiteral("4 - Outubro - Novembro - Dezembro")};
}

QStringList itensQuadrimestre() {
    return {QStringLiteral("1 - Janeiro - Fevereiro - Março - Abril"),
            QStringLiteral("2 - Maio - Junho - Julho -  Agosto"),
            QStringLiteral("3 - Setembro - Outubro - Novembro - Dezembro")};
}

// The first character chooses the row: 1–4 for quarters and 1–3 for four-month periods. An empty
// item or a number outside that range returns false and leaves the dates alone. Item "2 - Maio…"
// with quadrimestre gives months 5 to 8, so ini is 01/05 and fim is 31/08 of the year. The method
// throws when the year or the built dates are invalid.
bool datasDoPeriodo(bool quadrimestre, const QString& item, const QString& ano, QDate& ini, QDate& fim) {
    static const int kTri[][2] = {{1, 3}, {4, 6}, {7, 9}, {10, 12}};
    static const int kQua[][2] = {{1, 4}, {5, 8}, {9, 12}};
    if (item.isEmpty()) return false;
    const int n = item.at(0).digitValue();
    const int linhas = quadrimestre ? 3 : 4;
    if (n < 1 || n > linhas) return false;
    const int* linha = quadrimestre ? kQua[n - 1] : kTri[n - 1];
    const int a = anoDoTexto(ano);
    const int ultimo = data::UltimoDiaMes(uint16_t(linha[1]), uint16_t(a));
    // Built as texts and read with the day/month/year format, as the fields show them.
    const QString txtIni = QStringLiteral("01/%1/%2").arg(linha[0], 2, 10, QLatin1Char('0')).arg(ano.trimmed());
    const QString txtFim = QStringLiteral("%1/%2/%3").arg(ultimo, 2, 10, QLatin1Char('0')).arg(linha[1], 2, 10, QLatin1Char('0')).arg(ano.trimmed());
    ini = QDate::fromString(txtIni, QStringLiteral("dd/MM/yyyy"));
    fim = QDate::fromString(txtFim, QStringLiteral("dd/MM/yyyy"));
    if (!ini.isValid() || !fim.isValid())
        throw db::ConversionError("'" + txtIni.toStdString() + "' is not a valid date");
    return true;
}

db::Date paraDate(const QDate& d) { return db::Date{d.year(), d.month(), d.day()}; }

// quebrasDeLinha turns the title's line breaks into real ones. The font is a fixed bold Tahoma 11,
// whatever the window font is.
QLabel* criaTitulo(const QString& titulo, QWidget* pai) {
    auto* l = new QLabel(controls::quebrasDeLinha(titulo), pai);
    l->setObjectName(QStringLiteral("PnTitulo"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(false);
    l->setMinimumHeight(46);
    l->setStyleSheet(QStringLiteral(
        "QLabel { color: rgb(200,255,200); padding: 4px 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(64,128,128), stop:1 rgb(83,166,167)); }"));
    QFont ft(QStringLiteral("Tahoma"), 11);
    ft.setBold(true);
    l->setFont(ft);
    return l;
}

// Tahoma 8 is the window font and its children inherit it; the date fields set their own Arial 10.
TFrmPeriodo::TFrmPeriodo(QWidget* parent) : QDialog(parent) { setFont(QFont(QStringLiteral("Tahoma"), 8)); }

TFrmPeriodo::~TFrmPeriodo() = default;

// The order of the calls is the layout order. ligaSinais runs last because it connects and
// tab-orders widgets that the steps above create. The button bar is returned so a subclass can add
// to it.
QHBoxLayout* TFrmPeriodo::monta(const QString& titulo, const QString& textoImprimir) {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(6);
    PnTitulo = criaTitulo(titulo, this);
    raiz->addWidget(PnTitulo);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 0, 10, 0);
    corpo->setSpacing(6);
    QFont negrito = font();
    negrito.setBold(true);
    montaTipoPeriodo(corpo, negrito);
    montaDatas(corpo);
    montaUnidade(corpo, negrito);
    raiz->addLayout(corpo);
    raiz->addStretch(1);
    QHBoxLayout* barra = montaBarra(raiz, textoImprimir);
    ligaSinais();
    return barra;
}

void TFrmPeriodo::montaTipoPeriodo(QVBoxLayout* corpo, const QFont& negrito) {
    const auto periodo = controls::criaParDeOpcoes(this, QStringLiteral("RadioPeriodo"), QStringLiteral("Trimestre"),
                                                   QStringLiteral("rbTrimestre"), QStringLiteral("Quadrimestre"),
                                                   QStringLiteral("rbQuadrimestre"), negrito);
    rbTrimestre = periodo.primeira;
    rbQuadrimestre = periodo.segunda;
    corpo->addWidget(periodo.caixa);

    auto* caixaRef = new QVBoxLayout;
    caixaRef->setSpacing(0);
    PanelPeriodo = faixa(QStringLiteral("Trimestre de Referência"), this, "PanelPeriodo");
    cbMesRef = new QComboBox(this);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->setEditable(false);
    cbMesRef->addItems(itensTrimestre());
    // No period is selected at first, so the dates stay empty until the user picks one.
    cbMesRef->setCurrentIndex(-1);
    caixaRef->addWidget(PanelPeriodo);
    caixaRef->addWidget(cbMesRef);
    corpo->addLayout(caixaRef);
}

void TFrmPeriodo::montaDatas(QVBoxLayout* corpo) {
    auto* caixaDatas = new QVBoxLayout;
    caixaDatas->setSpacing(0);
    Panel4 = faixa(QStringLiteral("Por Período"), this, "Panel4");
    caixaDatas->addWidget(Panel4);
    auto* linhaDatas = new QHBoxLayout;
    linhaDatas->setContentsMargins(0, 4, 0, 0);
    evDataIni = new controls::TEvDateEdit(this);
    evDataFim = new controls::TEvDateEdit(this);
    evDataIni->setObjectName(QStringLiteral("evDataIni"));
    evDataFim->setObjectName(QStringLiteral("evDataFim"));
    for (auto* e : {evDataIni, evDataFim}) {
        e->setShowButton(true);
        e->setHintBtn(QStringLiteral("Calendário (C)"));
        e->setFont(QFont(QStringLiteral("Arial"), 10));
        e->setMinimumWidth(130);
    }
    auto* ate = new QLabel(QStringLiteral("até"), this);
    ate->setContentsMargins(6, 0, 6, 0);
    linhaDatas->addWidget(evDataIni, 1);
    linhaDatas->addWidget(ate);
    linhaDatas->addWidget(evDataFim, 1);
    caixaDatas->addLayout(linhaDatas);
    corpo->addLayout(caixaDatas);
}

void TFrmPeriodo::montaUnidade(QVBoxLayout* corpo, const QFont& negrito) {
    const auto unidade = controls::criaParDeOpcoes(this, QStringLiteral("grUnid"), QStringLiteral("R$1"),
                                                   QStringLiteral("rbUnid1"), QStringLiteral("R$1000"),
                                                   QStringLiteral("rbUnid1000"), negrito);
    grUnid = unidade.caixa;
    rbUnid1 = unidade.primeira;
    rbUnid1000 = unidade.segunda;
    corpo->addWidget(grUnid);
}

// The bar's background is slightly darker than the window. Imprimir is the default button, so
// Enter runs it; Sair is not auto-default.
QHBoxLayout* TFrmPeriodo::montaBarra(QVBoxLayout* raiz, const QString& textoImprimir) {
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("barraInferior"));
    barra->setAutoFillBackground(true);
    QPalette pb = barra->palette();
    pb.setColor(QPalette::Window, pb.color(QPalette::Window).darker(106));
    barra->setPalette(pb);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(8, 6, 8, 6);
    BtnImprimir = new QPushButton(textoImprimir, barra);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->setIcon(controls::TDMImg::instancia().ImgImpressao.value(0));
    BtnImprimir->setIconSize(QSize(24, 24));
    BtnImprimir->setDefault(true);
    btncancel = new QPushButton(QStringLiteral("Sair"), barra);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setIcon(controls::TDMImg::instancia().ImgGeral26x26.value(2));
    btncancel->setIconSize(QSize(24, 24));
    btncancel->setAutoDefault(false);
    for (auto* b : {BtnImprimir, btncancel}) b->setMinimumSize(100, 34);
    lb->addStretch(1);
    lb->addWidget(BtnImprimir);
    lb->addWidget(btncancel);
    raiz->addWidget(barra);
    return lb;
}

void TFrmPeriodo::ligaSinais() {
    setTabOrder(rbTrimestre, rbQuadrimestre);
    setTabOrder(rbQuadrimestre, cbMesRef);
    setTabOrder(cbMesRef, evDataIni);
    setTabOrder(evDataIni, evDataFim);
    setTabOrder(evDataFim, rbUnid1);
    setTabOrder(rbUnid1, rbUnid1000);
    setTabOrder(rbUnid1000, BtnImprimir);
    setTabOrder(BtnImprimir, btncancel);

    // toggled also fires with false when Quadrimestre is unchecked, so the same slot brings back
    // the quarter list. activated fires only on the user's choice, so the list's own refill does
    // not change the dates.
    connect(rbQuadrimestre, &QRadioButton::toggled, this, [this](bool ligado) { RadioPeriodoChanging(ligado); });
    connect(cbMesRef, &QComboBox::activated, this, [this](int) { cbMesRefChange(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows from the window system, such as restoring from minimized, are skipped, so the client data
// is reloaded only on shows the program makes.
void TFrmPeriodo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

// Reopens the client data and keeps its MEXER value as the year that cbMesRefChange uses. The
// Quadro 2 option comes from the ini file into a global, with "O" when it is empty.
void TFrmPeriodo::FormShow() {
    data::Tdm& dm = data::Tdm::current();
    dm.fechaCliente();
    dm.abreCliente();
    exercicio_ = QString::fromStdString(dm.cliente("MEXER"));
    const data::IniFile ini(data::ArquivoIniAtual());
    const std::string opcao = ini.readString("ENSINOTAVREX", "QUADRO2");
    data::OpcaoQuadro2 = opcao.empty() ? "O" : opcao;
}

// Swaps the list and its header and resets the list to no selection; dates already filled stay as
// they are.
void TFrmPeriodo::RadioPeriodoChanging(bool paraQuadrimestre) {
    cbMesRef->clear();
    if (paraQuadrimestre) {
        cbMesRef->addItems(itensQuadrimestre());
        PanelPeriodo->setText(QStringLiteral("Quadrimestre de Referência"));
    } else {
        cbMesRef->addItems(itensTrimestre());
        PanelPeriodo->setText(QStringLiteral("Trimestre de Referência"));
    }
    cbMesRef->setCurrentIndex(-1);
}

// An empty selection, or an item that is not a period, leaves the dates as they are.
void TFrmPeriodo::cbMesRefChange() {
    QDate ini, fim;
    if (!datasDoPeriodo(rbQuadrimestre->isChecked(), cbMesRef->currentText(), exercicio_, ini, fim)) return;
    evDataIni->setDateValue(controls::dataParaNumero(ini));
    evDataFim->setDateValue(controls::dataParaNumero(fim));
}

// Checks only that both dates are filled, not their order. Otherwise it shows the message and
// moves the focus to the start date.
bool TFrmPeriodo::intervaloInformado() {
    if (!evDataIni->DateEmpty() && !evDataFim->DateEmpty()) return true;
    controls::mostraMensagem(this, QString::fromUtf8(kMsgIntervalo));
    evDataIni->setFocus();
    return false;
}

// 1 only when R$1000 is checked; in any other state, 0.
int TFrmPeriodo::grUnidIndex() const { return rbUnid1000->isChecked() ? 1 : 0; }

}  // namespace janelas
