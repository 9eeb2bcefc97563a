#include "db/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "db/error.h"

namespace db {

std::string Date::toBr() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
    return buf;
}

double Decimal::toDouble() const {
    // Divide by the exact power of ten so 50055 / 100 gives the double nearest to 500.55.
    if (scale == 0) return double(value);
    double p = 1;
    for (int i = 0; i < std::abs(scale); ++i) p *= 10;
    return scale < 0 ? double(value) / p : double(value) * p;
}

bool Value::isNumber() const {
    return std::holds_alternative<int64_t>(v_) || std::holds_alternative<Decimal>(v_) ||
           std::holds_alternative<double>(v_);
}

namespace {

[[noreturn]] void notInteger(const std::string& s) {
    throw ConversionError("'" + s + "' is not a valid integer value");
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

int64_t Value::asInt() const {
    if (isNull()) return 0;
    if (auto p = std::get_if<int64_t>(&v_)) return *p;
    if (auto p = std::get_if<Decimal>(&v_)) return int64_t(std::llround(p->toDouble()));
    if (auto p = std::get_if<double>(&v_)) return int64_t(std::llround(*p));
    if (auto p = std::get_if<std::string>(&v_)) {
        std::string t = trim(*p);
        int64_t out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) notInteger(*p);
        return out;
    }
    throw ConversionError("Valor não pode ser convertido em número inteiro");
}

double Value::asDouble() const {
    if (isNull()) return 0;
    if (auto p = std::get_if<int64_t>(&v_)) return double(*p);
    if (auto p = std::get_if<Decimal>(&v_)) return p->toDouble();
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<std::string>(&v_)) {
        std::string t = trim(*p);
        double out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size())
            throw ConversionError("'" + *p + "' is not a valid floating point value");
        return out;
    }
    throw ConversionError("Valor não pode ser convertido em número");
}

std::string Value::asString() const {
    struct V {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(const Decimal& d) const {
            if (d.scale >= 0) return std::to_string(d.toDouble());
            bool neg = d.value < 0;
            uint64_t mag = neg ? uint64_t(0) - uint64_t(d.value) : uint64_t(d.value);
            std::string digits = std::to_string(mag);
            size_t sc = size_t(-d.scale);
            if (digits.size() <= sc) digits.insert(0, sc + 1 - digits.size(), '0');
            digits.insert(digits.size() - sc, ".");
            return (neg ? "-" : "") + digits;
        }
        std::string operator()(double v) const {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", v);
            return buf;
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Date& d) const { return d.toBr(); }
        std::string operator()(const Timestamp& t) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", t.hour, t.minute, t.second);
            return t.date.toBr() + buf;
        }
        std::string operator()(const Blob& b) const { return b.bytes; }
    };
    return std::visit(V{}, v_);
}

Date Value::asDate() const {
    if (isNull()) return {};
    if (auto p = std::get_if<Date>(&v_)) return *p;
    if (auto p = std::get_if<Timestamp>(&v_)) return p->date;
    throw ConversionError("'" + asString() + "' is not a valid date");
}

Timestamp Value::asTimestamp() const {
    if (isNull()) return {};
    if (auto p = std::get_if<Timestamp>(&v_)) return *p;
    if (auto p = std::get_if<Date>(&v_)) return Timestamp{*p};
    throw ConversionError("'" + asString() + "' is not a valid timestamp");
}

const Blob& Value::asBlob() const {
    static const Blob empty;
    if (isNull()) return empty;
    if (auto p = std::get_if<Blob>(&v_)) return *p;
    throw ConversionError("Valor não é um campo binário");
}

}  // namespace db
