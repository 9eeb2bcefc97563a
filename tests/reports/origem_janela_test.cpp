// "Origem do valor" on the desktop: the printed figures found on the laid-out pages, the window a
// point of the preview opens (entries, components followed down, search, export) and a list that
// is filled as it scrolls.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "base_demo_teste.h"
#include "print/format.h"
#include "print/layout.h"
#include "janelas/UOrigemValor.h"
#include "reports/mapa_figuras.h"
#include "janelas/preview.h"

namespace {

struct Calculado {
    teste::ConexaoDemo conexao;
    statements::TabelasQuadro tabelas;
    reports::Tabelas mapa;
    reports::TextosRelatorio textos;
    std::shared_ptr<janelas::ContextoOrigem> contexto = std::make_shared<janelas::ContextoOrigem>();

    explicit Calculado(int quadro) : tabelas(quadro) {
        statements::Mensagens canal;
        contexto->periodo = teste::periodo(3);
        EXPECT_TRUE(tabelas.calcula(canal, contexto->periodo)) << canal.MsgErro;
        for (const auto& nome : tabelas.nomes()) mapa[nome] = &tabelas.tabela(nome);
        contexto->tabelas = mapa;
        textos = {reports::textoPeriodo("01/01/2026", "31/03/2026"), 0, " - Planilha Saúde Versão 2018"};
    }
};

// Windows the test opened, closed (and deleted) at the end.
struct Janelas {
    ~Janelas() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<janelas::TFrmOrigem*>(w)) w->close();
        QApplication::processEvents();
    }
};

// The preview of a computed Quadro with its origin hook, its figure map and the origin windows open.
struct PreviewComOrigem {
    Calculado c;
    Janelas fechaAoFim;
    std::unique_ptr<reports::RelatorioQuadro> rel;
    janelas::SaidaTabelas saida;
    std::unique_ptr<janelas::TFrmPreview> preview;
    reports::MapaFiguras mapa;
    static constexpr double kEscala = 96.0 * 1.5 / 25.4;  // millimetres to pixels at zoom 1.5

    explicit PreviewComOrigem(int quadro)
        : c(quadro),
          rel(reports::montaRelatorio(quadro, c.mapa, c.textos, reports::entidadeAtual())),
          mapa(quadro, c.mapa, c.textos, reports::entidadeAtual()) {
        saida.origem = janelas::origemNoPreview(quadro, c.mapa, c.textos, c.contexto);
        preview = std::make_unique<janelas::TFrmPreview>(rel->report(), saida);
        preview->defineZoom(1.5);
    }
    static QPoint ponto(const reports::MapaFiguras::Figura& f) {
        return QPoint(int(f.caixa.center().x() * kEscala), int(f.caixa.center().y() * kEscala));
    }
    static std::vector<janelas::TFrmOrigem*> abertas() {
        std::vector<janelas::TFrmOrigem*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* o = qobject_cast<janelas::TFrmOrigem*>(w); o && o->isVisible()) r.push_back(o);
        return r;
    }
};

// Every printed amount of every Quadro is found where the real pages print it, showing its cell's
// value; a point off the figures finds none.
TEST(MapaFiguras, CadaValorImpressoNomeiaSuaCelula) {
    for (int quadro : {1, 2, 3, 5}) {
        Calculado c(quadro);
        auto rel = reports::montaRelatorio(quadro, c.mapa, c.textos, reports::Entidade{});
        const std::vector<print::Page> paginas = print::layoutPages(rel->report());
        const reports::MapaFiguras mapa(quadro, c.mapa, c.textos, reports::Entidade{});
        ASSERT_FALSE(mapa.figuras().empty()) << quadro;
        size_t naoVazias = 0;
        for (const auto& [nome, t] : c.mapa)
            for (size_t r = 0; r < t->size(); ++r)
                for (const std::string& col : statements::colunasDeValor(*t)) naoVazias += !t->at(r, col).isNull();
        // Each cell once at least; a subtotal of a single row prints that row's figure again.
        std::set<std::tuple<std::string, size_t, std::string>> celulas;
        for (const auto& f : mapa.figuras()) {
            if (!f.parcelas.empty()) continue;  // totals: below
            celulas.insert({f.celula.tabela, f.celula.linha, f.celula.coluna});
            const db::Value& v = c.mapa.at(f.celula.tabela)->at(f.celula.linha - 1, f.celula.coluna);
            bool achado = false;
            for (const print::Item& item : paginas.at(size_t(f.pagina)).items)
                if (const auto* t = std::get_if<print::TextItem>(&item); t && t->box == f.caixa) {
                    achado = true;
                    EXPECT_TRUE(t->text == print::formatAmount(v.asDouble()) || t->text == print::formatPercent(v.asDouble()))
                        << t->text.toStdString() << " " << f.celula.tabela << " " << f.celula.linha << " " << f.celula.coluna;
                }
            EXPECT_TRUE(achado);
            const auto celula = mapa.celulaEm(f.pagina, f.caixa.center());
            ASSERT_TRUE(celula);
            EXPECT_EQ(celula->linha, f.celula.linha);
            EXPECT_EQ(celula->coluna, f.celula.coluna);
        }
        EXPECT_EQ(celulas.size(), naoVazias) << quadro;
        EXPECT_FALSE(mapa.celulaEm(0, QPointF(1, 1)));
    }
}

// Every amount the pages print is a cell or a total of cells of one column: the sums of the groups
// and of the report list the rows they add, and their sum is the printed figure.
TEST(MapaFiguras, TodoTotalImpressoListaSuasParcelas) {
    for (int quadro : {1, 2, 3, 5}) {
        Calculado c(quadro);
        auto rel = reports::montaRelatorio(quadro, c.mapa, c.textos, reports::Entidade{});
        const std::vector<print::Page> paginas = print::layoutPages(rel->report());
        const reports::MapaFiguras mapa(quadro, c.mapa, c.textos, reports::Entidade{});
        size_t totais = 0;
        for (size_t p = 0; p < paginas.size(); ++p)
            for (const print::Item& item : paginas[p].items) {
                const auto* t = std::get_if<print::TextItem>(&item);
                if (!t || (!t->text.endsWith(QStringLiteral(",00")) && !t->text.contains(QLatin1Char(','))) ||
                    t->text.contains(QLatin1Char('/')) || t->text.contains(QLatin1Char(':')))
                    continue;
                bool numero = false;
                QString(t->text).remove(QLatin1Char('.')).remove(QLatin1Char('%')).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
                if (!numero) continue;
                const auto* f = mapa.figuraEm(int(p), t->box.center());
                ASSERT_TRUE(f) << "Quadro " << quadro << ", página " << p + 1 << ": " << t->text.toStdString()
                               << " sem origem";
                if (f->parcelas.empty()) continue;
                ++totais;
                const statements::OrigemValor o = statements::origemDaSoma(f->parcelas, c.mapa);
                EXPECT_EQ(print::formatAmount(o.soma), t->text) << quadro;
                EXPECT_EQ(o.componentes.size(), f->parcelas.size());
                EXPECT_EQ(o.celula.linha, 0u);
            }
        // Quadro 1 prints its totals from its title rows.
        if (quadro != 1) {
            EXPECT_GT(totais, 0u) << quadro;
        }
    }
}

// A double-click on a detail figure of the preview opens its entries; on a title, its components,
// each of which opens its own origin.
TEST(OrigemJanela, DoPreviewAosLancamentosEComponentes) {
    PreviewComOrigem p(1);
    auto& preview = *p.preview;
    auto pontoDe = [&](const std::string& coluna, bool detalhe) -> std::optional<QPoint> {
        for (const auto& f : p.mapa.figuras()) {
            const bool ehDetalhe = !p.c.mapa.at("Q1")->at(f.celula.linha - 1, "RECEITA").isNull();
            if (f.pagina == 0 && f.celula.coluna == coluna && ehDetalhe == detalhe) return PreviewComOrigem::ponto(f);
        }
        return std::nullopt;
    };
    auto abertas = &PreviewComOrigem::abertas;

    const auto detalhe = pontoDe("ACUMULADO", true);
    ASSERT_TRUE(detalhe);
    ASSERT_TRUE(preview.pedeOrigem(*detalhe));
    ASSERT_EQ(abertas().size(), 1u);
    janelas::TFrmOrigem* l = abertas()[0];
    EXPECT_EQ(l->origem().operacao, statements::Operacao::Lancamentos);
    EXPECT_GT(l->modelo()->rowCount(), 0);
    EXPECT_TRUE(l->lblSoma->text().contains(print::formatAmount(l->origem().valor.asDouble()))) << l->lblSoma->text().toStdString();
    // The search keeps the entries of one account.
    const QString conta = l->modelo()->texto(0, 3);
    l->edLocalizar->setText(conta);
    EXPECT_GT(l->modelo()->linhasFiltradas(), 0);
    for (int r = 0; r < l->modelo()->rowCount(); ++r) EXPECT_EQ(l->modelo()->texto(l->modelo()->linhaDaTabela(r), 3), conta);
    l->edLocalizar->setText(QStringLiteral("não existe em parte alguma"));
    EXPECT_EQ(l->modelo()->rowCount(), 0);

    QTemporaryDir pasta;
    ASSERT_TRUE(l->salvaCsv(pasta.filePath("origem.csv")));
    QFile csv(pasta.filePath("origem.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().contains("LINHA;PASSO;DATAE;BALCO"));
    ASSERT_TRUE(l->salvaXlsx(pasta.filePath("origem.xlsx")));
    EXPECT_TRUE(QFile::exists(pasta.filePath("origem.xlsx")));
    l->close();
    QApplication::processEvents();

    const auto titulo = pontoDe("PREV_INICIAL", false);
    ASSERT_TRUE(titulo);
    ASSERT_TRUE(preview.pedeOrigem(*titulo));
    ASSERT_EQ(abertas().size(), 1u);
    janelas::TFrmOrigem* t = abertas()[0];
    ASSERT_EQ(t->origem().operacao, statements::Operacao::Soma);
    ASSERT_GT(t->modelo()->rowCount(), 0);
    janelas::TFrmOrigem* desce = t->abreComponente(0);
    ASSERT_NE(desce, nullptr);
    EXPECT_EQ(desce->origem().celula.linha, t->origem().componentes[0].celula.linha);

    EXPECT_FALSE(preview.pedeOrigem(QPoint(2, 2)));  // the margin prints no figure
}

// A total of the report opens the rows it adds, and each of them its own entries.
TEST(OrigemJanela, TotalDoRelatorioAbreAsLinhasQueSoma) {
    PreviewComOrigem p(3);
    const reports::MapaFiguras::Figura* total = nullptr;
    for (const auto& f : p.mapa.figuras())
        if (f.pagina == 0 && f.parcelas.size() > 1 && f.celula.coluna == "EMPENHADO") total = &f;
    ASSERT_TRUE(total);
    ASSERT_TRUE(p.preview->pedeOrigem(PreviewComOrigem::ponto(*total)));
    ASSERT_EQ(p.abertas().size(), 1u);
    janelas::TFrmOrigem* t = p.abertas()[0];
    ASSERT_TRUE(t);
    EXPECT_EQ(t->origem().operacao, statements::Operacao::Soma);
    EXPECT_EQ(t->modelo()->rowCount(), int(total->parcelas.size()));
    EXPECT_TRUE(t->lblFigura->text().contains(QStringLiteral("total da coluna EMPENHADO"))) << t->lblFigura->text().toStdString();
    janelas::TFrmOrigem* desce = t->abreComponente(0);
    ASSERT_NE(desce, nullptr);
    EXPECT_EQ(desce->origem().operacao, statements::Operacao::Lancamentos);
    EXPECT_DOUBLE_EQ(desce->origem().soma, desce->origem().valor.asDouble());
}

// The list hands the view a batch at a time, so 100,000 entries cost one batch of rows to show.
TEST(OrigemJanela, ListaPreenchidaAoRolar) {
    db::MemTable t("lancamentos");
    t.addField("BALCO", db::FieldType::Text, 20);
    t.addField("VALOR", db::FieldType::Float);
    for (int i = 0; i < 100000; ++i) t.append({{"BALCO", i % 2 ? "621200000" : "621320000"}, {"VALOR", i * 0.01}});
    janelas::ModeloOrigem m(t);
    EXPECT_EQ(m.rowCount(), janelas::ModeloOrigem::kLote);
    ASSERT_TRUE(m.canFetchMore({}));
    m.fetchMore({});
    EXPECT_EQ(m.rowCount(), 2 * janelas::ModeloOrigem::kLote);
    m.filtra(QStringLiteral("621320000"));
    EXPECT_EQ(m.linhasFiltradas(), 50000);
    EXPECT_EQ(m.rowCount(), janelas::ModeloOrigem::kLote);
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), QStringLiteral("0,02"));
}

}  // namespace
