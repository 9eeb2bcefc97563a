#pragma once
// MemTable: the in-memory row table of the statements (a client dataset without the database).
// Field definitions, append/edit/post, lookup by several columns, ordering by an index field list
// ("QUADRO;SEQ;RECEITA", stable), sums over rows kept by a predicate, and a record of changes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/error.h"
#include "db/value.h"

namespace db {

enum class FieldType { Integer, Text, Float, Date, Timestamp, Blob };

struct FieldDef {
    std::string name;
    FieldType type;
    int size = 0;  // characters for Text
};

class MemTable {
public:
    explicit MemTable(std::string name = "cds") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Field definitions; defining fields on a table with rows is a DatasetError.
    void addField(const std::string& name, FieldType type, int size = 0);
    const std::vector<FieldDef>& fields() const { return fields_; }
    bool hasFields() const { return !fields_.empty(); }
    int fieldIndex(const std::string& name) const;  // DatasetError "<table>: Field 'X' not found"

    // Rows.
    size_t size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.empty(); }
    const Value& at(size_t row, const std::string& field) const;
    const Value& at(size_t row, int field) const { return rows_.at(row).at(field); }
    const std::vector<Value>& row(size_t row) const { return rows_.at(row); }

    // Append a row: fields not named are null. Returns its index.
    size_t append(const std::vector<std::pair<std::string, Value>>& values);
    // Append a row given in field order (missing trailing fields null).
    size_t appendRow(std::vector<Value> values);
    // Edit fields of one row (an "edit ... post").
    void set(size_t row, const std::string& field, const Value& value);
    void remove(size_t row);
    void clear();  // "empty the table": rows gone, fields kept, change record cleared

    // First row (in current order) whose named fields equal the values (exact, case-sensitive text).
    std::optional<size_t> locate(const std::vector<std::string>& fields, const std::vector<Value>& values) const;

    // Reorders rows by the index field list ("A;B;C"), ascending, stable; nulls first.
    void setIndexFieldNames(const std::string& list);

    // Sum of a numeric field over rows kept by the predicate (null counts as 0).
    double sum(const std::string& field, const std::function<bool(const MemTable&, size_t)>& keep = {}) const;

    // Record of changes since the last clearChanges(): each changed row's old and new values.
    struct Change {
        enum class Kind { Insert, Update, Delete } kind;
        std::vector<Value> oldValues;  // empty for Insert
        std::vector<Value> newValues;  // empty for Delete
    };
    const std::vector<Change>& changes() const { return changes_; }
    void clearChanges();
    // A table that is never written back (computed rows) need not record its changes: each would
    // hold its row a second time. Turning it off clears the record.
    void setRecordsChanges(bool on);

private:
    std::string name_;
    std::vector<FieldDef> fields_;
    std::vector<std::vector<Value>> rows_;
    std::vector<size_t> rowChangeIndex_;  // per row: index into changes_ of its open insert/update, or npos
    std::vector<Change> changes_;
    bool recordsChanges_ = true;
};

}  // namespace db
