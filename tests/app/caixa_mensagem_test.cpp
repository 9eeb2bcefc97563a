// Message boxes fit their text: every line of the period refusal whole, each "\r" a line break and
// no other, so no word is left alone on a line.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "ambiente.h"
#include "controls/mensagem.h"
#include "statements/calculo_quadros.h"

TEST(CaixaMensagem, LinhasDoTextoInteirasSemPalavraSozinha) {
    const QString textos[] = {
        QString::fromUtf8(statements::kMsgPeriodoRecusado),
        QStringLiteral("É Necessário Informar um intervalo Válido!"),
    };
    for (const QString& texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        auto caixa = controls::criaCaixaMensagem({nullptr, texto, QStringLiteral("Atenção"), controls::Icone::Informacao});
        caixa->show();
        QApplication::processEvents();
        auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(rotulo, nullptr);
        const QStringList linhas = controls::quebrasDeLinha(texto).split(QLatin1Char('\n'));
        const QFontMetrics fm(rotulo->font());
        for (const QString& linha : linhas)
            EXPECT_GE(rotulo->contentsRect().width(), fm.horizontalAdvance(linha)) << linha.toStdString();
        // As many lines on screen as in the text: the label is no taller than that.
        EXPECT_LT(rotulo->contentsRect().height(), fm.lineSpacing() * (int(linhas.size()) + 1));
        EXPECT_TRUE(caixa->rect().contains(rotulo->geometry()));
    }
}
