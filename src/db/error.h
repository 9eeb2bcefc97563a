#pragma once
// Errors raised by the database layer and by in-memory tables.
#include <stdexcept>
#include <string>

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

private:
    ErrorCategory category_;
    long sqlcode_;
    long gdscode_;
};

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
