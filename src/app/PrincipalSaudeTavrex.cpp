/*
 * Builds and drives the health module's main window. The constructor lays out a teal top banner
 * with the exit button, a left panel with the Demonstrativos button, an MDI area, the menus and a
 * five-panel status bar, then adds focus colouring and registers the window as the main window.
 * The first show event fills in the title and the status bar from the executable's modification
 * time, the client record and the arguments. Both buttons first close and delete a visible active
 * child window; exit stops there, while Demonstrativos opens the annex menu maximized. The menu
 * actions open modal dialogs.
 */
#include "app/PrincipalSaudeTavrex.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/UMenuAnexos.h"
#include "app/UParametros.h"
#include "app/versao.h"
#include "janelas/UConsultaContas.h"
#include "controls/EFocCol.h"
#include "controls/UImg.h"
#include "controls/mensagem.h"
#include "data/base_dados.h"

namespace app {

namespace {
// A single teal colour shared by the top panel and the left panel.
const QColor kTeal(0, 123, 123);

QFont tahoma(int pontos, bool negrito) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}
}  // namespace

TFrmPrincipalSaudeTavrex::TFrmPrincipalSaudeTavrex(QStringList argumentos, QString pastaPrograma, QWidget* parent)
    : QMainWindow(parent), argumentos_(std::move(argumentos)), pastaPrograma_(std::move(pastaPrograma)) {
    setObjectName(QStringLiteral("FrmPrincipalSaudeTavrex"));
    setWindowTitle(QString::fromUtf8(kCaptionProjeto));
    resize(908, 536 + 60);
    montaTela();
    EvFocusColor1 = new controls::TEvFocusColor(this);
    EvFocusColor1->setObjectName(QStringLiteral("EvFocusColor1"));
    EvFocusColor1->setColor(QColor(192, 220, 192));
    EvFocusColor1->setChangeFont(false);
    // The destructor removes this registration, but only while it still points to this window.
    controls::defineJanelaPrincipal(this);
}

TFrmPrincipalSaudeTavrex::~TFrmPrincipalSaudeTavrex() {
    // Clears the registration only when it is still this window, so a newer window's registration
    // is left untouched.
    if (controls::janelaPrincipal() == this) controls::defineJanelaPrincipal(nullptr);
}

bool TFrmPrincipalSaudeTavrex::argumentosValidos(const QStringList& argumentos) {
    // Only a first argument that is exactly "ok" passes; anything else, including no arguments at
    // all, shows the error and returns false.
    if (!argumentos.isEmpty() && argumentos.first() == QLatin1String("ok")) return true;
    controls::mostraMensagem(nullptr, QString::fromUtf8(kMsgSoModuloPrincipal), QStringLiteral("Atenção"),
                             controls::Icone::Erro);
    return false;
}

QString TFrmPrincipalSaudeTavrex::nomeArquivoPrograma() {
#ifdef _WIN32
    return QStringLiteral("SaudeTavrex2015.exe");
#else
    return QStringLiteral("SaudeTavrex2015");
#endif
}

QString TFrmPrincipalSaudeTavrex::captionAtualizado(const QDateTime& modificado, const QString& versao) {
    const QLocale loc;
    QString quando = loc.toString(modificado.date(), QLocale::ShortFormat);
    // The time is added only when it is not exactly midnight, so a timestamp at midnight shows
    // only the date.
    if (modificado.time() != QTime(0, 0)) {
        // The long time format without the time zone, as a Brazilian desktop writes it.
        QString formato = loc.timeFormat(QLocale::LongFormat);
        // Removes every 't', which is the time zone field of a QLocale format, and trimmed() then
        // drops the leftover space: "HH:mm:ss t" becomes "HH:mm:ss".
        formato.remove(QLatin1Char('t'));
        quando += QLatin1Char(' ') + loc.toString(modificado.time(), formato.trimmed());
    }
    return QStringLiteral("Módulo Saúde - {PCASP} - Atualizado dia ") + quando + QStringLiteral(" - Versão : ") + versao;
}

void TFrmPrincipalSaudeTavrex::montaTela() {
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    auto* centro = new QWidget(this);
    auto* raiz = new QVBoxLayout(centro);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // The top panel sits above a row holding the left menu and the MDI area; the stretch factor 1
    // gives that row, and the MDI area within it, all the extra space.
    raiz->addWidget(montaTopo(centro));

    auto* meio = new QHBoxLayout;
    meio->setSpacing(0);
    meio->addWidget(montaMenuLateral(centro));

    mdi_ = new QMdiArea(centro);
    mdi_->setObjectName(QStringLiteral("mdi"));
    mdi_->setBackground(QColor(220, 232, 232));
    meio->addWidget(mdi_, 1);
    raiz->addLayout(meio, 1);
    setCentralWidget(centro);

    montaMenus();
    montaBarraStatus();

    // These connections must come after montaTopo and montaMenuLateral, because those create
    // SpeedButton1 and SpeedButton9.
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalSaudeTavrex::SpeedButton1Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TFrmPrincipalSaudeTavrex::SpeedButton9Click);
}

QWidget* TFrmPrincipalSaudeTavrex::montaTopo(QWidget* centro) {
    // Top panel: banner, empty picture box and the exit button at the right edge.
    auto* PBase = new QWidget(centro);
    PBase->setObjectName(QStringLiteral("PBase"));
    PBase->setFixedHeight(70);
    PBase->setAutoFillBackground(true);
    QPalette pb = PBase->palette();
    pb.setColor(QPalette::Window, kTeal);
    PBase->setPalette(pb);
    auto* lb = new QHBoxLayout(PBase);
    lb->setContentsMargins(0, 0, 6, 0);
    lb->setSpacing(0);
    auto* Image1 = new QLabel(PBase);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(controls::TDMImg::banner(QSize(520, 70)));
    auto* Image2 = new QLabel(PBase);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Image2 gets no pixmap; it only reserves 74 pixels between the banner and the stretch.
    Image2->setFixedWidth(74);
    SpeedButton1 = new QToolButton(PBase);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedSize(43, 60);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setIcon(controls::TDMImg::glifoSair());
    SpeedButton1->setIconSize(QSize(36, 36));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setToolTip(QStringLiteral("Sair"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    lb->addWidget(Image1);
    lb->addWidget(Image2);
    // The stretch pushes the exit button to the right edge of the panel.
    lb->addStretch(1);
    lb->addWidget(SpeedButton1);
    return PBase;
}

QWidget* TFrmPrincipalSaudeTavrex::montaMenuLateral(QWidget* centro) {
    // Left panel: the group bar with its one group "Saúde", then an empty 37-pixel panel.
    auto* PMenu = new QWidget(centro);
    PMenu->setObjectName(QStringLiteral("PMenu"));
    PMenu->setFixedWidth(127);
    PMenu->setAutoFillBackground(true);
    QPalette pm = PMenu->palette();
    pm.setColor(QPalette::Window, kTeal);
    PMenu->setPalette(pm);
    auto* lm = new QVBoxLayout(PMenu);
    lm->setContentsMargins(4, 4, 4, 0);
    lm->setSpacing(0);
    auto* grupo = new QLabel(QStringLiteral("Saúde"), PMenu);
    grupo->setObjectName(QStringLiteral("grupoSaude"));
    grupo->setFont(tahoma(8, true));
    grupo->setFixedHeight(22);
    grupo->setContentsMargins(6, 0, 0, 0);
    grupo->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgb(0,127,127); border: 1px solid rgb(0,100,100); }"
                                        "QLabel:hover { color: rgb(200,200,255); }"));
    auto* corpo = new QWidget(PMenu);
    corpo->setObjectName(QStringLiteral("corpoGrupo"));
    corpo->setStyleSheet(QStringLiteral("#corpoGrupo { background: rgb(0,140,140); border: 1px solid rgb(0,127,127); }"));
    auto* lc = new QVBoxLayout(corpo);
    lc->setContentsMargins(2, 6, 2, 6);
    SpeedButton9 = new QToolButton(corpo);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setText(QStringLiteral("&Demonstrativos"));
    SpeedButton9->setFixedSize(113, 88);
    SpeedButton9->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton9->setIcon(controls::TDMImg::glifoDemonstrativos());
    SpeedButton9->setIconSize(QSize(48, 48));
    SpeedButton9->setFont(tahoma(8, true));
    SpeedButton9->setAutoRaise(true);
    SpeedButton9->setCursor(Qt::PointingHandCursor);
    SpeedButton9->setToolTip(QStringLiteral("Demonstrativos da Saúde (Quadros 1, 2, 3 e 5)"));
    SpeedButton9->setStyleSheet(QStringLiteral("QToolButton { color: white; }"
                                               "QToolButton:hover { background: rgba(255,255,255,40); border-radius: 3px; }"));
    lc->addWidget(SpeedButton9, 0, Qt::AlignHCenter);
    lm->addWidget(grupo);
    lm->addWidget(corpo);
    // The stretch keeps the group at the top and the empty 37-pixel panel at the bottom.
    lm->addStretch(1);
    auto* vazio = new QWidget(PMenu);
    vazio->setFixedHeight(37);
    lm->addWidget(vazio);
    return PMenu;
}

void TFrmPrincipalSaudeTavrex::montaMenus() {
    auto* m1 = menuBar()->addMenu(QStringLiteral("     Configurações e Parâmetros    "));
    acaoConfiguracao = m1->addAction(QStringLiteral("     Configuração para o Quadro 2    "));
    acaoConsulta = menuBar()->addAction(QStringLiteral("  Consulta   "));
    connect(acaoConfiguracao, &QAction::triggered, this, &TFrmPrincipalSaudeTavrex::ConfiguraoparaoQuadro21Click);
    connect(acaoConsulta, &QAction::triggered, this, &TFrmPrincipalSaudeTavrex::ConsultaparaConferencia1Click);
}

void TFrmPrincipalSaudeTavrex::montaBarraStatus() {
    // Minimum widths for panels 0 to 4: FormShow fills panel 1 with the client name, panel 2 with
    // the user and panel 3 with the version, and panel 4 holds fixed text.
    const int larguras[5] = {127, 300, 150, 120, 50};
    for (int i = 0; i < 5; ++i) {
        painel_[i] = new QLabel(this);
        painel_[i]->setObjectName(QStringLiteral("painel%1").arg(i));
        painel_[i]->setMinimumWidth(larguras[i]);
        painel_[i]->setFrameShape(QFrame::StyledPanel);
        painel_[i]->setFrameShadow(QFrame::Sunken);
        painel_[i]->setContentsMargins(4, 0, 4, 0);
        if (i == 0 || i == 3) painel_[i]->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(painel_[i], i == 1 ? 0 : 0);
    }
    painel_[1]->setMinimumWidth(300);
    painel_[4]->setText(QStringLiteral("VELT"));
    statusBar()->setSizeGripEnabled(false);
}

void TFrmPrincipalSaudeTavrex::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // mostrada_ makes FormShow run only on the first show event, not each time the window is shown
    // again.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TFrmPrincipalSaudeTavrex::FormShow() {
    const QFileInfo programa(QDir(pastaPrograma_).filePath(nomeArquivoPrograma()));
    // The title is replaced only when the executable exists in the program folder; otherwise the
    // fixed caption set in the constructor stays.
    if (programa.exists()) setWindowTitle(captionAtualizado(programa.lastModified(), VersaoExe()));
    data::Tdm& dm = data::Tdm::current();
    // Closing before opening means the client data read for panel 1 always comes from a fresh
    // open.
    dm.fechaCliente();
    dm.abreCliente();
    painel_[1]->setText(QString::fromStdString(dm.cliente("CLNT1")));
    // value(2) yields an empty string when there are fewer than three arguments, so the panel then
    // reads just "Usuário: ".
    painel_[2]->setText(QStringLiteral("Usuário: ") + argumentos_.value(2));
    painel_[3]->setText(QStringLiteral("Versão: ") + VersaoExe());
    data::VersaoPlanilha = " - Planilha Saúde Versão 2018";
}

QMdiSubWindow* TFrmPrincipalSaudeTavrex::filhaAtiva() const {
    // When no subwindow is current, it falls back to the last entry in activation order, which is
    // the most recently active one; it returns null when the area is empty.
    if (QMdiSubWindow* s = mdi_->currentSubWindow()) return s;
    const auto lista = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    return lista.isEmpty() ? nullptr : lista.last();
}

void TFrmPrincipalSaudeTavrex::SpeedButton1Click() {
    QMdiSubWindow* filha = filhaAtiva();
    // A visible child is closed and deleted while the main window stays open; only when there is
    // no visible child does the button close the main window.
    if (filha && filha->isVisible()) {
        filha->close();
        delete filha;
        return;
    }
    close();
}

void TFrmPrincipalSaudeTavrex::SpeedButton9Click() {
    if (QMdiSubWindow* filha = filhaAtiva(); filha && filha->isVisible()) {
        filha->close();
        delete filha;
    }
    auto* menu = new TFrmMenuAnexos;
    // Repainting is held off while the frameless subwindow is added and maximized, so it is not
    // drawn at an in-between size.
    setUpdatesEnabled(false);
    QMdiSubWindow* sub = mdi_->addSubWindow(menu, Qt::FramelessWindowHint);
    // WA_DeleteOnClose frees the subwindow, and with it the menu it holds, when it is closed.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
    menu->ListView1->setFocus();
}

void TFrmPrincipalSaudeTavrex::ConsultaparaConferencia1Click() {
    // The dialog lives on the stack: exec() blocks until it closes, and it is destroyed on return.
    // It gets the current Tdm connection.
    janelas::TFrmConsultaContas janela(data::Tdm::current().Conexao, this);
    janela.exec();
}

void TFrmPrincipalSaudeTavrex::ConfiguraoparaoQuadro21Click() {
    TfrmParamentros janela(this);
    janela.exec();
}

}  // namespace app
