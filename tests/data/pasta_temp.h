/*
 * Gives a test a fresh folder, made by mkdtemp under the system temporary directory, plus helpers
 * that write and read whole files byte for byte. The destructor removes the folder with everything
 * in it.
 */
#pragma once
// A throw-away folder per test, removed with everything in it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

struct PastaTemp {
    std::filesystem::path dir;
    PastaTemp() {
        std::string modelo = (std::filesystem::temp_directory_path() / "saude_data_XXXXXX").string();
        dir = mkdtemp(modelo.data());
    }
    ~PastaTemp() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string operator/(const std::string& nome) const { return (dir / nome).string(); }
    std::string barra() const { return dir.string() + "/"; }
};

inline void escreve(const std::string& path, const std::string& texto) {
    // Missing parent folders are made first, so a nested path under the folder can be written in
    // one call.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << texto;
}

inline std::string le(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
