// The Quadro 2 settings dialog.
#include "app/UParametros.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

#include "controls/mensagem.h"
#include "data/base_dados.h"
#include "data/ini.h"

namespace app {

namespace {
// The stored value is "O" for budget or "C" for collection schedule.
constexpr const char* kSecao = "ENSINOTAVREX";
constexpr const char* kChave = "QUADRO2";

// Why a write failed, in the user's words.
QString motivo(int causa) {
    switch (causa) {
        case EACCES:
        case EPERM: return QStringLiteral("sem permissão para gravar nessa pasta ou nesse arquivo");
        case EROFS: return QStringLiteral("o disco é somente leitura");
        case ENOSPC:
        case EDQUOT: return QStringLiteral("não há espaço livre no disco");
        case ENOENT: return QStringLiteral("a pasta não existe");
        case ENOTDIR: return QStringLiteral("o caminho passa por um arquivo, não por uma pasta");
        case EISDIR: return QStringLiteral("o caminho é uma pasta, não um arquivo");
        case 0: return QStringLiteral("motivo desconhecido");
        default: return QString::fromLocal8Bit(std::strerror(causa));
    }
}
}  // namespace

TfrmParamentros::TfrmParamentros(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      arquivoIni([] { return data::ArquivoIniAtual(); }) {
    setObjectName(QStringLiteral("frmParamentros"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(365, 185);

    Panel1 = new QLabel(QStringLiteral("Parâmetro para o Quadro 2"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(37);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColor(0, 127, 127));
    p.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(p);
    QFont titulo(QStringLiteral("Tahoma"), 10);
    titulo.setBold(true);
    Panel1->setFont(titulo);

    RadioGroup1 = new QGroupBox(QStringLiteral(" Valores da Previsão "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    itemOrcamento = new QRadioButton(QStringLiteral("por Orçamento"), RadioGroup1);
    itemCronograma = new QRadioButton(QStringLiteral("por Cronograma de Arrecadação"), RadioGroup1);
    auto* itens = new QVBoxLayout(RadioGroup1);
    itens->addWidget(itemOrcamento);
    itens->addWidget(itemCronograma);
    // Budget is the starting choice; FormShow overrides it from the file.
    itemOrcamento->setChecked(true);

    Button1 = new QPushButton(QStringLiteral("Sair"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(0, 0, 8, 0);
    botoes->addStretch(1);
    botoes->addWidget(Button1);

    // The title band runs from edge to edge; the rest keeps a margin.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    v->addWidget(Panel1);
    auto* meio = new QVBoxLayout;
    meio->setContentsMargins(8, 4, 8, 0);
    meio->addWidget(RadioGroup1);
    v->addLayout(meio, 1);
    v->addLayout(botoes);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// 0 stands for budget and 1 for schedule.
int TfrmParamentros::ItemIndex() const { return itemCronograma->isChecked() ? 1 : 0; }

// Any value other than 1 selects budget. Both radio buttons share a parent, so checking one
// unchecks the other.
void TfrmParamentros::setItemIndex(int i) { (i == 1 ? itemCronograma : itemOrcamento)->setChecked(true); }

void TfrmParamentros::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The dialog is re-centred on the screen's available area at every show.
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
    // Spontaneous shows come from the window system, such as a restore after minimising. Only
    // shows issued by the program reload the file, so a restore does not discard a choice not yet
    // saved.
    if (!e->spontaneous()) FormShow();
}

void TfrmParamentros::FormShow() {
    const data::IniFile ini(arquivoIni());
    const std::string valor = ini.readString(kSecao, kChave);
    // A missing key (empty string) or "O" means budget; any other value, even "o", selects
    // schedule.
    setItemIndex(valor == "O" || valor.empty() ? 0 : 1);
}

void TfrmParamentros::Button1Click() {
    // Writes the same letters FormShow reads back.
    const std::string valor = ItemIndex() == 0 ? "O" : "C";
    const std::string caminho = arquivoIni();
    try {
        data::IniFile ini(caminho);
        ini.writeString(kSecao, kChave, valor);
    } catch (const data::IniError& e) {
        controls::mostraMensagem(this,
                                 QStringLiteral("Não foi possível gravar a configuração no arquivo\r") +
                                     QString::fromStdString(caminho) + QStringLiteral("\rMotivo: ") + motivo(e.causa()) +
                                     QStringLiteral(".\rA escolha não foi guardada."),
                                 QStringLiteral("Atenção"), controls::Icone::Aviso);
        return;
    }
    // The dialog is accepted only after the write succeeded.
    accept();
}

}  // namespace app
