// A document of several reports: each keeps its own "Página X de Y", page numbers run on.
#include <gtest/gtest.h>

#include "helpers.h"

using namespace print;

namespace {

// A report of `linhas` rows of 60 mm each: three rows a page.
struct Parte {
    TableSource dados{{"N"}};
    Report r;
    explicit Parte(int linhas) {
        for (int i = 0; i < linhas; ++i) dados.append({double(i)});
        r.data = &dados;
        r.pageFooter.height = 10;
        r.pageFooter.add(pageCount(200, 2, 84.3));
        r.detail.height = 60;
        r.detail.add(field("N", 0, 0, 30));
    }
};

TEST(Partes, CadaRelatorioContaAsSuasPaginas) {
    Parte a(4), b(1);
    Report doc;
    doc.parts = {&a.r, &b.r};
    const auto paginas = layoutPages(doc);
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(paginas[0].number, 1);
    EXPECT_EQ(paginas[2].number, 3);
    EXPECT_TRUE(testprint::texts(paginas[0]).contains("Página 1 de 2"));
    EXPECT_TRUE(testprint::texts(paginas[1]).contains("Página 2 de 2"));
    EXPECT_TRUE(testprint::texts(paginas[2]).contains("Página 1 de 1"));
}

}  // namespace
