/*
 * Keeps rows of Values under named, typed fields in memory and, while recording is on, keeps a
 * list of the inserts, updates and deletes made to them. Every value is coerced to its field's
 * type on append and set. rowChangeIndex_ runs parallel to rows_: each entry is the position in
 * changes_ of the change that row's edits feed, or kNoChange. Every method that adds, removes,
 * reorders or clears rows updates both vectors together so they stay the same length and in step.
 */
#include "db/mem_table.h"

#include <algorithm>
#include <sstream>

namespace db {

// Marks a row with no recorded change; size_t(-1) can never be a valid position in changes_.
constexpr size_t kNoChange = size_t(-1);

namespace {



// Ordering of two values of one field: nulls first, numbers by value, text byte-wise.
int compareValues(const Value& a, const Value& b) {
    // A null sorts before any value: null against 5 gives 0 - 1 = -1, and two nulls give 0.
    if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
    if (a.isNumber() && b.isNumber()) {
        double x = a.asDouble(), y = b.asDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.kind() == Value::Kind::Date && b.kind() == Value::Kind::Date) {
        const Date da = a.asDate(), dbb = b.asDate();
        return da < dbb ? -1 : (dbb < da ? 1 : 0);
    }
    if (a.isText() && b.isText()) {
        const int c = a.text().compare(b.text());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Mixed kinds, such as a number against text, fall back to comparing their string forms
    // byte-wise.
    std::string x = a.asString(), y = b.asString();
    return x.compare(y) < 0 ? -1 : (x.compare(y) > 0 ? 1 : 0);
}

// Splits a ";" list and trims spaces at both ends, dropping empty items: " A ; ;B" gives {"A",
// "B"}.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ';');) {
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// Values as the field's type keeps them: integers stay integers, floats become doubles.
Value coerce(const FieldDef& f, const Value& v) {
    if (v.isNull()) return v;
    switch (f.type) {
        // Numbers and text are converted; any other kind, such as a Date in an Integer field, is
        // kept as given.
        case FieldType::Integer: return v.isNumber() || v.isText() ? Value(v.asInt()) : v;
        case FieldType::Float: return v.isNumber() || v.isText() ? Value(v.asDouble()) : v;
        case FieldType::Text: return v.isText() ? v : Value(v.asString());
        default: return v;
    }
}

}  // namespace

void MemTable::addField(const std::string& name, FieldType type, int size) {
    // Each row holds exactly one value per field, so the field list is fixed once rows exist.
    if (!rows_.empty()) throw DatasetError(name_ + ": Cannot perform this operation on an open dataset");
    for (const auto& f : fields_)
        if (f.name == name) throw DatasetError(name_ + ": Duplicate field name '" + name + "'");
    fields_.push_back({name, type, size});
}

int MemTable::fieldIndex(const std::string& name) const {
    // An exact match wins before the case-insensitive pass: with fields "Nome" and "NOME", asking
    // for "NOME" finds the second.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name) return int(i);
    for (size_t i = 0; i < fields_.size(); ++i) {
        const std::string& f = fields_[i].name;
        if (f.size() == name.size() &&
            std::equal(f.begin(), f.end(), name.begin(),
                       [](char a, char b) { return std::toupper((unsigned char)a) == std::toupper((unsigned char)b); }))
            return int(i);
    }
    throw DatasetError(name_ + ": Field '" + name + "' not found");
}

const Value& MemTable::at(size_t row, const std::string& field) const {
    return rows_.at(row).at(size_t(fieldIndex(field)));
}

size_t MemTable::append(const std::vector<std::pair<std::string, Value>>& values) {
    std::vector<Value> row(fields_.size());
    for (const auto& [name, v] : values) {
        row[size_t(fieldIndex(name))] = v;  // converted to the field's type below
    }
    return appendRow(std::move(row));
}

size_t MemTable::appendRow(std::vector<Value> row) {
    // A shorter row is padded with nulls for the missing trailing fields.
    if (row.size() > fields_.size()) throw DatasetError(name_ + ": more values than fields");
    row.resize(fields_.size());
    for (size_t i = 0; i < row.size(); ++i) row[i] = coerce(fields_[i], row[i]);
    if (!recordsChanges_) {
        rows_.push_back(std::move(row));
        rowChangeIndex_.push_back(kNoChange);
        return rows_.size() - 1;
    }
    // The row is copied rather than moved because both rows_ and the Insert change keep it.
    rows_.push_back(row);
    changes_.push_back({Change::Kind::Insert, {}, row});
    rowChangeIndex_.push_back(changes_.size() - 1);
    return rows_.size() - 1;
}

void MemTable::set(size_t row, const std::string& field, const Value& value) {
    int i = fieldIndex(field);
    std::vector<Value>& r = rows_.at(row);
    if (!recordsChanges_) {
        r[size_t(i)] = coerce(fields_[size_t(i)], value);
        return;
    }
    // The first edit of an unchanged row records an Update whose oldValues is the row before that
    // edit; later edits reuse the same change and only refresh newValues. Edits to an inserted row
    // land in its Insert's newValues.
    size_t& ci = rowChangeIndex_.at(row);
    if (ci == kNoChange) {
        changes_.push_back({Change::Kind::Update, r, {}});
        ci = changes_.size() - 1;
    }
    r[size_t(i)] = coerce(fields_[size_t(i)], value);
    changes_[ci].newValues = r;
}

void MemTable::remove(size_t row) {
    size_t ci = rowChangeIndex_.at(row);
    if (!recordsChanges_) {
        // nothing recorded
    } else if (ci != kNoChange && changes_[ci].kind == Change::Kind::Insert) {
        changes_.erase(changes_.begin() + long(ci));
        for (auto& x : rowChangeIndex_)
            if (x != kNoChange && x > ci) --x;
    } else {
        // A delete records the values as they were before any recorded update, so
        // update-then-delete leaves one Delete holding the original values.
        std::vector<Value> old = ci == kNoChange ? rows_[row] : changes_[ci].oldValues;
        if (ci != kNoChange) {
            changes_.erase(changes_.begin() + long(ci));
            for (auto& x : rowChangeIndex_)
                if (x != kNoChange && x > ci) --x;
        }
        changes_.push_back({Change::Kind::Delete, old, {}});
    }
    rows_.erase(rows_.begin() + long(row));
    rowChangeIndex_.erase(rowChangeIndex_.begin() + long(row));
}

void MemTable::clear() {
    rows_.clear();
    rowChangeIndex_.clear();
    changes_.clear();
}

std::optional<size_t> MemTable::locate(const std::vector<std::string>& fields, const std::vector<Value>& values) const {
    std::vector<int> idx;
    for (const auto& f : fields) idx.push_back(fieldIndex(f));
    for (size_t r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) {
            const Value& a = rows_[r][size_t(idx[k])];
            // Fields without a matching value compare against null: locate({"A","B"}, {1}) finds a
            // row where A is 1 and B is null.
            const Value& b = k < values.size() ? values[k] : Value();
            if (a.isNull() || b.isNull()) all = a.isNull() && b.isNull();
            else if (a.isNumber() && b.isNumber()) all = a.asDouble() == b.asDouble();
            else all = a.asString() == b.asString();
        }
        if (all) return r;
    }
    return std::nullopt;
}

void MemTable::setIndexFieldNames(const std::string& list) {
    std::vector<int> idx;
    for (const auto& f : splitList(list)) idx.push_back(fieldIndex(f));
    // An empty or all-blank list leaves the current order untouched.
    if (idx.empty()) return;
    std::vector<size_t> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The stable sort keeps rows with equal keys in their current order. rowChangeIndex_ is
    // permuted the same way, so each row keeps its change.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (int i : idx) {
            int c = compareValues(rows_[a][size_t(i)], rows_[b][size_t(i)]);
            if (c) return c < 0;
        }
        return false;
    });
    std::vector<std::vector<Value>> rows;
    std::vector<size_t> changeIdx;
    rows.reserve(rows_.size());
    for (size_t i : order) {
        rows.push_back(std::move(rows_[i]));
        changeIdx.push_back(rowChangeIndex_[i]);
    }
    rows_ = std::move(rows);
    rowChangeIndex_ = std::move(changeIdx);
}

double MemTable::sum(const std::string& field, const std::function<bool(const MemTable&, size_t)>& keep) const {
    int i = fieldIndex(field);
    double total = 0;
    for (size_t r = 0; r < rows_.size(); ++r)
        if (!keep || keep(*this, r)) total += rows_[r][size_t(i)].asDouble();
    return total;
}

}  // namespace db

namespace db {

void MemTable::setRecordsChanges(bool on) {
    recordsChanges_ = on;
    // Turning recording off discards the recorded changes and resets every row to kNoChange, so
    // turning it back on starts from the current rows.
    if (!on) clearChanges();
}

void MemTable::clearChanges() {
    changes_.clear();
    std::fill(rowChangeIndex_.begin(), rowChangeIndex_.end(), kNoChange);
}

}  // namespace db
