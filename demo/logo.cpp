// A small shield drawn pixel by pixel and written as an uncompressed bottom-up BMP.
#include "demo/logo.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace demo {

namespace {

struct Cor {
    uint8_t r, g, b;
};

// Writes the value little-endian, low byte first, which is the byte order of the BMP header
// fields.
void poe16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}

void poe32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// Half width of the shield at height y (0 at the top), 0 outside it.
double meiaLargura(double y, double w, double h) {
    // The sides run straight down to 55% of the height and then follow a quarter ellipse. For
    // example, at t = 0.6 the half width is meia * 0.8, and it reaches 0 at y = h.
    const double ombro = 0.55 * h;
    const double meia = w / 2.0;
    if (y < 0 || y > h) return 0;
    if (y <= ombro) return meia;
    const double t = (y - ombro) / (h - ombro);
    return meia * std::sqrt(std::max(0.0, 1.0 - t * t));
}

}  // namespace

std::string logoBmp(int largura, int altura) {
    const Cor fundo{255, 255, 255}, borda{26, 35, 126}, campo{46, 125, 50}, cruz{255, 255, 255}, faixa{249, 168, 37};
    std::vector<Cor> px(size_t(largura) * size_t(altura), fundo);
    // This leaves a 2-pixel margin on every side: w and h are the shield's box, and yy = y - 2
    // shifts it down into that box.
    const double w = largura - 4.0, h = altura - 4.0, cx = largura / 2.0;
    const double espessura = largura / 16.0;
    for (int y = 0; y < altura; ++y) {
        for (int x = 0; x < largura; ++x) {
            const double yy = y - 2.0, dx = std::fabs(x + 0.5 - cx);
            const double mw = meiaLargura(yy, w, h);
            if (dx >= mw) continue;
            Cor c = campo;
            // The same outline, shrunk by espessura on each side and moved down by it; pixels
            // between the outer and inner outlines become border.
            const double interna = meiaLargura(yy - espessura, w - 2 * espessura, h - 2 * espessura);
            if (yy < espessura || dx >= interna || yy > h - espessura) c = borda;
            else if (yy < espessura + h * 0.16) c = faixa;
            else {
                // The cross: a vertical and a horizontal bar centred in the green field.
                const double cy = h * 0.55;
                const double braco = w * 0.28, grossura = w * 0.09;
                if ((dx < grossura && std::fabs(yy - cy) < braco) || (std::fabs(yy - cy) < grossura && dx < braco)) c = cruz;
            }
            px[size_t(y) * size_t(largura) + size_t(x)] = c;
        }
    }
    // Each BMP row is padded to a multiple of 4 bytes. At width 96 a row is exactly 288 bytes; at
    // width 97 it is 291 bytes, rounded up to 292.
    const uint32_t linha = uint32_t((largura * 3 + 3) / 4 * 4);
    const uint32_t dados = linha * uint32_t(altura);
    std::string bmp;
    bmp.reserve(54 + dados);
    bmp += "BM";
    // File size: a 14-byte file header, a 40-byte info header, then the pixels, which start at
    // offset 54.
    poe32(bmp, 54 + dados);
    poe32(bmp, 0);
    poe32(bmp, 54);
    poe32(bmp, 40);
    poe32(bmp, uint32_t(largura));
    poe32(bmp, uint32_t(altura));
    poe16(bmp, 1);
    poe16(bmp, 24);
    poe32(bmp, 0);
    poe32(bmp, dados);
    poe32(bmp, 3780);  // 96 dpi
    poe32(bmp, 3780);
    poe32(bmp, 0);
    poe32(bmp, 0);
    // A positive height in the header means the rows are stored bottom-up, so the last row is
    // written first, with each pixel in B, G, R order.
    for (int y = altura - 1; y >= 0; --y) {
        for (int x = 0; x < largura; ++x) {
            const Cor& c = px[size_t(y) * size_t(largura) + size_t(x)];
            bmp += char(c.b);
            bmp += char(c.g);
            bmp += char(c.r);
        }
        for (uint32_t p = uint32_t(largura) * 3; p < linha; ++p) bmp += '\0';
    }
    return bmp;
}

}  // namespace demo
