// Bound parameters into Firebird messages, result rows out of them.
#include <cstring>

#include "db/connection_impl.h"
#include "db/status.h"
#include "db/win1252.h"

namespace db::detail {

using namespace Firebird;

namespace {

// Character-set ids as message metadata reports them; isWin1252Like, toClient and fromClient use
// them to choose between passing bytes through and converting between UTF-8 and Windows-1252.
constexpr unsigned CS_NONE = 0, CS_OCTETS = 1, CS_ASCII = 2, CS_UTF8 = 4, CS_WIN1252 = 53;

bool isWin1252Like(unsigned cs) { return cs == CS_NONE || cs == CS_ASCII || cs == CS_WIN1252; }

// Turns UTF-8 text into the bytes sent for a parameter of character set cs. Octets and UTF-8, of
// the parameter or of the connection, go through unchanged; anything else is converted to
// Windows-1252.
std::string toClient(Connection::Impl& c, const std::string& utf8, unsigned cs) {
    if (cs == CS_OCTETS) return utf8;
    if (cs == CS_UTF8 || c.charsetId() == CS_UTF8) return utf8;
    return utf8ToWin1252(utf8);
}

// Copies n bytes out of a message. NONE, ASCII and WIN1252 data is converted to UTF-8; other
// character sets come back as raw bytes.
std::string fromClient(const char* p, size_t n, unsigned cs) {
    std::string raw(p, n);
    if (isWin1252Like(cs)) return win1252ToUtf8(raw);
    return raw;
}

// Creates a blob in tra and writes the bytes in segments of at most 32768 bytes, so 70000 bytes go
// as 32768, 32768 and 4464. An empty string still creates an empty blob, and the id returned is
// what the parameter buffer carries.
ISC_QUAD writeBlob(Connection::Impl& c, ITransaction* tra, const std::string& bytes) {
    Status st(c.master);
    ISC_QUAD id{};
    IBlob* blob = c.att->createBlob(&st, tra, &id, 0, nullptr);
    st.check();
    for (size_t pos = 0; pos < bytes.size();) {
        unsigned chunk = unsigned(std::min<size_t>(bytes.size() - pos, 32768));
        blob->putSegment(&st, chunk, bytes.data() + pos);
        // putSegment errors are checked inside the loop so the blob is released before check
        // throws.
        if (st.operator&()->getState() & IStatus::STATE_ERRORS) {
            blob->release();
            st.check();
        }
        pos += chunk;
    }
    blob->close(&st);
    st.check();
    return id;
}

// Reads the whole blob into one string, 32768 bytes per call. RESULT_SEGMENT means the segment did
// not fit the buffer and its rest comes on the next call, so it appends and goes on just like
// RESULT_OK.
std::string readBlob(Connection::Impl& c, ITransaction* tra, ISC_QUAD id) {
    Status st(c.master);
    IBlob* blob = c.att->openBlob(&st, tra, &id, 0, nullptr);
    st.check();
    std::string out;
    char buf[32768];
    for (;;) {
        unsigned got = 0;
        int r = blob->getSegment(&st, sizeof buf, buf, &got);
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) { out.append(buf, got); continue; }
        if (r == IStatus::RESULT_NO_DATA) break;
        blob->release();
        st.check();
        break;
    }
    blob->close(&st);
    return out;
}

}  // namespace

// Hands this status and its master to db::detail::check, which throws a DatabaseError and resets
// the status when it holds an error.
void Status::check() { db::detail::check(master_, status_); }

// Builds the input message in two passes. First a metadata builder retypes each non-null parameter
// to match its Value, with texts converted there because their byte length sets the declared
// length. Then the buffer is sized from the new metadata and each value is written at its offset.
void encodeParams(Connection::Impl& c, ITransaction* tra, IStatement* stmt, const std::vector<Value>& params,
                  InputMessage& msg) {
    Status st(c.master);
    IMessageMetadata* orig = stmt->getInputMetadata(&st);
    st.check();
    unsigned n = orig->getCount(&st);
    // A count mismatch is rejected before anything is built, with the metadata released first.
    if (n != params.size()) {
        orig->release();
        throw DatabaseError("O comando espera " + std::to_string(n) + " parâmetro(s) e recebeu " +
                                std::to_string(params.size()),
                            ErrorCategory::Other);
    }
    if (n == 0) { orig->release(); return; }
    IMetadataBuilder* b = orig->getBuilder(&st);
    st.check();
    std::vector<std::string> texts(n);
    std::vector<bool> textBlob(n, false);
    for (unsigned i = 0; i < n; ++i) {
        const Value& v = params[i];
        const Value::Kind k = v.kind();
        unsigned origType = orig->getType(&st, i);
        unsigned origCs = orig->getCharSet(&st, i);
        // A null parameter keeps the type the statement declared; the second pass sets only its
        // null indicator.
        if (v.isNull()) continue;
        if (k == Value::Kind::Integer) {
            b->setType(&st, i, SQL_INT64); b->setLength(&st, i, 8); b->setScale(&st, i, 0);
        } else if (k == Value::Kind::Decimal) {
            // A decimal goes out as its raw integer at its own scale, so {50055, -2} is sent as
            // 50055 at scale -2.
            b->setType(&st, i, SQL_INT64); b->setLength(&st, i, 8); b->setScale(&st, i, v.decimal().scale);
        } else if (k == Value::Kind::Double) {
            b->setType(&st, i, SQL_DOUBLE); b->setLength(&st, i, 8); b->setScale(&st, i, 0);
        } else if (k == Value::Kind::Text) {
            // Text bound to a CHAR or VARCHAR of character set OCTETS is sent as is; all other
            // text is sent in the connection's character set.
            unsigned cs = (origType == SQL_TEXT || origType == SQL_VARYING) && origCs == CS_OCTETS ? CS_OCTETS
                                                                                                  : c.charsetId();
            texts[i] = toClient(c, std::string(v.text()), cs);
            b->setType(&st, i, SQL_VARYING);
            b->setCharSet(&st, i, cs);
            b->setScale(&st, i, 0);
            // The declared length is the converted byte length, never below 1. The length actually
            // written in the second pass may be 0.
            b->setLength(&st, i, unsigned(std::max<size_t>(texts[i].size(), 1)));
        } else if (k == Value::Kind::Date) {
            b->setType(&st, i, SQL_TYPE_DATE); b->setLength(&st, i, 4); b->setScale(&st, i, 0);
        } else if (k == Value::Kind::Timestamp) {
            b->setType(&st, i, SQL_TIMESTAMP); b->setLength(&st, i, 8); b->setScale(&st, i, 0);
        } else if (k == Value::Kind::Blob) {
            // Flags text blobs (sub-type 1) of a Windows-1252-like set on a non-UTF-8 connection;
            // their bytes are converted from UTF-8 before writing.
            textBlob[i] = origType == SQL_BLOB && orig->getSubType(&st, i) == 1 && isWin1252Like(origCs) &&
                          c.charsetId() != CS_UTF8;
            b->setType(&st, i, SQL_BLOB); b->setLength(&st, i, 8); b->setScale(&st, i, 0);
        }
        st.check();
    }
    msg.meta = b->getMetadata(&st);
    b->release();
    orig->release();
    st.check();
    msg.buffer.assign(msg.meta->getMessageLength(&st), 0);
    IUtil* util = c.master->getUtilInterface();
    for (unsigned i = 0; i < n; ++i) {
        unsigned char* p = msg.buffer.data() + msg.meta->getOffset(&st, i);
        auto* null = reinterpret_cast<short*>(msg.buffer.data() + msg.meta->getNullOffset(&st, i));
        const Value& v = params[i];
        const Value::Kind k = v.kind();
        *null = v.isNull() ? -1 : 0;
        if (v.isNull()) continue;
        if (k == Value::Kind::Integer) {
            const int64_t x = v.asInt();
            std::memcpy(p, &x, 8);
        } else if (k == Value::Kind::Decimal) {
            const int64_t x = v.decimal().value;
            std::memcpy(p, &x, 8);
        } else if (k == Value::Kind::Double) {
            const double x = v.asDouble();
            std::memcpy(p, &x, 8);
        } else if (k == Value::Kind::Text) {
            // A VARYING field is a 16-bit length followed by the bytes, which fit the length
            // declared in the first pass.
            uint16_t len = uint16_t(texts[i].size());
            std::memcpy(p, &len, 2);
            std::memcpy(p + 2, texts[i].data(), len);
        } else if (k == Value::Kind::Date) {
            const Date dt = v.asDate();
            ISC_DATE x = util->encodeDate(unsigned(dt.year), unsigned(dt.month), unsigned(dt.day));
            std::memcpy(p, &x, 4);
        } else if (k == Value::Kind::Timestamp) {
            const Timestamp ts = v.asTimestamp();
            ISC_TIMESTAMP x;
            x.timestamp_date = util->encodeDate(unsigned(ts.date.year), unsigned(ts.date.month), unsigned(ts.date.day));
            x.timestamp_time = util->encodeTime(unsigned(ts.hour), unsigned(ts.minute), unsigned(ts.second),
                                                unsigned(ts.fraction));
            std::memcpy(p, &x, 8);
        } else if (k == Value::Kind::Blob) {
            const Blob& bl = v.asBlob();
            // The blob is written in tra now, and only its 8-byte id goes into the message.
            ISC_QUAD id = writeBlob(c, tra, textBlob[i] ? utf8ToWin1252(bl.bytes) : bl.bytes);
            std::memcpy(p, &id, 8);
        }
    }
}

// Maps each output column to a name, a Column::Type, a scale and a length. Errors from the
// metadata calls are checked once, after the loop.
std::vector<Column> describe(Connection::Impl& c, IMessageMetadata* meta) {
    Status st(c.master);
    std::vector<Column> cols;
    unsigned n = meta->getCount(&st);
    for (unsigned i = 0; i < n; ++i) {
        Column col;
        const char* alias = meta->getAlias(&st, i);
        // The alias is preferred; a null or empty alias falls back to the field name.
        col.name = alias && *alias ? alias : meta->getField(&st, i);
        int scale = meta->getScale(&st, i);
        switch (meta->getType(&st, i)) {
            case SQL_SHORT: case SQL_LONG: case SQL_INT64:
                // Integer storage with a negative scale is a NUMERIC or DECIMAL, so scale -2 gives
                // Decimal and scale 0 stays Integer.
                col.type = scale < 0 ? Column::Type::Decimal : Column::Type::Integer; break;
            case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: col.type = Column::Type::Double; break;
            case SQL_TEXT: case SQL_VARYING: col.type = Column::Type::Text; break;
            case SQL_TYPE_DATE: col.type = Column::Type::Date; break;
            case SQL_TYPE_TIME: col.type = Column::Type::Time; break;
            case SQL_TIMESTAMP: col.type = Column::Type::Timestamp; break;
            case SQL_BLOB: col.type = Column::Type::Blob; break;
            case SQL_BOOLEAN: col.type = Column::Type::Boolean; break;
            default: col.type = Column::Type::Other; break;
        }
        col.scale = scale;
        col.length = int(meta->getLength(&st, i));
        cols.push_back(col);
    }
    st.check();
    return cols;
}

// Fills out with one Value per column of the row in buf, resizing it to the column count. Blob
// columns are read through tra, so tra must still be usable.
void decodeRow(Connection::Impl& c, ITransaction* tra, IMessageMetadata* meta, const unsigned char* buf,
               std::vector<Value>& out) {
    Status st(c.master);
    IUtil* util = c.master->getUtilInterface();
    unsigned n = meta->getCount(&st);
    out.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        const unsigned char* p = buf + meta->getOffset(&st, i);
        // A nonzero null indicator gives a null Value, and the data bytes are skipped.
        if (*reinterpret_cast<const short*>(buf + meta->getNullOffset(&st, i))) { out[i] = Value(); continue; }
        int scale = meta->getScale(&st, i);
        unsigned cs = meta->getCharSet(&st, i);
        // Integer storage of every width goes through this. A negative scale keeps the raw integer
        // and its scale as a Decimal, so SQL_LONG 1999 at scale -2 becomes {1999, -2}.
        auto integer = [&](int64_t v) { out[i] = scale < 0 ? Value(Decimal{v, scale}) : Value(v); };
        switch (meta->getType(&st, i)) {
            case SQL_SHORT: { int16_t v; std::memcpy(&v, p, 2); integer(v); break; }
            case SQL_LONG: { int32_t v; std::memcpy(&v, p, 4); integer(v); break; }
            case SQL_INT64: { int64_t v; std::memcpy(&v, p, 8); integer(v); break; }
            case SQL_FLOAT: { float v; std::memcpy(&v, p, 4); out[i] = Value(double(v)); break; }
            case SQL_DOUBLE: case SQL_D_FLOAT: { double v; std::memcpy(&v, p, 8); out[i] = Value(v); break; }
            case SQL_TEXT:
                // CHAR data has no length prefix, so the declared length is read, trailing pad
                // included.
                out[i] = Value(fromClient(reinterpret_cast<const char*>(p), meta->getLength(&st, i), cs));
                break;
            case SQL_VARYING: {
                uint16_t len; std::memcpy(&len, p, 2);
                out[i] = Value(fromClient(reinterpret_cast<const char*>(p + 2), len, cs));
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE d; std::memcpy(&d, p, 4);
                unsigned y, m, dd; util->decodeDate(d, &y, &m, &dd);
                out[i] = Value(Date{int(y), int(m), int(dd)});
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME t; std::memcpy(&t, p, 4);
                unsigned h, mi, s, f; util->decodeTime(t, &h, &mi, &s, &f);
                // A time of day has no Value kind of its own, so it becomes a Timestamp with a
                // default date.
                out[i] = Value(Timestamp{Date{}, int(h), int(mi), int(s), int(f)});
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP t; std::memcpy(&t, p, 8);
                unsigned y, m, dd, h, mi, s, f;
                util->decodeDate(t.timestamp_date, &y, &m, &dd);
                util->decodeTime(t.timestamp_time, &h, &mi, &s, &f);
                out[i] = Value(Timestamp{Date{int(y), int(m), int(dd)}, int(h), int(mi), int(s), int(f)});
                break;
            }
            case SQL_BLOB: {
                ISC_QUAD id; std::memcpy(&id, p, 8);
                std::string bytes = readBlob(c, tra, id);
                // Text blobs (sub-type 1) in a Windows-1252-like set are converted to UTF-8; other
                // blobs keep their bytes.
                if (meta->getSubType(&st, i) == 1 && isWin1252Like(cs)) bytes = win1252ToUtf8(bytes);
                out[i] = Value(Blob{std::move(bytes)});
                break;
            }
            case SQL_BOOLEAN: out[i] = Value(int64_t(*p ? 1 : 0)); break;
            default: out[i] = Value(); break;
        }
    }
}

}  // namespace db::detail
