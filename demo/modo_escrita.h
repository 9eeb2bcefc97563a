#pragma once
// Switches a database file between synchronous writes (every page on disk before the engine goes
// on: the normal, safe mode) and asynchronous writes, through the engine's services. Only used
// while the demo builds a fresh file that nobody else holds: a crash then loses a demo, never data.
#include <string>

namespace demo {

void escritaSincrona(const std::string& arquivo, bool sincrona);

}  // namespace demo
