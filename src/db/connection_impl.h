#pragma once
// Inner state shared by Connection, Transaction, ResultSet and PreparedStatement.
#include <firebird/Interface.h>

#include <set>
#include <vector>

#include "db/connection.h"

namespace db {

// Something that holds a Firebird object of the attachment and must let go of it when the
// connection closes (also after the connection was lost).
struct Child {
    Connection::Impl* conn = nullptr;  // null once the connection has let go of this object
    virtual ~Child() = default;
    virtual void releaseFirebird() noexcept = 0;
};

struct Connection::Impl {
    Firebird::IMaster* master = nullptr;
    Firebird::IAttachment* att = nullptr;
    ConnectOptions options;
    std::set<Child*> children;

    void adopt(Child* c) { children.insert(c); }
    void forget(Child* c) { children.erase(c); }
    void requireOpen() const;
    unsigned charsetId() const;
};

namespace detail {

// A status wrapper that turns errors into DatabaseError.
class Status {
public:
    explicit Status(Firebird::IMaster* m) : master_(m), status_(m->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
    void check();

private:
    Firebird::IMaster* master_;
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// Input message built from the bound values.
struct InputMessage {
    Firebird::IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    ~InputMessage() { if (meta) meta->release(); }
};

void encodeParams(Connection::Impl& c, Firebird::ITransaction* tra, Firebird::IStatement* stmt,
                  const std::vector<Value>& params, InputMessage& msg);
std::vector<Column> describe(Connection::Impl& c, Firebird::IMessageMetadata* meta);
void decodeRow(Connection::Impl& c, Firebird::ITransaction* tra, Firebird::IMessageMetadata* meta,
               const unsigned char* buf, std::vector<Value>& out);

}  // namespace detail
}  // namespace db
