/*
 * Builds a statement's report. montaRelatorio checks the number, then RelatorioMontado wraps each
 * named row table of the statement in a DadosTabela source and keeps ownership of it. The shared
 * page frame is then applied, followed by the statement's layout over those sources. Because the
 * sources belong to the returned object, they live exactly as long as the report does.
 */
#include "reports/relatorio_quadro.h"

#include <stdexcept>

#include "reports/dados_tabela.h"
#include "reports/moldura.h"
#include "reports/quadros_relatorio.h"

namespace reports {

namespace {

// The report and the sources it reads, kept together.
class RelatorioMontado : public RelatorioQuadro {
public:
    RelatorioMontado(int quadro, const Tabelas& tabelas) : RelatorioQuadro(quadro) {
        for (const std::string& nome : nomesTabelas(quadro)) {
            const auto it = tabelas.find(nome);
            // A name missing from the map, or mapped to null, aborts construction with
            // std::invalid_argument.
            if (it == tabelas.end() || !it->second)
                throw std::invalid_argument("Tabela " + nome + " ausente para o Quadro " + std::to_string(quadro));
            dados_.push_back(std::make_unique<DadosTabela>(*it->second));
        }
    }
    Fontes fontes() const {
        Fontes f;
        for (const auto& d : dados_) f.push_back(d.get());
        return f;
    }

private:
    std::vector<std::unique_ptr<DadosTabela>> dados_;
};

}  // namespace

std::unique_ptr<RelatorioQuadro> montaRelatorio(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos,
                                                const Entidade& entidade) {
    if (!quadroValido(quadro)) throw std::invalid_argument("Quadro sem relatório: " + std::to_string(quadro));
    auto rel = std::make_unique<RelatorioMontado>(quadro, tabelas);
    print::Report& r = rel->report();
    aplicaMoldura(r, molduraDoQuadro(quadro), entidade, textos);
    // The frame goes on first and the layout second. The sources reach the layout in nomesTabelas
    // order.
    relatorioDoQuadro(quadro)->layout(r, rel->fontes());
    return rel;
}

}  // namespace reports
