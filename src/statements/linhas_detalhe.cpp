/*
 * aplicaPasso writes one criterion's query rows into CDS under the pass scheme. aplicaLinha runs,
 * in familia's order, each criterion of the given quadro and seq, pairing criterios[k] with
 * porCriterio[k].
 */
#include "statements/linhas_detalhe.h"

#include "statements/indice_linhas.h"
#include "statements/valores.h"

namespace statements {

void aplicaPasso(db::MemTable& CDS, const LinhasDoCriterio& rs, int quadro, int seq, const std::string& titulo,
                 const EsquemaDetalhe& esquema, const Passo& passo, int divisor) {
    std::vector<int> colunasTexto;
    for (const std::string& c : esquema.textos) colunasTexto.push_back(rs.fieldIndex(c));
    const int cValor = int(rs.fields().size()) - 1;

    std::vector<std::string> camposChave = {"QUADRO"};
    camposChave.insert(camposChave.end(), esquema.chave.begin(), esquema.chave.end());
    // Built once per pass. Rows appended earlier in this same pass are indexed by the next
    // procura, so a later query row with the same key updates the row appended before it instead
    // of adding another.
    IndiceLinhas porChave(CDS, camposChave);  // a journal of many codes makes a large table
    const db::Value tituloDaLinha(titulo);   // one text that every row of the pass shares

    for (size_t i = 0; i < rs.size(); ++i) {
        const double w = r2(valorDe(rs.at(i, cValor)) / divisor);

        std::vector<std::pair<std::string, db::Value>> linha = {{"QUADRO", quadro}, {"SEQ", seq}, {"TITULO", tituloDaLinha}};
        for (size_t k = 0; k < esquema.textos.size(); ++k)
            linha.emplace_back(esquema.textos[k], textoDe(rs.at(i, colunasTexto[k])));

        // Pass 1 never looks up, so it appends even when a row with the same key already exists
        // from another line.
        if (passo.numero > 1) {
            std::vector<db::Value> chave = {db::Value(quadro)};
            for (const std::string& c : esquema.chave) chave.emplace_back(textoDe(rs.at(i, rs.fieldIndex(c))));
            if (const auto achada = porChave.procura(chave)) {
                // Subtracting passes take w from the found value; other passes overwrite the
                // column with w.
                const double novo = passo.subtrai ? CDS.at(*achada, passo.coluna).asDouble() - w : w;
                CDS.set(*achada, passo.coluna, novo);
                continue;
            }
        }
        // A new row gets zero in every amount column except the pass's own.
        for (const std::string& c : esquema.valores)
            linha.emplace_back(c, c == passo.coluna ? (passo.subtrai ? -w : w) : 0.0);
        CDS.append(linha);
    }
}

void aplicaLinha(db::MemTable& CDS, const ResultadoFamilia& familia, int quadro, int seq, const std::string& titulo,
                 const EsquemaDetalhe& esquema, int divisor) {
    for (size_t k = 0; k < familia.criterios.size(); ++k) {
        const CriterioPasso& c = familia.criterios[k];
        if (c.quadro != quadro || c.linha != seq) continue;
        aplicaPasso(CDS, familia.porCriterio[k], quadro, seq, titulo, esquema, {c.passo, c.coluna, c.subtrai}, divisor);
    }
}

}  // namespace statements
