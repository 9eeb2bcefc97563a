#pragma once
// TDMImg: the shared pictures of the windows (button glyphs, list images, the banner), drawn once.
// ImgGeral26x26 image 2 is the statement windows' exit glyph, ImgImpressao image 0 their print glyph.
#include <QIcon>
#include <QList>
#include <QPixmap>

namespace controls {

class TDMImg {
public:
    TDMImg();
    static TDMImg& instancia();  // created on first use when start-up has not made one
    static bool existe();
    ~TDMImg();

    QList<QIcon> ImgGeral26x26;
    QList<QIcon> ImgImpressao;

    static QIcon glifoSair();          // door with an arrow
    static QIcon glifoImprimir();      // printer
    static QIcon glifoAjuda();         // question mark in a circle
    static QIcon glifoDemonstrativos();  // report sheet with a bar chart
    static QIcon glifoQuadro();        // small sheet for the statement list
    static QPixmap banner(const QSize& tamanho);
};

}  // namespace controls
