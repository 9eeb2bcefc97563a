#pragma once
// One database value: null, integer, scaled decimal (NUMERIC), double, text, date, timestamp or blob.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace db {

struct Date {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const Date&) const = default;
    std::string toBr() const;      // "DD/MM/AAAA"
};

struct Timestamp {
    Date date;
    int hour = 0, minute = 0, second = 0, fraction = 0;  // fraction in 1/10000 s
    auto operator<=>(const Timestamp&) const = default;
};

// NUMERIC/DECIMAL as the engine sends it: an integer and a power-of-ten scale (scale -2 = cents).
struct Decimal {
    int64_t value = 0;
    int scale = 0;
    double toDouble() const;
    bool operator==(const Decimal&) const = default;
};

struct Blob {
    std::string bytes;  // raw bytes; text blobs are converted to UTF-8 when read
    bool operator==(const Blob&) const = default;
};

class Value {
public:
    using Storage = std::variant<std::monostate, int64_t, Decimal, double, std::string, Date, Timestamp, Blob>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(int64_t(v)) {}
    Value(int64_t v) : v_(v) {}
    Value(Decimal v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Date v) : v_(v) {}
    Value(Timestamp v) : v_(v) {}
    Value(Blob v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isNumber() const;  // integer, decimal or double

    // Conversions; a null reads as 0 / "" / default date. Text converts to numbers only when it is one
    // (otherwise std::invalid_argument with a message naming the text).
    int64_t asInt() const;
    double asDouble() const;
    std::string asString() const;  // numbers with '.' decimal point, dates as DD/MM/AAAA
    Date asDate() const;
    Timestamp asTimestamp() const;
    const Blob& asBlob() const;

    const Storage& storage() const { return v_; }
    bool operator==(const Value& o) const = default;

private:
    Storage v_;
};

}  // namespace db
