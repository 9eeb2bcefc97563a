/*
 * Reads field values for the engine. toNumber and toText unpack the Value variant, and TableSource
 * stores rows as vectors in field order, found by field position.
 */
#include "print/value.h"

namespace print {

double toNumber(const Value& v) {
    if (auto d = std::get_if<double>(&v)) return *d;
    return 0;
}

QString toText(const Value& v) {
    if (auto s = std::get_if<QString>(&v)) return *s;
    if (auto d = std::get_if<double>(&v)) return QString::number(*d, 'g', 15);
    return {};
}

void TableSource::append(std::vector<Value> row) {
    // Pads short rows with nulls and drops values beyond the field count.
    row.resize(size_t(fields_.size()));
    rows_.push_back(std::move(row));
}

Value TableSource::value(int row, const QString& field) const {
    const int col = int(fields_.indexOf(field));
    if (col < 0 || row < 0 || row >= rowCount()) return {};
    return rows_[size_t(row)][size_t(col)];
}

}  // namespace print
