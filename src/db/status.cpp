/*
 * Turns a Firebird status vector into a DatabaseError. The error carries the engine's formatted
 * text without its preamble lines, a category chosen from the gds codes, the codes themselves and
 * any system error number. check throws that error and resets the status.
 */
#include "db/status.h"

#include <iberror.h>

#include <sstream>
#include <string>
#include <vector>

#include "db/win1252.h"

namespace db::detail {

namespace {

// Collects the isc_arg_gds codes in order. Entries come in kind/value pairs up to isc_arg_end,
// except isc_arg_cstring, which carries a length and a pointer and is skipped as three entries.
std::vector<long> gdsCodes(const intptr_t* v) {
    std::vector<long> codes;
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        intptr_t kind = *p++;
        if (kind == isc_arg_cstring) { p += 2; continue; }
        if (kind == isc_arg_gds) codes.push_back(long(*p));
        ++p;
    }
    return codes;
}

// Lines the engine puts before the cause ("Dynamic SQL Error", "SQL error code = -204").
bool isPreamble(const std::string& line) {
    return line == "Dynamic SQL Error" || line.rfind("SQL error code = ", 0) == 0 ||
           line == "unsuccessful metadata update";
}

}  // namespace

ErrorCategory categoryOf(const intptr_t* vector) {
    // The first code in vector order that belongs to a group decides the category.
    for (long c : gdsCodes(vector)) {
        switch (c) {
            case isc_network_error: case isc_net_read_err: case isc_net_write_err: case isc_net_connect_err:
            case isc_lost_db_connection: case isc_att_shutdown: case isc_shutdown: case isc_conn_lost:
            case isc_connect_reject: case isc_cancelled:
                return ErrorCategory::ConnectionLost;
            case isc_dsql_relation_err: case isc_dsql_field_err: case isc_dsql_procedure_err:
                return ErrorCategory::UnknownObject;
            case isc_unique_key_violation: case isc_no_dup: case isc_foreign_key: case isc_not_valid:
            case isc_check_constraint:
                return ErrorCategory::Constraint;
            default: break;
        }
    }
    return ErrorCategory::Other;
}

DatabaseError toError(Firebird::IMaster* master, Firebird::IStatus* status) {
    const intptr_t* v = status->getErrors();
    char buf[4096];
    Firebird::IUtil* util = master->getUtilInterface();
    unsigned n = util->formatStatus(buf, sizeof buf - 1, status);
    // The terminator is clamped to the buffer's last byte.
    buf[std::min<unsigned>(n, sizeof buf - 1)] = 0;
    std::vector<std::string> lines;
    std::istringstream in(win1252ToUtf8(buf));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("-", 0) == 0) line.erase(0, 1);
        if (!line.empty()) lines.push_back(line);
    }
    size_t first = 0;
    while (first + 1 < lines.size() && isPreamble(lines[first])) ++first;
    std::string text;
    for (size_t i = first; i < lines.size(); ++i) text += (i > first ? "\n" : "") + lines[i];
    auto codes = gdsCodes(v);
    int systemError = 0;
    for (const intptr_t* p = v; p && *p != isc_arg_end;) {
        intptr_t kind = *p++;
        if (kind == isc_arg_cstring) { p += 2; continue; }
        // The last isc_arg_unix entry gives the system error; it stays 0 when there is none.
        if (kind == isc_arg_unix) systemError = int(*p);
        ++p;
    }
    DatabaseError e(text, categoryOf(v), 0, codes.empty() ? 0 : codes.front());
    e.withDetails(std::move(codes), systemError);
    return e;
}

void check(Firebird::IMaster* master, Firebird::IStatus* status) {
    if (status->getState() & Firebird::IStatus::STATE_ERRORS) {
        DatabaseError e = toError(master, status);
        // The status is reset before throwing so the same Status object can serve the next call.
        status->init();
        throw e;
    }
}

}  // namespace db::detail
