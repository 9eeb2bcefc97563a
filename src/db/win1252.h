#pragma once
// Text conversion at the database border: the connection speaks WIN1252, the program UTF-8.
#include <string>

namespace db {

std::string win1252ToUtf8(const std::string& in);
// Characters without a WIN1252 form become '?'.
std::string utf8ToWin1252(const std::string& in);

}  // namespace db
