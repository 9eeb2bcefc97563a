/*
 * Builds the "Origem do valor" windows: a table model that hands a db::MemTable to its view in
 * batches and filters it by folded text, the dialog that lists a figure's entries or components
 * with search and export, and the entry points that open such a dialog. origemNoPreview turns a
 * click on the preview (page, millimetres) into a figure through a MapaFiguras made at the first
 * click. It then either calls abreOrigem, which computes the origin under the wait window, or
 * builds the dialog straight from origemDaSoma for a report total. Each window opened from a click
 * or a component shares one ContextoOrigem, whose tables and support objects grow the first time a
 * Quadro 5 figure is asked for.
 */
#include "janelas/UOrigemValor.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <fstream>

#include "controls/UAguardeVista.h"
#include "controls/mensagem.h"
#include "controls/pasta_arquivos.h"
#include "data/texto_em_pedacos.h"
#include "errors/traducao.h"
#include "print/format.h"
#include "reports/mapa_figuras.h"
#include "reports/origem_arquivo.h"

namespace janelas {

// The layer beneath, whose statements these windows show.
using namespace reports;

namespace {

// Column captions by field name; headerData shows a field that is not listed under its own name.
// The map is built once, at the first call.
const std::map<std::string, QString>& titulos() {
    static const std::map<std::string, QString> t = {
        {"LINHA", "Linha"},       {"PASSO", "Passo"},         {"DATAE", "Data"},         {"BALCO", "Conta"},
        {"CODRE", "Receita"},     {"FUNCAO", "Função"},        {"SUBFUNCAO", "Subfunção"}, {"CATEC", "Categoria econômica"},
        {"FONGRUPO", "Fonte"},    {"VINGRUPO", "Grupo do vínculo"}, {"VINCODIGO", "Vínculo"}, {"CODIGO", "Lançamento"},
        {"FICHA_DES", "Ficha"},   {"PKEMP", "Empenho"},       {"DEBIT", "Débito"},       {"CREDI", "Crédito"},
        {"VALOR", "Valor"},       {"QUADRO", "Quadro"},       {"TABELA", "Tabela"},      {"COLUNA", "Coluna"},
        {"FATOR", "Fator"},       {"DESCRICAO", "Descrição"}};
    return t;
}

// Lower case without accents, as the search compares.
QString dobra(const QString& s) {
    QString r;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) r += c.toLower();
    return r;
}

// A null amount shows as an empty cell rather than as zero.
QString valorTexto(const db::Value& v) { return v.isNull() ? QString() : print::formatAmount(v.asDouble()); }

// A row of zero marks a report total, so its text names only the column and leaves out the row.
QString descricaoCelula(const statements::Celula& c) {
    if (c.linha == 0)  // a total of the report
        return QStringLiteral("Quadro %1 - tabela %2, total da coluna %3")
            .arg(c.quadro)
            .arg(QString::fromStdString(c.tabela))
            .arg(QString::fromStdString(c.coluna));
    return QStringLiteral("Quadro %1 - tabela %2, linha %3, coluna %4")
        .arg(c.quadro)
        .arg(QString::fromStdString(c.tabela))
        .arg(c.linha)
        .arg(QString::fromStdString(c.coluna));
}

// The text depends on the operation: Percentual shows the sum as a percentage and Vazia ends in
// the no-value text after the switch.
QString descricaoSoma(const statements::OrigemValor& o) {
    using statements::Operacao;
    const QString soma = print::formatAmount(o.soma);
    switch (o.operacao) {
    case Operacao::Lancamentos:
        return QStringLiteral("Soma dos %1 lançamentos: %2").arg(o.lancamentos.size()).arg(soma);
    case Operacao::Soma: return QStringLiteral("Soma dos componentes: %1").arg(soma);
    case Operacao::Percentual: return QStringLiteral("Percentual do primeiro sobre o segundo: %1").arg(print::formatPercent(o.soma));
    case Operacao::QuinzePorCento: return QStringLiteral("15 % do componente: %1").arg(soma);
    case Operacao::Vazia: break;
    }
    return QStringLiteral("Célula sem valor.");
}

}  // namespace

// Filtering with an empty text lists every row and loads the first batch; the search text is not
// built until the first real search.
ModeloOrigem::ModeloOrigem(const db::MemTable& tabela, QObject* parent) : QAbstractTableModel(parent), tabela_(tabela) {
    filtra({});
}

// Counts only the rows loaded so far, not every filtered row; the view asks canFetchMore and
// fetchMore for the rest. The table is flat, so a valid parent has no children.
int ModeloOrigem::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : carregadas_; }
int ModeloOrigem::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(tabela_.fields().size()); }

// Takes a row of the underlying table, not a view row. Float columns go through the amount format
// and the rest as stored text, so the grid and the search see the same text.
QString ModeloOrigem::texto(size_t linha, int coluna) const {
    const db::Value& v = tabela_.at(linha, coluna);
    if (v.isNull()) return {};
    if (tabela_.fields()[size_t(coluna)].type == db::FieldType::Float) return valorTexto(v);
    return QString::fromStdString(v.asString());
}

// View rows are mapped through linhas_ to table rows. Float and Integer columns are right-aligned.
QVariant ModeloOrigem::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= carregadas_) return {};
    if (role == Qt::DisplayRole) return texto(linhas_[size_t(index.row())], index.column());
    if (role == Qt::TextAlignmentRole) {
        const db::FieldType t = tabela_.fields()[size_t(index.column())].type;
        return int((t == db::FieldType::Float || t == db::FieldType::Integer ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    return {};
}

// Only horizontal display headers are renamed; fields().at throws for a section past the last
// field.
QVariant ModeloOrigem::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    const std::string& nome = tabela_.fields().at(size_t(section)).name;
    const auto it = titulos().find(nome);
    return it == titulos().end() ? QString::fromStdString(nome) : it->second;
}

bool ModeloOrigem::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && carregadas_ < int(linhas_.size());
}

// Reveals up to kLote more rows. With 1,200 filtered rows, filtra loads 500, the next calls reach
// 1,000 and then 1,200, and after that canFetchMore returns false.
void ModeloOrigem::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    const int mais = std::min(kLote, int(linhas_.size()) - carregadas_);
    if (mais <= 0) return;
    beginInsertRows({}, carregadas_, carregadas_ + mais - 1);
    carregadas_ += mais;
    endInsertRows();
}

// Inside a model reset, so the view drops every row it held. The per-row search text is built
// once, at the first non-empty search. It holds each column's displayed text followed by a tab, so
// the end of one value and the start of the next cannot join into a false match. Afterwards only
// the rows whose folded text contains the folded, trimmed query are kept, and the view again
// starts with one batch.
void ModeloOrigem::filtra(const QString& texto) {
    beginResetModel();
    linhas_.clear();
    const QString procura = dobra(texto.trimmed());
    if (!procura.isEmpty() && busca_.empty()) {
        busca_.reserve(tabela_.size());
        for (size_t r = 0; r < tabela_.size(); ++r) {
            QString s;
            for (int c = 0; c < int(tabela_.fields().size()); ++c) s += this->texto(r, c) + QLatin1Char('\t');
            busca_.push_back(dobra(s));
        }
    }
    for (size_t r = 0; r < tabela_.size(); ++r)
        if (procura.isEmpty() || busca_[r].contains(procura)) linhas_.push_back(r);
    carregadas_ = std::min(kLote, int(linhas_.size()));
    endResetModel();
}

// lancamentos chooses between the entries table and the components table. componentes_ is filled
// before montaGrade because the model keeps a reference to it.
TFrmOrigem::TFrmOrigem(std::shared_ptr<ContextoOrigem> contexto, statements::OrigemValor origem, QWidget* parent)
    : QDialog(parent), contexto_(std::move(contexto)), origem_(std::move(origem)) {
    setObjectName(QStringLiteral("frmOrigem"));
    setWindowTitle(QStringLiteral("Origem do valor"));
    const bool lancamentos = origem_.operacao == statements::Operacao::Lancamentos;
    componentes_ = statements::componentesComoTabela(origem_);

    auto* raiz = new QVBoxLayout(this);
    lblFigura = new QLabel(descricaoCelula(origem_.celula) + QStringLiteral(": ") + valorTexto(origem_.valor), this);
    lblFigura->setObjectName(QStringLiteral("lblFigura"));
    QFont negrito = lblFigura->font();
    negrito.setBold(true);
    lblFigura->setFont(negrito);
    raiz->addWidget(lblFigura);

    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Localizar:"), this));
    edLocalizar = new QLineEdit(this);
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->setPlaceholderText(lancamentos ? QStringLiteral("Conta, receita, data, valor...")
                                                : QStringLiteral("Tabela, coluna, valor..."));
    edLocalizar->setClearButtonEnabled(true);
    barra->addWidget(edLocalizar, 1);
    raiz->addLayout(barra);

    montaGrade(raiz, lancamentos);
    montaRodape(raiz, lancamentos);
    resize(1000, 560);
}

// The model references origem_.lancamentos or componentes_, both held by this window, and does not
// copy them.
void TFrmOrigem::montaGrade(QVBoxLayout* raiz, bool lancamentos) {
    grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("grade"));
    modelo_ = new ModeloOrigem(lancamentos ? origem_.lancamentos : componentes_, this);
    grade->setModel(modelo_);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // moveSection works on visual positions. The visual index of each field is looked up again
    // each time, because every move shifts the others; DEBIT, CREDI and VALOR end at positions 4,
    // 5 and 6.
    if (lancamentos) {
        // The amounts next to the date and account, the classification after them.
        QHeaderView* h = grade->horizontalHeader();
        int destino = 4;
        for (const char* campo : {"DEBIT", "CREDI", "VALOR"}) h->moveSection(h->visualIndex(origem_.lancamentos.fieldIndex(campo)), destino++);
    }
    grade->resizeColumnsToContents();
    raiz->addWidget(grade, 1);

    // The double-click hint appears only when there are components to open.
    if (!lancamentos && !componentes_.isEmpty())
        raiz->addWidget(new QLabel(QStringLiteral("Clique duas vezes num componente para ver a origem dele."), this));
}

void TFrmOrigem::montaRodape(QVBoxLayout* raiz, bool lancamentos) {
    auto* rodape = new QHBoxLayout;
    lblSoma = new QLabel(descricaoSoma(origem_), this);
    lblSoma->setObjectName(QStringLiteral("lblSoma"));
    rodape->addWidget(lblSoma, 1);
    btnCsv = new QPushButton(QStringLiteral("Exportar CSV..."), this);
    btnXlsx = new QPushButton(QStringLiteral("Exportar XLSX..."), this);
    auto* btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    rodape->addWidget(btnCsv);
    rodape->addWidget(btnXlsx);
    rodape->addWidget(btnFechar);
    raiz->addLayout(rodape);

    // Each change to the search text filters the list again. A double-click opens a component's
    // origin only in components mode.
    connect(edLocalizar, &QLineEdit::textChanged, this, [this](const QString& t) { modelo_->filtra(t); });
    connect(btnCsv, &QPushButton::clicked, this, [this] { exporta(false); });
    connect(btnXlsx, &QPushButton::clicked, this, [this] { exporta(true); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    if (!lancamentos)
        connect(grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { abreComponente(i.row()); });
}

// Writes the whole origin in origem_, whatever the search shows. A std::exception is translated,
// shown, and turned into false.
bool TFrmOrigem::salvaCsv(const QString& caminho) {
    try {
        data::gravaEmPedacos(caminho.toStdString(), [&](data::TextoEmPedacos& o) { escreveOrigemCsv(origem_, o); });
        return true;
    } catch (const std::exception& e) {
        controls::mostraMensagem(this, QString::fromStdString(errors::traduz(e).texto));
        return false;
    }
}

bool TFrmOrigem::salvaXlsx(const QString& caminho) {
    try {
        gravaOrigemXlsx(origem_, caminho.toStdString());
        return true;
    } catch (const std::exception& e) {
        controls::mostraMensagem(this, QString::fromStdString(errors::traduz(e).texto));
        return false;
    }
}

// Offers Origem.csv or Origem.xlsx in the folder from controls::caminhoParaSalvar. Cancelling the
// dialog gives an empty path and nothing is written. The folder is remembered before the save,
// even if the save then fails.
void TFrmOrigem::exporta(bool xlsx) {
    const QString nome = QStringLiteral("Origem.") + (xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv"));
    const QString caminho = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar a origem do valor"), controls::caminhoParaSalvar(nome),
        xlsx ? QStringLiteral("Planilha (*.xlsx)") : QStringLiteral("Texto separado por ponto e vírgula (*.csv)"));
    if (caminho.isEmpty()) return;
    controls::lembraPastaDe(caminho);
    if (xlsx) salvaXlsx(caminho);
    else salvaCsv(caminho);
}

// The view row is mapped to its table row before it indexes origem_.componentes, because after a
// search view row 0 can be a later component.
TFrmOrigem* TFrmOrigem::abreComponente(int row) {
    if (origem_.operacao == statements::Operacao::Lancamentos || row < 0 || row >= modelo_->rowCount()) return nullptr;
    return abreOrigem(contexto_, origem_.componentes.at(modelo_->linhaDaTabela(row)).celula, this);
}

// The work runs inside executaComAguarde and passes its outcome out through the captured origem,
// erro and recusa.
TFrmOrigem* abreOrigem(std::shared_ptr<ContextoOrigem> contexto, const statements::Celula& celula, QWidget* parent) {
    statements::OrigemValor origem;
    std::string erro, recusa;
    const bool feito = controls::executaComAguarde([&] {
        try {
            // Quadro 5 figures read Quadro 1's and Quadro 3's tables. When "Q1" is not yet in the
            // context, both quadros are computed here. Each TabelasQuadro is kept in apoio because
            // tabelas stores pointers into its tables.
            if (celula.quadro == 5 && !contexto->tabelas.count("Q1")) {
                for (int n : {1, 3}) {
                    auto t = std::make_shared<statements::TabelasQuadro>(n);
                    statements::Mensagens canal;
                    // A refused calculation keeps its message in recusa and stops before any
                    // origin is computed.
                    if (!t->calcula(canal, contexto->periodo, contexto->tipo)) {
                        recusa = canal.MsgErro;
                        return;
                    }
                    contexto->apoio.push_back(t);
                    for (const std::string& nome : t->nomes()) contexto->tabelas[nome] = &t->tabela(nome);
                }
            }
            origem = statements::origemDoValor(celula, contexto->tabelas, statements::parametrosDoPeriodo(contexto->periodo));
        } catch (const std::exception& e) {
            const errors::Mensagem m = errors::traduz(e);
            // When the translated text is empty, the exception's own what() text is shown.
            erro = m.texto.empty() ? std::string(e.what()) : m.texto;
        }
    });
    // false from the wait window means it was cancelled: no message and no window.
    if (!feito) return nullptr;
    if (!erro.empty() || !recusa.empty()) {
        // When both are set, the error is shown instead of the refusal.
        controls::mostraMensagem(parent, QString::fromStdString(erro.empty() ? recusa : erro));
        return nullptr;
    }
    // Not modal and deleted on close, so several origin windows can stay open over the caller.
    auto* janela = new TFrmOrigem(std::move(contexto), std::move(origem), parent);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    return janela;
}

std::function<bool(QWidget*, int, QPointF)> origemNoPreview(int quadro, const Tabelas& tabelas,
                                                             const TextosRelatorio& textos,
                                                             std::shared_ptr<ContextoOrigem> contexto) {
    // A shared_ptr to a unique_ptr, so every copy of the returned function shares one map. The map
    // is laid out at the first click, with the entity current at that moment.
    auto mapa = std::make_shared<std::unique_ptr<MapaFiguras>>();
    return [=](QWidget* janela, int pagina, QPointF mm) {
        if (!*mapa) *mapa = std::make_unique<MapaFiguras>(quadro, tabelas, textos, entidadeAtual());
        const MapaFiguras::Figura* f = (*mapa)->figuraEm(pagina, mm);
        // false, meaning no figure at the point, lets the caller deal with the click. Every other
        // case returns true, even when abreOrigem was cancelled or showed an error.
        if (!f) return false;
        if (f->parcelas.empty()) {
            abreOrigem(contexto, f->celula, janela);
            return true;
        }
        // A total of the report: the rows it adds, each opening its own origin.
        auto* origem = new TFrmOrigem(contexto, statements::origemDaSoma(f->parcelas, contexto->tabelas), janela);
        origem->setAttribute(Qt::WA_DeleteOnClose);
        origem->show();
        return true;
    };
}

}  // namespace janelas
