#pragma once
// The Firebird connection: client library loaded at run time, one attachment, transactions,
// statements with bound parameters and result sets read in order.
//
//   db::Connection c;  c.open(opts);
//   db::Transaction t(c);                       // read committed, record versions, wait on locks
//   db::ResultSet rs = t.query("SELECT ... WHERE X = ?", {value});
//   while (rs.next()) rs.value("COL") ...
//   t.commit();                                 // otherwise rolled back when destroyed
//
// Text is exchanged with the server in WIN1252 and converted to/from UTF-8 here.
#include <memory>
#include <string>
#include <vector>

#include "db/error.h"
#include "db/value.h"

namespace db {

struct ConnectOptions {
    std::string database;           // local path (embedded) or "host:path" / "host/port:path" (server)
    std::string user = "WJPLRIF1";
    std::string password = "qvor";
    std::string role = "RoleName";
    std::string charset = "WIN1252";
    int dialect = 3;
    std::string clientLibrary;      // empty or a Windows name ("fbclient.dll") = the platform's client
    int connectTimeoutSeconds = 15; // a server that does not answer the attach in time is given up (0: no limit)
    int statementTimeoutSeconds = 0;  // an operation running longer is cancelled (0: no limit)
};

struct Column {
    std::string name;    // alias as the statement names it
    enum class Type { Integer, Decimal, Double, Text, Date, Time, Timestamp, Blob, Boolean, Other } type;
    int scale = 0;       // for Decimal
    int length = 0;      // characters, for Text
};

class Connection;
class Transaction;

// Rows of one SELECT, read from first to last. Lives inside its transaction.
class ResultSet {
public:
    ResultSet(ResultSet&&) noexcept;
    ResultSet& operator=(ResultSet&&) noexcept;
    ~ResultSet();

    bool next();                                  // advances; false after the last row
    const std::vector<Column>& columns() const;
    int columnIndex(const std::string& name) const;  // -1 when absent (case-insensitive)
    const Value& value(int index) const;
    const Value& value(const std::string& name) const;  // DatasetError when absent
    std::vector<Value> row() const;

private:
    friend class Transaction;
    struct Impl;
    explicit ResultSet(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> impl_;
};

// A statement prepared once and executed many times (bulk inserts).
class PreparedStatement {
public:
    PreparedStatement(PreparedStatement&&) noexcept;
    ~PreparedStatement();
    void execute(const std::vector<Value>& params);

private:
    friend class Transaction;
    struct Impl;
    explicit PreparedStatement(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> impl_;
};

class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    ~Transaction();  // rolls back when still active

    ResultSet query(const std::string& sql, const std::vector<Value>& params = {});
    // Runs a statement that returns no rows; returns the number of affected rows where known.
    long execute(const std::string& sql, const std::vector<Value>& params = {});
    PreparedStatement prepare(const std::string& sql);
    void commit();
    void rollback();
    bool active() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend class ResultSet;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectOptions& options);  // throws DatabaseError (or std::runtime_error for the library)
    void close() noexcept;                     // releases everything, also after a lost connection
    bool isOpen() const;

    // Cancels the operation running now on this connection. Safe from any thread while another one
    // waits in a statement: the statement fails with a DatabaseError of category ConnectionLost. When the
    // server itself does not answer (stopped, paused), `drop` closes the connection from this side
    // instead, and the waiting statement fails at once. Does nothing when the connection is closed.
    void cancel(bool drop = false) noexcept;
    // cancel() for a user's request: the first request for the running call asks the server; a second
    // one for the same call (the server did not answer) drops the connection. A request that reaches
    // the server only as the call ends is dropped there, never failing a later call.
    void cancelRunning() noexcept;
    // cancelRunning() that also fails every call this connection starts afterwards, as a cancelled one
    // fails, until resumeCalls(): a request made between two statements stops the next one instead of
    // being lost. A commit is such a call too; a rollback is not, so nothing is left half done.
    void cancelUntilResumed() noexcept;
    void resumeCalls() noexcept;
    bool callsCancelled() const noexcept;
    const ConnectOptions& options() const;

    // Convenience: one statement in its own transaction, committed at once.
    std::vector<std::vector<Value>> queryAll(const std::string& sql, const std::vector<Value>& params = {});
    long execute(const std::string& sql, const std::vector<Value>& params = {});

    // Creates a new database file (embedded or through a server) and leaves this connection open on it.
    void create(const ConnectOptions& options, int pageSize = 8192);

    struct Impl;
    Impl& impl();

private:
    std::unique_ptr<Impl> impl_;
};

// The client library's file name for a settings value ("" or "fbclient.dll" -> "libfbclient.so.2").
std::string clientLibraryFile(const std::string& configured);

}  // namespace db
