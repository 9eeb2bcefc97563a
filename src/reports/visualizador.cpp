/*
 * Keeps one visualizer for the whole process in a function-local static and passes each finished
 * report to it when one is set.
 */
#include "reports/visualizador.h"

namespace reports {

namespace {
Visualizador& atual() {
    static Visualizador v;
    return v;
}
}  // namespace

// Moving in an empty function clears the slot, and mostraRelatorio then does nothing.
void defineVisualizador(Visualizador visualizador) { atual() = std::move(visualizador); }
void mostraRelatorio(RelatorioQuadro& relatorio) {
    if (atual()) atual()(relatorio);
}

}  // namespace reports
