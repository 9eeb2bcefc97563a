#pragma once
// Where a report module's imprime hands its finished report: the preview window registers itself
// here (the desktop program); without one (tests, headless use) the module only keeps the report.
// The report reads the module's row tables: the preview must be closed before the module is freed.
#include <functional>

#include "reports/relatorio_quadro.h"

namespace reports {

using Visualizador = std::function<void(RelatorioQuadro& relatorio)>;

void defineVisualizador(Visualizador visualizador);  // an empty one removes it
void mostraRelatorio(RelatorioQuadro& relatorio);  // no-op without a visualizer

}  // namespace reports
