#pragma once
// Windows-style INI file: "[Section]" lines open sections, "key=value" lines give values; section
// and key names match without regard to case; a missing file or key yields the default.
// Writing a key rewrites only that key's line (or adds it) and keeps every other line byte for
// byte; the file is replaced atomically.
#include <stdexcept>
#include <string>

namespace data {

// The settings file could not be read (it exists) or written.
class IniError : public std::runtime_error {
public:
    explicit IniError(const std::string& texto, int causa = 0) : std::runtime_error(texto), causa_(causa) {}
    int causa() const { return causa_; }  // the system's error number (errno), 0 when unknown

private:
    int causa_ = 0;
};

class IniFile {
public:
    // Reads the file; a missing file is an empty one. IniError when it exists but cannot be read.
    explicit IniFile(std::string path);

    const std::string& path() const { return path_; }
    bool existe() const { return existe_; }

    // Value of the first matching key of the first matching section, blanks trimmed.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def = {}) const;

    // Sets the key (adding section and key when missing) and replaces the file through a
    // temporary file and a rename. IniError "Unable to write to <path>" on failure.
    void writeString(const std::string& section, const std::string& key, const std::string& value);

private:
    std::string path_;
    std::string texto_;
    bool existe_ = false;
};

}  // namespace data
