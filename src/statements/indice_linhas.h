#pragma once
// IndiceLinhas: MemTable::locate on a fixed list of key fields, in constant time, for a row table
// that only grows while it is used and whose key columns are never edited (the pass scheme appends
// rows and edits only their amounts). It finds the first row with the key, as locate does: null
// matches null only, numbers compare as numbers, texts byte for byte.
//
//   IndiceLinhas porChave(CDS, {"QUADRO", "RECEITA"});
//   if (auto r = porChave.procura({db::Value(1), db::Value(codre)})) CDS.set(*r, "ACUMULADO", w);
//   else CDS.append(...);   // seen by the next procura
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/mem_table.h"

namespace statements {

class IndiceLinhas {
public:
    IndiceLinhas(const db::MemTable& tabela, const std::vector<std::string>& campos);

    std::optional<size_t> procura(const std::vector<db::Value>& valores);

private:
    void acompanha();  // indexes the rows appended since the last look-up
    // campo(k): the key's k-th value.
    template <class Campo>
    uint64_t hash(Campo campo) const;
    template <class Campo>
    std::optional<size_t> primeiraCom(uint64_t h, Campo campo) const;

    const db::MemTable& tabela_;
    std::vector<int> colunas_;
    // Per hash of a key, the first row of each key with that hash: the key is read from the table
    // itself, not kept a second time.
    std::unordered_multimap<uint64_t, size_t> primeira_;
    size_t indexadas_ = 0;
};

}  // namespace statements
