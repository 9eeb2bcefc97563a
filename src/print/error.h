#pragma once
// Failures of the report engine (output folder, file writing, missing fonts); the message is
// Portuguese and ready to show.
#include <stdexcept>
#include <string>

namespace print {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace print
