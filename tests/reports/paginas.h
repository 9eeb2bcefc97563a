#pragma once
// Reading laid-out pages in tests: the texts on a page and where they are.
#include <QString>
#include <vector>

#include "db/mem_table.h"
#include "print/fonts.h"
#include "print/items.h"

namespace teste {

inline std::vector<const print::TextItem*> textos(const print::Page& p) {
    std::vector<const print::TextItem*> out;
    for (const auto& item : p.items)
        if (const auto* t = std::get_if<print::TextItem>(&item)) out.push_back(t);
    return out;
}

// Items whose text is exactly `texto`.
inline std::vector<const print::TextItem*> todos(const print::Page& p, const QString& texto) {
    std::vector<const print::TextItem*> out;
    for (const auto* t : textos(p))
        if (t->text == texto) out.push_back(t);
    return out;
}

inline const print::TextItem* acha(const print::Page& p, const QString& texto) {
    const auto v = todos(p, texto);
    return v.empty() ? nullptr : v.front();
}

inline int conta(const std::vector<print::Page>& pages, const QString& texto) {
    int n = 0;
    for (const auto& p : pages) n += int(todos(p, texto).size());
    return n;
}

template <class T>
std::vector<const T*> itens(const print::Page& p) {
    std::vector<const T*> out;
    for (const auto& item : p.items)
        if (const auto* t = std::get_if<T>(&item)) out.push_back(t);
    return out;
}

// Where a text's ink lies: its measured width placed in its box as aligned, one line high.
inline QRectF tinta(const print::TextItem& t) {
    const double w = print::textWidthMm(t.font, t.text);
    const double h = print::lineHeightMm(t.font);
    double x = t.box.left();
    if (t.align == print::Align::Right) x = t.box.right() - w;
    else if (t.align == print::Align::Center) x = t.box.center().x() - w / 2;
    return QRectF(x, t.box.top(), w, h);
}

// No two texts on the page overlap (ink shrunk a little for rounding).
inline bool semSobreposicao(const print::Page& p, QString* onde = nullptr) {
    const auto ts = textos(p);
    std::vector<QRectF> r;
    for (const auto* t : ts) r.push_back(tinta(*t).adjusted(0.05, 0.3, -0.05, -0.3));
    for (size_t i = 0; i < ts.size(); ++i)
        for (size_t j = i + 1; j < ts.size(); ++j) {
            const QRectF& a = r[i];
            const QRectF& b = r[j];
            if (a.intersects(b)) {
                if (onde) *onde = ts[i]->text + " x " + ts[j]->text;
                return false;
            }
        }
    return true;
}

// A MemTable from column definitions and rows of values.
inline db::MemTable tabela(const std::vector<db::FieldDef>& campos,
                           const std::vector<std::vector<db::Value>>& linhas) {
    db::MemTable t;
    for (const auto& c : campos) t.addField(c.name, c.type, c.size);
    for (const auto& l : linhas) {
        std::vector<std::pair<std::string, db::Value>> v;
        for (size_t i = 0; i < l.size() && i < campos.size(); ++i) v.emplace_back(campos[i].name, l[i]);
        t.append(v);
    }
    return t;
}

}  // namespace teste
