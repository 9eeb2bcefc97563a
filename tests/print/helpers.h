/*
 * Scans the items of laid-out pages: findAll returns every text item whose text matches exactly,
 * with its page number; texts lists a page's texts in item order; count counts the items holding
 * one variant alternative.
 */
#pragma once
// Reading laid-out pages in tests.
#include <QString>
#include <vector>

#include "print/print.h"

namespace testprint {

struct Found {
    int page;  // 1-based
    print::TextItem item;
};

inline std::vector<Found> findAll(const std::vector<print::Page>& pages, const QString& text) {
    std::vector<Found> out;
    for (const auto& p : pages)
        for (const auto& i : p.items)
            if (auto t = std::get_if<print::TextItem>(&i); t && t->text == text) out.push_back({p.number, *t});
    return out;
}

inline QStringList texts(const print::Page& page) {
    QStringList out;
    for (const auto& i : page.items)
        if (auto t = std::get_if<print::TextItem>(&i)) out << t->text;
    return out;
}

template <class T>
int count(const print::Page& page) {
    int n = 0;
    // holds_alternative yields a bool, which adds 0 or 1.
    for (const auto& i : page.items) n += std::holds_alternative<T>(i);
    return n;
}

}  // namespace testprint
