#include "app/UVerificacao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/par_opcoes.h"
#include "controls/EDateEd.h"
#include "controls/datas.h"
#include "controls/UAguardeVista.h"
#include "controls/UImg.h"
#include "controls/mensagem.h"
#include "data/base_dados.h"
#include "data/ini.h"
#include "janelas/UQuadro.h"
#include "janelas/preview.h"
#include "reports/relatorio_quadro.h"
#include "verificacao/arquivos_anexo.h"
#include "verificacao/dados_externos.h"
#include "verificacao/formatos.h"
#include "verificacao/relatorio_verificacao.h"

namespace app {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* titulo(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QStringLiteral("PnTitulo"));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(46);
    l->setStyleSheet(QStringLiteral(
        "QLabel { color: rgb(200,255,200); padding: 4px 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(64,128,128), stop:1 rgb(83,166,167)); }"));
    QFont f(QStringLiteral("Tahoma"), 11);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumSize(100, 34);
    return b;
}

QColor corDaMarca(const verificacao::Verificacao& v) {
    if (v.ok) return QColor(0, 120, 0);
    return v.aviso ? QColor(170, 100, 0) : QColor(190, 0, 0);
}

db::Date paraDate(const QDate& d) { return db::Date{d.year(), d.month(), d.day()}; }

reports::TextosRelatorio textos(const QString& periodo, int unidade) {
    return {periodo, unidade, q(data::VersaoPlanilha)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TFrmVerificacao::TFrmVerificacao(std::vector<verificacao::Verificacao> verificacoes, QString periodo, QWidget* parent)
    : QDialog(parent), verificacoes_(std::move(verificacoes)), periodo_(std::move(periodo)) {
    setObjectName(QStringLiteral("FrmVerificacao"));
    setWindowTitle(QStringLiteral("Verificação dos Quadros"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(titulo(QStringLiteral("Verificação dos Quadros da Saúde"), this));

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
        for (const auto& f : v.figuras) new QTreeWidgetItem(it, {QString(), q(f.nome), q(verificacao::textoFigura(f))});
        for (const auto& l : v.exemplos) {
            std::string t;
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
        if (i < 0 || size_t(i) >= verificacoes_.size()) return lbDetalhe->clear();
        const auto& v = verificacoes_[size_t(i)];
        lbDetalhe->setText(QStringLiteral("<b>%1</b> — %2").arg(q(v.descricao).toHtmlEscaped(),
                                                                q(v.conclusao).toHtmlEscaped()));
    });
    // The first check that needs attention is the one shown.
    int primeira = 0;
    for (size_t i = 0; i < verificacoes_.size(); ++i)
        if (!verificacoes_[i].ok) {
            primeira = int(i);
            break;
        }
    if (lista->topLevelItemCount()) lista->setCurrentItem(lista->topLevelItem(primeira));
}

void TFrmVerificacao::montaBarra(QVBoxLayout* raiz) {
    auto* barra = new QWidget(this);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(8, 6, 8, 6);
    BtnImprimir = botao(QStringLiteral("&Imprimir"), "BtnImprimir", barra);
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
    verificacao::RelatorioVerificacao relatorio(verificacoes_, textos(periodo_, 0), reports::entidadeAtual());
    reports::mostraPreview(relatorio.report(), {}, this);
}

// ---------------------------------------------------------------------------------------------

TFrmPeriodoAnexo::TFrmPeriodoAnexo(Modo modo, QWidget* parent) : QDialog(parent), modo_(modo) {
    const bool anexo = modo_ == Modo::Anexo;
    setObjectName(anexo ? QStringLiteral("FrmAnexoCompleto") : QStringLiteral("FrmPeriodoVerificacao"));
    setWindowTitle(anexo ? QStringLiteral("ANEXO COMPLETO") : QStringLiteral("VERIFICAÇÃO"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(6);
    raiz->addWidget(titulo(anexo ? QStringLiteral("Quadros 1, 2, 3 e 5 e Verificação")
                                 : QStringLiteral("Verificação dos Quadros da Saúde"),
                           this));

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 0, 10, 0);
    corpo->setSpacing(6);
    QFont negrito = font();
    negrito.setBold(true);

    montaPeriodo(corpo, negrito);
    montaDatas(corpo);
    montaUnidade(corpo, negrito);
    raiz->addLayout(corpo);
    raiz->addStretch(1);

    montaBarra(raiz);
    ligaSinais();
    setMinimumWidth(420);
}

void TFrmPeriodoAnexo::montaPeriodo(QVBoxLayout* corpo, const QFont& negrito) {
    const auto periodo = controls::criaParDeOpcoes(this, {}, QStringLiteral("Trimestre"), QStringLiteral("rbTrimestre"),
                                                   QStringLiteral("Quadrimestre"), QStringLiteral("rbQuadrimestre"),
                                                   negrito);
    rbTrimestre = periodo.primeira;
    rbQuadrimestre = periodo.segunda;
    corpo->addWidget(periodo.caixa);

    cbMesRef = new QComboBox(this);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->addItems(reports::itensTrimestre());
    cbMesRef->setCurrentIndex(-1);
    corpo->addWidget(new QLabel(QStringLiteral("Período de Referência"), this));
    corpo->addWidget(cbMesRef);
}

void TFrmPeriodoAnexo::montaDatas(QVBoxLayout* corpo) {
    auto* linhaDatas = new QHBoxLayout;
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
    linhaDatas->addWidget(evDataIni, 1);
    linhaDatas->addWidget(new QLabel(QStringLiteral(" até "), this));
    linhaDatas->addWidget(evDataFim, 1);
    corpo->addWidget(new QLabel(QStringLiteral("Por Período"), this));
    corpo->addLayout(linhaDatas);
}

void TFrmPeriodoAnexo::montaUnidade(QVBoxLayout* corpo, const QFont& negrito) {
    const bool anexo = modo_ == Modo::Anexo;
    const auto unidade = controls::criaParDeOpcoes(this, QStringLiteral("grUnid"), QStringLiteral("R$1"),
                                                   QStringLiteral("rbUnid1"), QStringLiteral("R$1000"),
                                                   QStringLiteral("rbUnid1000"), negrito);
    rbUnid1 = unidade.primeira;
    rbUnid1000 = unidade.segunda;
    unidade.caixa->setVisible(anexo);  // the checks are always made in R$ 1
    corpo->addWidget(unidade.caixa);
}

void TFrmPeriodoAnexo::montaBarra(QVBoxLayout* raiz) {
    const bool anexo = modo_ == Modo::Anexo;
    auto* barra = new QWidget(this);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(8, 6, 8, 6);
    BtnImprimir = botao(anexo ? QStringLiteral("&Imprimir") : QStringLiteral("&Verificar"), "BtnImprimir", barra);
    BtnImprimir->setIcon(controls::TDMImg::instancia().ImgImpressao.value(0));
    BtnImprimir->setIconSize(QSize(24, 24));
    BtnImprimir->setDefault(true);
    btncancel = botao(QStringLiteral("Sair"), "btncancel", barra);
    btncancel->setIcon(controls::TDMImg::instancia().ImgGeral26x26.value(2));
    btncancel->setIconSize(QSize(24, 24));
    btncancel->setAutoDefault(false);
    lb->addStretch(1);
    lb->addWidget(BtnImprimir);
    lb->addWidget(btncancel);
    raiz->addWidget(barra);
}

void TFrmPeriodoAnexo::ligaSinais() {
    connect(rbQuadrimestre, &QRadioButton::toggled, this, [this](bool quadrimestre) {
        cbMesRef->clear();
        cbMesRef->addItems(quadrimestre ? reports::itensQuadrimestre() : reports::itensTrimestre());
        cbMesRef->setCurrentIndex(-1);
    });
    connect(cbMesRef, &QComboBox::activated, this, [this](int) { cbMesRefChange(); });
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmPeriodoAnexo::BtnImprimirClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmPeriodoAnexo::~TFrmPeriodoAnexo() = default;

void TFrmPeriodoAnexo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void TFrmPeriodoAnexo::FormShow() {
    data::Tdm& dm = data::Tdm::current();
    dm.fechaCliente();
    dm.abreCliente();
    exercicio_ = q(dm.cliente("MEXER"));
    const data::IniFile ini(data::ArquivoIniAtual());
    const std::string opcao = ini.readString("ENSINOTAVREX", "QUADRO2");
    data::OpcaoQuadro2 = opcao.empty() ? "O" : opcao;
}

void TFrmPeriodoAnexo::cbMesRefChange() {
    QDate ini, fim;
    if (!reports::datasDoPeriodo(rbQuadrimestre->isChecked(), cbMesRef->currentText(), exercicio_, ini, fim)) return;
    evDataIni->setDateValue(controls::dataParaNumero(ini));
    evDataFim->setDateValue(controls::dataParaNumero(fim));
}

void TFrmPeriodoAnexo::BtnImprimirClick() {
    if (evDataIni->DateEmpty() || evDataFim->DateEmpty()) {
        controls::mostraMensagem(this, QString::fromUtf8(kMsgIntervalo));
        evDataIni->setFocus();
        return;
    }
    statements::Periodo periodo{paraDate(evDataIni->data()), paraDate(evDataFim->data()),
                                modo_ == Modo::Anexo && rbUnid1000->isChecked() ? 1 : 0};
    periodo.exercicio = exercicio_.toStdString();
    const QString textoPeriodo = reports::textoPeriodo(evDataIni->DateText(), evDataFim->DateText());
    relatorio_.reset();  // it reads the tables about to be replaced
    anexo_ = std::make_unique<verificacao::Anexo>();
    statements::Mensagens canal;
    bool ok = false;
    // The computation runs off the user-interface thread under the wait window; "Cancelar" stops the
    // statement running on the connection.
    const bool feito = controls::executaComAguarde(
        [&] {
            ok = verificacao::calculaAnexo(canal, *anexo_, periodo, data::OpcaoQuadro2);
            if (!ok) return;
            if (periodo.grUnidIndex == 0) {
                verificacoes_ = verificacao::verificaAnexo(*anexo_, verificacao::procuraDadosExternos(periodo));
                return;
            }
            // The checks are made in R$ 1, on a run of their own.
            statements::Periodo emReais = periodo;
            emReais.grUnidIndex = 0;
            verificacao::Anexo reais;
            ok = verificacao::calculaAnexo(canal, reais, emReais, data::OpcaoQuadro2);
            if (ok) verificacoes_ = verificacao::verificaAnexo(reais, verificacao::procuraDadosExternos(emReais));
        },
        {}, [] { data::Tdm::current().cancelaOperacao(); });
    if (!feito) {
        anexo_.reset();
        return;  // cancelled by the user: nothing to show
    }
    if (!ok) {
        activateWindow();
        controls::mostraMensagem(this, q(canal.MsgErro));
        evDataFim->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (modo_ == Modo::Verificacao) {
        TFrmVerificacao janela(verificacoes_, textoPeriodo, this);
        janela.exec();
        return;
    }
    const reports::TextosRelatorio t = textos(textoPeriodo, periodo.grUnidIndex);
    const reports::Entidade entidade = reports::entidadeAtual();
    relatorio_ = std::make_unique<verificacao::RelatorioAnexo>(*anexo_, verificacoes_, t, entidade);
    reports::SaidaTabelas saida;
    verificacao::Anexo* anexo = anexo_.get();
    const auto verificacoes = verificacoes_;
    saida.xlsx = [anexo, verificacoes, t, entidade](const QString& caminho) {
        verificacao::gravaAnexoXlsx(*anexo, verificacoes, t, entidade, caminho.toStdString());
    };
    reports::mostraPreview(relatorio_->report(), std::move(saida), this);
}

}  // namespace app
