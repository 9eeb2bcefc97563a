#pragma once
// Turns a Firebird status vector into a DatabaseError.
#include <firebird/Interface.h>

#include "db/error.h"

namespace db::detail {

// Throws when the status holds an error; the text starts at the line that names the cause.
void check(Firebird::IMaster* master, Firebird::IStatus* status);
DatabaseError toError(Firebird::IMaster* master, Firebird::IStatus* status);
ErrorCategory categoryOf(const intptr_t* vector);

}  // namespace db::detail
