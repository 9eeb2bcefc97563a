/*
 * Draws every shared picture with QPainter at run time, so no image files are needed. The
 * constructor fills the two icon lists in a fixed order that callers index into. The first
 * instance built registers itself as the global one. instancia returns that instance, or lazily
 * creates a fallback that is never deleted. The glifo and banner functions are static and need no
 * instance.
 */
#include "controls/UImg.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace controls {

namespace {
// Points to the first TDMImg constructed. Later ones leave it alone, and only the registered one
// clears it in its destructor.
TDMImg* g_img = nullptr;

QPixmap tela(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    return p;
}
}  // namespace

TDMImg::TDMImg() {
    // Position is the contract: 0 is the statement-list sheet, 1 help and 2 exit.
    ImgGeral26x26 = {glifoQuadro(), glifoAjuda(), glifoSair()};
    ImgImpressao = {glifoImprimir()};
    if (!g_img) g_img = this;
}

TDMImg::~TDMImg() {
    if (g_img == this) g_img = nullptr;
}

bool TDMImg::existe() { return g_img != nullptr; }

TDMImg& TDMImg::instancia() {
    static TDMImg* reserva = nullptr;
    if (g_img) return *g_img;
    // The fallback's constructor registers it in g_img because none was registered, so later calls
    // and existe find it through g_img.
    if (!reserva) reserva = new TDMImg;  // lives to the end of the process
    return *reserva;
}

QIcon TDMImg::glifoSair() {
    QIcon icone;
    // Two pixmaps: the Normal one has a pale door and a green arrow, and the Active one a yellow
    // door and a red arrow. The icon changes when it is shown in active mode.
    for (bool ativo : {false, true}) {
        QPixmap p = tela(48);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        const QColor porta = ativo ? QColor(255, 220, 120) : QColor(240, 240, 240);
        g.setPen(QPen(QColor(40, 40, 40), 2));
        g.setBrush(QColor(120, 70, 30));
        g.drawRect(QRectF(8, 6, 22, 36));
        g.setBrush(porta);
        QPainterPath folha;
        folha.moveTo(10, 8);
        folha.lineTo(24, 12);
        folha.lineTo(24, 44);
        folha.lineTo(10, 40);
        folha.closeSubpath();
        g.drawPath(folha);
        g.setPen(QPen(ativo ? QColor(200, 30, 30) : QColor(30, 120, 30), 4, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(30, 24), QPointF(44, 24));
        g.drawLine(QPointF(38, 18), QPointF(44, 24));
        g.drawLine(QPointF(38, 30), QPointF(44, 24));
        icone.addPixmap(p, ativo ? QIcon::Active : QIcon::Normal);
    }
    return icone;
}

QIcon TDMImg::glifoImprimir() {
    QPixmap p = tela(48);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(50, 50, 50), 2));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(13, 4, 22, 16));
    g.setBrush(QColor(90, 100, 110));
    g.drawRoundedRect(QRectF(4, 18, 40, 18), 3, 3);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(12, 30, 24, 14));
    g.setPen(QPen(QColor(120, 120, 120), 1.5));
    for (int y : {35, 39}) g.drawLine(15, y, 33, y);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(60, 200, 60));
    g.drawEllipse(QRectF(37, 22, 4, 4));
    return QIcon(p);
}

QIcon TDMImg::glifoAjuda() {
    QPixmap p = tela(48);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 80, 160), 2));
    g.setBrush(QColor(60, 140, 220));
    g.drawEllipse(QRectF(4, 4, 40, 40));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(30);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(4, 4, 40, 40), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(p);
}

QIcon TDMImg::glifoDemonstrativos() {
    QPixmap p = tela(48);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(8, 3, 30, 40));
    g.setPen(QPen(QColor(150, 150, 150), 1.5));
    for (int y = 9; y <= 17; y += 4) g.drawLine(12, y, 34, y);
    const QColor cores[] = {QColor(200, 60, 60), QColor(60, 140, 60), QColor(60, 90, 200)};
    const int alturas[] = {10, 18, 14};
    g.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        g.setBrush(cores[i]);
        // Bars stand on the baseline y = 39, each top being 39 minus its height. E.g. the first
        // spans y 29 to 39 at x 13, and each next one starts 7 px further right.
        g.drawRect(QRectF(13 + i * 7, 39 - alturas[i], 5, alturas[i]));
    }
    return QIcon(p);
}

QIcon TDMImg::glifoQuadro() {
    QPixmap p = tela(16);
    QPainter g(&p);
    g.setPen(QColor(0, 100, 100));
    g.setBrush(Qt::white);
    g.drawRect(2, 1, 11, 13);
    g.setPen(QColor(0, 123, 123));
    for (int y = 4; y <= 11; y += 3) g.drawLine(4, y, 11, y);
    return QIcon(p);
}

QPixmap TDMImg::banner(const QSize& tamanho) {
    QPixmap p(tamanho);
    // The pixmap is not cleared first because the gradient fill covers its whole rect.
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grad(0, 0, tamanho.width(), 0);
    grad.setColorAt(0, QColor(0, 90, 90));
    grad.setColorAt(1, QColor(0, 123, 123));
    g.fillRect(p.rect(), grad);
    // A cross in a circle: the health module's mark.
    const QRectF marca(12, (tamanho.height() - 50) / 2.0, 50, 50);
    g.setPen(QPen(Qt::white, 3));
    g.setBrush(QColor(255, 255, 255, 40));
    g.drawEllipse(marca);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    const QPointF c = marca.center();
    // Two 10 px wide, 32 px long bars crossing at the circle's centre form the cross.
    g.drawRect(QRectF(c.x() - 5, c.y() - 16, 10, 32));
    g.drawRect(QRectF(c.x() - 16, c.y() - 5, 32, 10));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(24);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    // The title starts right of the mark at x 76, and its box is the banner width less 80 px.
    g.drawText(QRectF(76, 8, tamanho.width() - 80, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Módulo Saúde"));
    f.setPixelSize(13);
    f.setBold(false);
    g.setFont(f);
    g.setPen(QColor(200, 235, 235));
    g.drawText(QRectF(78, 38, tamanho.width() - 80, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Plano de Contas Tavrex - Demonstrativos da Saúde"));
    return p;
}

}  // namespace controls
