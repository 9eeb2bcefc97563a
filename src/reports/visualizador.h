#pragma once
// Where a report module's imprime hands its finished report: the preview window registers itself
// here (the desktop program); without one (tests, headless use) the report is only kept, and the
// module's ultimoRelatorio() gives it back.
// The report reads the module's row tables: the preview must be closed before the module is freed.
#include <functional>

#include "reports/relatorio_quadro.h"

namespace reports {

using Visualizador = std::function<void(RelatorioQuadro& relatorio)>;

void defineVisualizador(Visualizador visualizador);  // an empty one removes it
bool temVisualizador();
void mostraRelatorio(RelatorioQuadro& relatorio);  // no-op without a visualizer

}  // namespace reports
