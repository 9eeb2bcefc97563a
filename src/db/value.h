#pragma once
// One database value: null, integer, scaled decimal (NUMERIC), double, text, date, timestamp or blob.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// A value takes 16 bytes, whatever it holds: the row tables of a large journal hold millions of them.
// Numbers and dates are kept in place, and so is a text of up to 14 bytes (most codes); a longer
// text, a timestamp or a blob lives in a block that copies of the value share (never changed).
class Value {
public:
    enum class Kind : uint8_t { Null, Integer, Decimal, Double, Text, Date, Timestamp, Blob };

    Value() noexcept { raw_[kKind] = uint8_t(Kind::Null); }
    Value(std::nullptr_t) noexcept : Value() {}
    Value(int v) noexcept : Value(int64_t(v)) {}
    Value(int64_t v) noexcept;
    Value(Decimal v) noexcept;
    Value(double v) noexcept;
    Value(const char* v) : Value(std::string_view(v)) {}
    Value(const std::string& v) : Value(std::string_view(v)) {}
    Value(std::string_view v);
    Value(Date v) noexcept;
    Value(const Timestamp& v);
    Value(Blob v);

    Value(const Value& o) noexcept;
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o) noexcept;
    Value& operator=(Value&& o) noexcept;
    ~Value() { solta(); }

    Kind kind() const noexcept { return Kind(raw_[kKind]); }
    bool isNull() const noexcept { return kind() == Kind::Null; }
    bool isText() const noexcept { return kind() == Kind::Text; }
    bool isNumber() const noexcept;  // integer, decimal or double

    // The text of a text value, valid while the value lives (empty for any other kind).
    std::string_view text() const noexcept;
    // The decimal of a decimal value ({0, 0} for any other kind).
    Decimal decimal() const noexcept;

    // Conversions; a null reads as 0 / "" / default date. Text converts to numbers only when it is one
    // (otherwise a ConversionError with a message naming the text).
    int64_t asInt() const;
    double asDouble() const;
    std::string asString() const;  // numbers with '.' decimal point, dates as DD/MM/AAAA
    Date asDate() const;
    Timestamp asTimestamp() const;
    const Blob& asBlob() const;

    // Equal when of the same kind and value (texts byte for byte).
    bool operator==(const Value& o) const noexcept;

private:
    // raw_[0..7]: the number or the shared block; raw_[0..11]: a date; raw_[0..13]: a short text;
    // raw_[8..11]: a decimal's scale; raw_[kAux]: a short text's length, or kLonga for a shared one.
    static constexpr int kAux = 14, kKind = 15;
    static constexpr uint8_t kLonga = 0xFF;
    static constexpr size_t kCurta = 14;

    void* bloco() const noexcept;
    void poeBloco(void* p) noexcept;
    bool compartilha() const noexcept;  // holds a shared block
    std::atomic<uint32_t>& contagem() const noexcept;  // of the shared block
    void retem() const noexcept;
    void solta() noexcept;

    alignas(8) unsigned char raw_[16];
};

static_assert(sizeof(Value) == 16);

}  // namespace db
