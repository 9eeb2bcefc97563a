// An accountant prints Quadro 1 in the desktop program while eight colleagues print it from the
// command on the same database: every run refreshes the revenue key of RECTAB before computing,
// and none may fail or give other figures because the others are doing the same.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "../server/processo_real.h"
#include "ambiente.h"
#include "app/uAppException.h"
#include "data/base_dados.h"
#include "janelas/UQuadro.h"
#include "janelas/preview.h"

using namespace reports;
using namespace janelas;

namespace {

std::string le(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

QString textos(const TFrmPreview& p) {
    QStringList paginas;
    for (const auto& pg : p.paginasMontadas()) {
        QStringList t;
        for (const auto& it : pg.items)
            if (const auto* x = std::get_if<print::TextItem>(&it)) t << x->text;
        paginas << t.join(QLatin1Char('\n'));
    }
    return paginas.join(QStringLiteral("\n\f"));
}

}  // namespace

TEST(VariosUsuarios, JanelaImprimeAoLadoDeOitoComandos) {
    data::Tdm dm{teste::arquivoIni().toStdString()};
    app::TfrmAppException tratador;
    teste::Mensagens msgs;
    std::vector<QString> previews;
    defineInterceptadorPreview([&](TFrmPreview& p) { previews.push_back(textos(p)); });

    auto j = std::unique_ptr<TFrmQuadro>(static_cast<TFrmQuadro*>(criaJanelaQuadro(1).release()));
    j->show();
    QApplication::setActiveWindow(j.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.get()));
    j->cbMesRef->setFocus();
    j->cbMesRef->setCurrentIndex(2);  // third quarter: 01/07/2019 to 30/09/2019
    j->cbMesRefChange();

    // The figures printed alone, then with the eight commands running.
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(previews.size(), 1u) << msgs.ultima().toStdString();

    // Every revenue key stale again, as the accounting system leaves them, and many more of them (codes
    // no entry uses), so each run has rows to refresh while the others do the same.
    dm.qrAtualizaExecuta("UPDATE RECTAB SET CODRENUMERO = NULL");
    dm.qrAtualizaExecuta(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2000) DO BEGIN "
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9999.' || (10 + :I / 100) || '.' || (10 + MOD(:I, 100)), "
        "'SEM LANCAMENTOS'); I = I + 1; END END");
    dm.fechaCliente();
    QTemporaryDir pasta;
    const std::string dir = pasta.path().toStdString();
    std::vector<std::unique_ptr<Processo>> comandos;
    for (int i = 0; i < 8; ++i)
        comandos.push_back(std::make_unique<Processo>(
            std::vector<std::string>{SAUDE_QUADROS_BIN, "--ini", teste::arquivoIni().toStdString(), "quadro", "1",
                                     "--de", "01/07/2019", "--ate", "30/09/2019", "--saida",
                                     dir + "/q1_" + std::to_string(i) + ".json"},
            dir));
    // Past their start-up, so their refreshes meet the window's.
    for (const auto& c : comandos) c->esperaCliente();
    QTest::mouseClick(j->BtnImprimir, Qt::LeftButton);

    ASSERT_EQ(previews.size(), 2u) << msgs.ultima().toStdString();
    EXPECT_TRUE(msgs.vistas.empty()) << msgs.ultima().toStdString();
    EXPECT_EQ(previews[1], previews[0]);
    for (size_t i = 0; i < comandos.size(); ++i) EXPECT_EQ(comandos[i]->espera(180), 0) << i << ": " << comandos[i]->erros();
    const std::string primeira = le(dir + "/q1_0.json");
    EXPECT_NE(primeira.find("\"Q1\""), std::string::npos) << primeira.substr(0, 300);
    for (size_t i = 1; i < comandos.size(); ++i) EXPECT_EQ(le(dir + "/q1_" + std::to_string(i) + ".json"), primeira) << i;

    j->reject();
    defineInterceptadorPreview({});
    dm.qrAtualizaExecuta("DELETE FROM RECTAB WHERE CODRE STARTING WITH '9999.'");
    dm.fechaCliente();
}
