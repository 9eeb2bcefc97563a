/*
 * A process-wide pointer names the source in use, starting at a static FonteSql; FonteAtiva swaps
 * it in and puts the previous one back, so installs must end in reverse order.
 */
#include "statements/fonte_agrupada.h"

#include "data/base_dados.h"

namespace statements {

namespace {
FonteSql fonteSql;
FonteAgrupada* fonte = &fonteSql;
}  // namespace

const db::MemTable& FonteSql::consulta(const ConsultaAgrupada& pedido) {
    data::Tdm& dm = data::Tdm::current();
    dm.abreClasse(pedido.sql);
    return dm.cdsClasse;
}

FonteAgrupada& fonteAtual() { return *fonte; }

FonteAtiva::FonteAtiva(FonteAgrupada& nova) : anterior_(fonte) { fonte = &nova; }
FonteAtiva::~FonteAtiva() { fonte = anterior_; }

}  // namespace statements
