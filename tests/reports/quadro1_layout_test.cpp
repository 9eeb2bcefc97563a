// Quadro 1 inside the page frame, laid out from a hand-filled row table.
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "paginas.h"
#include "print/layout.h"
#include "reports/relatorio_quadro.h"

using db::FieldType;
using teste::acha;

namespace {

// Column definitions for the Quadro 1 row table. teste::tabela pairs each row's values with these
// names by position. The text columns carry a size and the numeric ones do not.
const std::vector<db::FieldDef> kCampos = {{"QUADRO", FieldType::Integer}, {"SEQ", FieldType::Integer},
                                           {"RECEITA", FieldType::Text, 13}, {"TITULO", FieldType::Text, 255},
                                           {"PREV_INICIAL", FieldType::Float}, {"PREV_ATUAL", FieldType::Float},
                                           {"ACUMULADO", FieldType::Float}};

// Three rows in SEQ order. The first is a title with null amounts. The second is a detail row
// whose text keeps its leading spaces. The third is a total whose amounts exercise rounding:
// 1234567.891 prints 1.234.567,89, -0.004 prints 0,00 and 0.005 prints 0,01.
db::MemTable quadro1() {
    return teste::tabela(kCampos, {
        {1, 1, "", "1- RECEITA DE IMPOSTOS", nullptr, nullptr, nullptr},
        {1, 2, "111250", "           IPTU", 1234.56, -1234.56, 0.0},
        {1, 3, "", "TOTAL DE RECEITAS", 1234567.891, -0.004, 0.005},
    });
}

// Entity shown in the page frame. The logo is a 40x20 solid blue image, so the laid-out page
// carries exactly one image item.
reports::Entidade entidade() {
    reports::Entidade e;
    e.nome = "PREFEITURA MUNICIPAL DE SÃO JOÃO";
    e.endereco = "Rua das Flores, 100 - Centro";
    e.cgc = "12.345.678/0001-90";
    e.exercicio = "2026";
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    e.logo = logo;
    return e;
}

// unidade 0 prints "R$ 1" and 1 prints "R$ 1000", as the second test checks. The third string is
// appended to the footer text.
reports::TextosRelatorio textos(int unidade = 0) {
    return {reports::textoPeriodo("01/01/2026", "31/03/2026"), unidade, " - Planilha Saúde Versão 2018"};
}

// Builds report 1 from one table registered as "Q1" and lays it out into pages. The table is
// passed by address, and the layout runs inside this call while t is still alive.
std::vector<print::Page> paginas(const db::MemTable& t, const reports::TextosRelatorio& tx,
                                 const reports::Entidade& e = entidade()) {
    auto rel = reports::montaRelatorio(1, {{"Q1", &t}}, tx, e);
    return print::layoutPages(rel->report());
}

}  // namespace

TEST(Quadro1Layout, FrameCarriesEntityPeriodTitleUnitAndFooter) {
    const auto t = quadro1();
    const auto pages = paginas(t, textos());
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    // All positions are millimetres from the page origin. m is the page margin, so each expected
    // value is m plus an offset inside the frame; bottom positions are measured up from 210.
    constexpr double m = 6.35;

    const auto* nome = acha(p, "PREFEITURA MUNICIPAL DE SÃO JOÃO");
    ASSERT_TRUE(nome);
    EXPECT_NEAR(nome->box.left(), m + 42.069, 0.01);
    EXPECT_EQ(nome->font.name, "Draft 10cpi");
    EXPECT_TRUE(nome->font.bold);
    EXPECT_TRUE(acha(p, "Rua das Flores, 100 - Centro"));
    EXPECT_TRUE(acha(p, "12.345.678/0001-90"));
    const auto* cap = acha(p, "Saúde Exercício:");
    const auto* ano = acha(p, "2026");
    ASSERT_TRUE(cap && ano);
    // The caption and the year must share a line top, and the year's left edge fixes its column.
    EXPECT_NEAR(cap->box.top(), ano->box.top(), 0.01);
    EXPECT_NEAR(ano->box.left(), m + 107.156, 0.01);

    const auto* anexo = acha(p, "Anexo I");
    ASSERT_TRUE(anexo);
    EXPECT_EQ(anexo->align, print::Align::Right);
    // The right-aligned "Anexo I" ends at 6.35 + 18.785 + 241.565 = 266.7 mm.
    EXPECT_NEAR(anexo->box.right(), m + 18.785 + 241.565, 0.01);
    const auto* periodo = acha(p, "Período: 01/01/2026  até  31/03/2026");
    ASSERT_TRUE(periodo);
    EXPECT_NEAR(periodo->box.top(), m + 15.875, 0.01);

    const auto* titulo = acha(p, "Receitas de Impostos");
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->align, print::Align::Center);
    EXPECT_NEAR(titulo->box.top(), m + 23.548, 0.01);
    const auto* unidade = acha(p, "R$ 1");
    ASSERT_TRUE(unidade);
    EXPECT_NEAR(unidade->box.top(), titulo->box.top(), 0.01);
    EXPECT_TRUE(acha(p, "Base de Cálculo para Aplicação em Saúde"));

    const auto* rodape = acha(p,
        "Receitas de Impostos - Base de Cálculo para Aplicação na Saúde -  (Layout de acordo com Quadro 1 - TAVREX)"
        " - Planilha Saúde Versão 2018");
    ASSERT_TRUE(rodape);
    const auto* pagina = acha(p, "Página 1 de 1");
    ASSERT_TRUE(pagina);
    // Footer text top: 210 - 6.35 - 13.229 + 2.646 = 193.067 mm. The page number sits at 193.331
    // mm, slightly lower.
    EXPECT_NEAR(rodape->box.top(), 210 - m - 13.229 + 2.646, 0.01);
    EXPECT_NEAR(pagina->box.top(), 210 - m - 13.229 + 2.910, 0.01);

    const auto imagens = teste::itens<print::ImageItem>(p);
    ASSERT_EQ(imagens.size(), 1u);
    EXPECT_NEAR(imagens[0]->box.left(), m + 18.521, 0.01);
    EXPECT_NEAR(imagens[0]->box.width(), 17.992, 0.01);
    EXPECT_NEAR(imagens[0]->box.height(), 17.463, 0.01);
    QString onde;
    // semSobreposicao compares every pair of text ink boxes, each shrunk slightly, and writes the
    // first colliding pair into onde for the failure message.
    EXPECT_TRUE(teste::semSobreposicao(p, &onde)) << onde.toStdString();
}

TEST(Quadro1Layout, UnitInThousandsAndLogoThatIsNoPicture) {
    const auto t = quadro1();
    auto e = entidade();
    // Bytes that are not an image decode to a null QImage, and the page then gets no image item.
    // The PNG round-trip further down checks that real image bytes do decode.
    e.logo = reports::logoDeBytes("isto nao e uma imagem");
    EXPECT_TRUE(e.logo.isNull());
    const auto pages = paginas(t, textos(1), e);
    EXPECT_TRUE(acha(pages[0], "R$ 1000"));
    EXPECT_FALSE(acha(pages[0], "R$ 1"));
    EXPECT_TRUE(teste::itens<print::ImageItem>(pages[0]).empty());  // an empty box
    EXPECT_TRUE(acha(pages[0], "PREFEITURA MUNICIPAL DE SÃO JOÃO"));  // the rest unchanged

    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    entidade().logo.save(&buf, "PNG");
    EXPECT_FALSE(reports::logoDeBytes(png.toStdString()).isNull());
}

TEST(Quadro1Layout, HeadingsAmountsAndWeights) {
    const auto t = quadro1();
    const auto p = paginas(t, textos())[0];
    constexpr double m = 6.35;
    for (const char* h : {"Discriminação", "Previsão Inicial", "Previsão Atualizada", "Arrecadação", "até o Período"})
        EXPECT_TRUE(acha(p, h)) << h;
    // "do Exercício" is the second line of two separate column headings, so it appears twice.
    EXPECT_EQ(teste::todos(p, "do Exercício").size(), 2u);

    // Title row: bold, no amounts at all (a null prints nothing, not 0,00).
    const auto* titulo = acha(p, "1- RECEITA DE IMPOSTOS");
    ASSERT_TRUE(titulo);
    EXPECT_TRUE(titulo->font.bold);
    // Every text whose top matches the title's must be the title itself. This proves that null
    // amounts print nothing on that row, not even 0,00.
    for (const auto* item : teste::textos(p))
        if (std::abs(item->box.top() - titulo->box.top()) < 0.01) {
            EXPECT_EQ(item, titulo) << item->text.toStdString();
        }

    // Detail row: leading spaces kept, regular weight, Brazilian separators.
    const auto* iptu = acha(p, "           IPTU");
    ASSERT_TRUE(iptu);
    EXPECT_FALSE(iptu->font.bold);
    const auto* v1 = acha(p, "1.234,56");
    const auto* v2 = acha(p, "-1.234,56");
    ASSERT_TRUE(v1 && v2);
    EXPECT_FALSE(v1->font.bold);
    EXPECT_EQ(v1->align, print::Align::Right);
    // Both amounts are right-aligned, and their box left edges pin the two amount columns at m +
    // 164.836 and m + 197.115.
    EXPECT_NEAR(v1->box.left(), m + 164.836, 0.01);
    EXPECT_NEAR(v2->box.left(), m + 197.115, 0.01);
    EXPECT_NEAR(v1->box.top(), iptu->box.top(), 0.01);

    // Total row: bold; rounding half away from zero; a value rounding to zero prints 0,00.
    const auto* total = acha(p, "TOTAL DE RECEITAS");
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->font.bold);
    const auto* grande = acha(p, "1.234.567,89");
    ASSERT_TRUE(grande);
    EXPECT_TRUE(grande->font.bold);
    // -0.004 rounds to zero and must print 0,00 with no sign.
    EXPECT_FALSE(acha(p, "-0,00"));
    EXPECT_TRUE(acha(p, "0,01"));
    EXPECT_EQ(teste::todos(p, "0,00").size(), 2u);  // IPTU's 0.0 and the total's -0.004
}

TEST(Quadro1Layout, EachQuadroStartsAPageAndCountsThemAll) {
    auto t = quadro1();
    // Adds a second QUADRO with only some fields set. Each QUADRO value starts its own page, and
    // the "Página n de N" count covers all of them.
    t.append({{"QUADRO", 2}, {"SEQ", 1}, {"TITULO", "2- OUTRO QUADRO"}, {"ACUMULADO", 10.0}});
    const auto pages = paginas(t, textos());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(acha(pages[0], "Página 1 de 2"));
    EXPECT_TRUE(acha(pages[1], "Página 2 de 2"));
    EXPECT_TRUE(acha(pages[1], "2- OUTRO QUADRO"));
    EXPECT_TRUE(acha(pages[1], "Discriminação"));
    EXPECT_TRUE(acha(pages[1], "Receitas de Impostos"));
}

// Lays out the same table twice, with a short and a long entity name. The other frame texts must
// keep identical boxes.
TEST(Quadro1Layout, LongNameWidensWithoutMovingTheRest) {
    const auto t = quadro1();
    auto e = entidade();
    const auto curto = paginas(t, textos(), e)[0];
    e.nome = "CONSÓRCIO INTERMUNICIPAL DE SAÚDE DA REGIÃO DOS VALES E MONTANHAS DO NORTE";
    const auto longo = paginas(t, textos(), e)[0];
    const auto* nome = acha(longo, e.nome);
    ASSERT_TRUE(nome);
    EXPECT_EQ(nome->text, e.nome);  // not cut
    // The name's box grows past 100 mm to fit the text instead of cutting it.
    EXPECT_GT(nome->box.width(), 100);
    for (const char* s : {"Anexo I", "Saúde Exercício:", "Rua das Flores, 100 - Centro"})
        EXPECT_EQ(acha(curto, s)->box, acha(longo, s)->box) << s;
}

// A MemTable with no fields and no rows still yields one page, which carries the no-data message.
TEST(Quadro1Layout, EmptyTableGivesTheNoDataPage) {
    db::MemTable vazia;
    const auto pages = paginas(vazia, textos());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(teste::acha(pages[0], QStringLiteral("Não há dados para este relatório.")), nullptr);
}
