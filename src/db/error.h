#pragma once
// Errors raised by the database layer and by in-memory tables.
#include <stdexcept>
#include <string>
#include <vector>

namespace db {

// What kind of failure a database error is; the category drives the reconnect, the text the message.
enum class ErrorCategory { ConnectionLost, UnknownObject, Constraint, Other };

// An error reported by Firebird. what() is the server's message lines joined by "\n",
// starting at the line that names the cause (e.g. "Table unknown\nFOO\nAt line 1, column 15").
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& text, ErrorCategory category, long sqlcode = 0, long gdscode = 0)
        : std::runtime_error(text), category_(category), sqlcode_(sqlcode), gdscode_(gdscode) {}
    ErrorCategory category() const { return category_; }
    long sqlcode() const { return sqlcode_; }
    long gdscode() const { return gdscode_; }

    // Every Firebird code of the status vector, and the operating system's error number it carried (0
    // when none): what tells a missing file from a forbidden one, a refused connection from a silent one.
    const std::vector<long>& codes() const { return codes_; }
    int systemError() const { return systemError_; }
    bool has(long code) const {
        for (long c : codes_)
            if (c == code) return true;
        return gdscode_ == code;
    }
    DatabaseError& withDetails(std::vector<long> codes, int systemError) {
        codes_ = std::move(codes);
        systemError_ = systemError;
        return *this;
    }
    // Seconds of the time limit that cancelled the operation (0: it was not cancelled for time).
    int timeLimit() const { return timeLimit_; }
    void setTimeLimit(int seconds) { timeLimit_ = seconds; }

private:
    ErrorCategory category_;
    long sqlcode_;
    long gdscode_;
    std::vector<long> codes_;
    int systemError_ = 0;
    int timeLimit_ = 0;
};

// The Firebird client library could not be loaded (missing, or not a Firebird 3 client).
class ClientLibraryError : public std::runtime_error {
public:
    ClientLibraryError(const std::string& text, std::string file, std::string reason)
        : std::runtime_error(text), file_(std::move(file)), reason_(std::move(reason)) {}
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, reason_;
};

// The cause of a failure to reach or use the database, in the user's words: the client library that
// did not load and why, "não é um banco de dados Firebird", "sem permissão para ...", "senha incorreta",
// "servidor não responde em host:porta"; otherwise the engine's own message. `database` is the DataBase
// value that was tried (a local path or "host[/port]:path").
std::string userCause(const std::exception& e, const std::string& database);

// An update that met another transaction's change of the same row (update conflict, deadlock or
// lock conflict): the statement may be run again once the other transaction has ended.
inline bool isUpdateConflict(const DatabaseError& e) {
    constexpr long kDeadlock = 335544336, kLockConflict = 335544345, kUpdateConflict = 335544451;
    return e.gdscode() == kDeadlock || e.gdscode() == kLockConflict || e.gdscode() == kUpdateConflict;
}

// A failure of a dataset (missing field, wrong state), e.g. "cdsCliente: Field 'MEXER' not found".
class DatasetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that cannot be converted, e.g. "'20X9' is not a valid integer value".
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace db
