#pragma once
// Running one verb of the command in the test process: its output written to a file in the database's
// folder and read back, with what it wrote on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace teste {

inline std::string le(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Saida {
    int status;
    std::string texto, erros;
    bool arquivo;
};

using Verbo = int (*)(const std::string& iniFile, const std::vector<std::string>& args);

inline Saida rodaVerbo(Verbo verbo, const std::string& ini, const std::string& pasta, std::vector<std::string> args,
                       const std::string& nome) {
    const std::string arquivo = pasta + "/" + nome;
    std::filesystem::remove(arquivo);
    args.insert(args.end(), {"--saida", arquivo});
    testing::internal::CaptureStderr();
    const int status = verbo(ini, args);
    return {status, le(arquivo), testing::internal::GetCapturedStderr(), std::filesystem::exists(arquivo)};
}

}  // namespace teste
