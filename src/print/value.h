#pragma once
// What a report reads: rows of values from a DataSource. The report modules adapt their row tables
// to this interface, so the engine knows nothing of where the rows come from.
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace print {

// One field value: null, number or text.
using Value = std::variant<std::monostate, double, QString>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }
inline bool isNumber(const Value& v) { return std::holds_alternative<double>(v); }
double toNumber(const Value& v);   // null and text read as 0
QString toText(const Value& v);    // null reads as ""; numbers as plain text ("12", "1.5")

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    // An unknown field reads as null.
    virtual Value value(int row, const QString& field) const = 0;
};

// A DataSource held in memory: named columns, rows appended in print order.
class TableSource : public DataSource {
public:
    explicit TableSource(QStringList fields) : fields_(std::move(fields)) {}
    void append(std::vector<Value> row);  // one value per field, missing ones null
    void clear() { rows_.clear(); }
    int rowCount() const override { return int(rows_.size()); }
    Value value(int row, const QString& field) const override;

private:
    QStringList fields_;
    std::vector<std::vector<Value>> rows_;
};

}  // namespace print
