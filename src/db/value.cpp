/*
 * Implements Value's 16-byte storage. The last byte holds the kind. Numbers, dates and texts of up
 * to 14 bytes sit in the bytes before it, while longer texts, timestamps and blobs live in
 * reference-counted heap blocks whose pointer fills the first 8 bytes. A copy raises a block's
 * count, a move hands over the bytes and leaves the source null, and solta frees a block when its
 * last holder lets go. The conversions then read the bytes by kind.
 */
#include "db/value.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "db/error.h"

namespace db {

std::string Date::toBr() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
    return buf;
}

// A positive scale multiplies and a negative one divides, so {1234, -3} gives 1.234 and {12, 3}
// gives 12000.
double Decimal::toDouble() const {
    // Divide by the exact power of ten so 50055 / 100 gives the double nearest to 500.55.
    if (scale == 0) return double(value);
    double p = 1;
    for (int i = 0; i < std::abs(scale); ++i) p *= 10;
    return scale < 0 ? double(value) / p : double(value) * p;
}

namespace {

// The shared blocks, each with its count of values holding it first.
struct TextoLongo {
    // A long text's bytes follow this header in the same allocation, so data() points just past
    // it. The count starts at 1 for the Value that creates the block.
    std::atomic<uint32_t> refs{1};
    uint32_t size = 0;
    char* data() { return reinterpret_cast<char*>(this + 1); }
};
struct CaixaTimestamp {
    std::atomic<uint32_t> refs{1};
    Timestamp t;
};
struct CaixaBlob {
    std::atomic<uint32_t> refs{1};
    Blob b;
};

template <class T>
void escreve(unsigned char* raw, const T& v) {
    std::memcpy(raw, &v, sizeof v);
}
template <class T>
T le(const unsigned char* raw) {
    T v;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

}  // namespace

Value::Value(int64_t v) noexcept {
    escreve(raw_, v);
    raw_[kKind] = uint8_t(Kind::Integer);
}

Value::Value(Decimal v) noexcept {
    escreve(raw_, v.value);
    escreve(raw_ + 8, int32_t(v.scale));
    raw_[kKind] = uint8_t(Kind::Decimal);
}

Value::Value(double v) noexcept {
    escreve(raw_, v);
    raw_[kKind] = uint8_t(Kind::Double);
}

Value::Value(std::string_view v) {
    // Up to 14 bytes are kept in raw_ with the length in raw_[kAux]. A 20-byte text instead goes
    // to a TextoLongo, and raw_[kAux] becomes kLonga.
    if (v.size() <= kCurta) {
        if (!v.empty()) std::memcpy(raw_, v.data(), v.size());
        raw_[kAux] = uint8_t(v.size());
    } else {
        raw_[kKind] = uint8_t(Kind::Null);  // until the block exists, should its allocation throw
        if (v.size() > UINT32_MAX) throw ConversionError("Texto longo demais para um valor");
        // The header and the text share one allocation, which solta frees with the matching
        // operator delete.
        auto* t = new (::operator new(sizeof(TextoLongo) + v.size())) TextoLongo;
        t->size = uint32_t(v.size());
        std::memcpy(t->data(), v.data(), v.size());
        raw_[kAux] = kLonga;
        poeBloco(t);
    }
    raw_[kKind] = uint8_t(Kind::Text);
}

Value::Value(Date v) noexcept {
    escreve(raw_, int32_t(v.year));
    escreve(raw_ + 4, int32_t(v.month));
    escreve(raw_ + 8, int32_t(v.day));
    raw_[kKind] = uint8_t(Kind::Date);
}

Value::Value(const Timestamp& v) {
    raw_[kKind] = uint8_t(Kind::Null);  // until the block exists, should its allocation throw
    poeBloco(new CaixaTimestamp{{1}, v});
    raw_[kKind] = uint8_t(Kind::Timestamp);
}

Value::Value(Blob v) {
    raw_[kKind] = uint8_t(Kind::Null);
    poeBloco(new CaixaBlob{{1}, std::move(v)});
    raw_[kKind] = uint8_t(Kind::Blob);
}

Value::Value(const Value& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    retem();
}

Value::Value(Value&& o) noexcept {
    std::memcpy(raw_, o.raw_, sizeof raw_);
    // The source becomes null so its destructor releases nothing; the block moves with its count
    // unchanged.
    o.raw_[kKind] = uint8_t(Kind::Null);
}

Value& Value::operator=(const Value& o) noexcept {
    if (this != &o) {
        // o's block is retained before this one is released, so if both hold the same block its
        // count rises before it falls and never reaches zero in between.
        o.retem();
        solta();
        std::memcpy(raw_, o.raw_, sizeof raw_);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        solta();
        std::memcpy(raw_, o.raw_, sizeof raw_);
        o.raw_[kKind] = uint8_t(Kind::Null);
    }
    return *this;
}

void* Value::bloco() const noexcept { return le<void*>(raw_); }

void Value::poeBloco(void* p) noexcept { escreve(raw_, p); }

bool Value::compartilha() const noexcept {
    const Kind k = kind();
    return k == Kind::Timestamp || k == Kind::Blob || (k == Kind::Text && raw_[kAux] == kLonga);
}

std::atomic<uint32_t>& Value::contagem() const noexcept {
    void* p = bloco();
    switch (kind()) {
    case Kind::Timestamp: return static_cast<CaixaTimestamp*>(p)->refs;
    case Kind::Blob: return static_cast<CaixaBlob*>(p)->refs;
    default: return static_cast<TextoLongo*>(p)->refs;
    }
}

void Value::retem() const noexcept {
    if (compartilha()) contagem().fetch_add(1, std::memory_order_relaxed);
}

void Value::solta() noexcept {
    // fetch_sub returns the count before the decrement, so 1 means this was the last holder, and
    // only then is the block freed.
    if (!compartilha() || contagem().fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    void* p = bloco();
    switch (kind()) {
    case Kind::Timestamp: delete static_cast<CaixaTimestamp*>(p); break;
    case Kind::Blob: delete static_cast<CaixaBlob*>(p); break;
    default:
        // A TextoLongo was made with operator new plus placement new, so it is destroyed and freed
        // in two steps rather than with delete.
        static_cast<TextoLongo*>(p)->~TextoLongo();
        ::operator delete(p);
        break;
    }
}

bool Value::isNumber() const noexcept {
    const Kind k = kind();
    return k == Kind::Integer || k == Kind::Decimal || k == Kind::Double;
}

std::string_view Value::text() const noexcept {
    if (!isText()) return {};
    // A short text is viewed in place in raw_, so the view ends with this value or its next
    // assignment.
    if (raw_[kAux] != kLonga) return {reinterpret_cast<const char*>(raw_), raw_[kAux]};
    auto* t = static_cast<TextoLongo*>(bloco());
    return {t->data(), t->size};
}

Decimal Value::decimal() const noexcept {
    if (kind() != Kind::Decimal) return {};
    return {le<int64_t>(raw_), le<int32_t>(raw_ + 8)};
}

bool Value::operator==(const Value& o) const noexcept {
    // Kinds must match, so Integer 1 and Decimal {100, -2} differ. Decimals {100, -2} and {10, -1}
    // differ too.
    if (kind() != o.kind()) return false;
    switch (kind()) {
    case Kind::Null: return true;
    case Kind::Integer: return le<int64_t>(raw_) == le<int64_t>(o.raw_);
    case Kind::Decimal: return decimal() == o.decimal();
    case Kind::Double: return le<double>(raw_) == le<double>(o.raw_);
    case Kind::Text: return text() == o.text();
    case Kind::Date: return asDate() == o.asDate();
    case Kind::Timestamp: return asTimestamp() == o.asTimestamp();
    case Kind::Blob: return asBlob() == o.asBlob();
    }
    return false;
}

namespace {

[[noreturn]] void notInteger(std::string_view s) {
    throw ConversionError("'" + std::string(s) + "' is not a valid integer value");
}

std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

int64_t Value::asInt() const {
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return le<int64_t>(raw_);
    // Decimals and doubles round half away from zero, so 2.5 gives 3 and -2.5 gives -3.
    case Kind::Decimal: return int64_t(std::llround(decimal().toDouble()));
    case Kind::Double: return int64_t(std::llround(le<double>(raw_)));
    case Kind::Text: {
        const std::string_view t = trim(text());
        int64_t out = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole trimmed text must parse: " 42 " gives 42, while "42a", "" and "+5" throw,
        // since from_chars takes no leading '+'.
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) notInteger(text());
        return out;
    }
    default: throw ConversionError("Valor não pode ser convertido em número inteiro");
    }
}

double Value::asDouble() const {
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return double(le<int64_t>(raw_));
    case Kind::Decimal: return decimal().toDouble();
    case Kind::Double: return le<double>(raw_);
    case Kind::Text: {
        const std::string_view t = trim(text());
        double out = 0;
        // from_chars ignores the locale, so only '.' is a decimal point and "1,5" throws.
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size())
            throw ConversionError("'" + std::string(text()) + "' is not a valid floating point value");
        return out;
    }
    default: throw ConversionError("Valor não pode ser convertido em número");
    }
}

std::string Value::asString() const {
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Integer: return std::to_string(le<int64_t>(raw_));
    case Kind::Decimal: {
        const Decimal d = decimal();
        if (d.scale >= 0) return std::to_string(d.toDouble());
        bool neg = d.value < 0;
        // The magnitude is taken in unsigned arithmetic so the most negative int64 does not
        // overflow.
        uint64_t mag = neg ? uint64_t(0) - uint64_t(d.value) : uint64_t(d.value);
        std::string digits = std::to_string(mag);
        size_t sc = size_t(-d.scale);
        // Pads so at least one digit comes before the point: for {5, -3}, "5" becomes "0005" and
        // then "0.005"; {-50055, -2} gives "-500.55".
        if (digits.size() <= sc) digits.insert(0, sc + 1 - digits.size(), '0');
        digits.insert(digits.size() - sc, ".");
        return (neg ? "-" : "") + digits;
    }
    case Kind::Double: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", le<double>(raw_));
        return buf;
    }
    case Kind::Text: return std::string(text());
    case Kind::Date: return asDate().toBr();
    case Kind::Timestamp: {
        const Timestamp& t = static_cast<CaixaTimestamp*>(bloco())->t;
        char buf[32];
        // The fraction of a second is not printed.
        std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", t.hour, t.minute, t.second);
        return t.date.toBr() + buf;
    }
    case Kind::Blob: return asBlob().bytes;
    }
    return {};
}

Date Value::asDate() const {
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Date: return {le<int32_t>(raw_), le<int32_t>(raw_ + 4), le<int32_t>(raw_ + 8)};
    case Kind::Timestamp: return static_cast<CaixaTimestamp*>(bloco())->t.date;
    // Any other kind throws with its text, so a text that looks like a date does not convert.
    default: throw ConversionError("'" + asString() + "' is not a valid date");
    }
}

Timestamp Value::asTimestamp() const {
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Timestamp: return static_cast<CaixaTimestamp*>(bloco())->t;
    // A date becomes a timestamp at 00:00:00.
    case Kind::Date: return Timestamp{asDate()};
    default: throw ConversionError("'" + asString() + "' is not a valid timestamp");
    }
}

const Blob& Value::asBlob() const {
    // A null reads as this shared empty Blob, so the returned reference stays valid for any null.
    static const Blob empty;
    if (isNull()) return empty;
    if (kind() == Kind::Blob) return static_cast<CaixaBlob*>(bloco())->b;
    throw ConversionError("Valor não é um campo binário");
}

}  // namespace db
