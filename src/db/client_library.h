#pragma once
// Loads the Firebird client library at run time and hands out its master interface.
#include <string>

namespace Firebird {
class IMaster;
}

namespace db::detail {

// The master interface of the client library named by file (loaded once per process).
// Throws std::runtime_error with a Portuguese message when it cannot be loaded.
Firebird::IMaster* master(const std::string& file);

// Before the first load, when FIREBIRD is not set, point the embedded engine at a private root whose
// configuration opens database files in shared mode, so the desktop program and the headless command can
// work on the same local database at once.
void prepareEmbeddedRoot();

}  // namespace db::detail
