#pragma once
// Files that others open (reports, exports) are written under a temporary name in the target folder and renamed into place, so
// a failure never leaves half a file (nor a stray temporary one).
#include <filesystem>
#include <string>

namespace data {

class ArquivoTemporario {
public:
    // Raises std::runtime_error (Portuguese) when the folder of `destino` is missing or not writable.
    explicit ArquivoTemporario(const std::string& destino);
    ~ArquivoTemporario();  // removes the temporary file unless confirmed
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

    const std::string& caminho() const { return temp_; }
    void confirma();  // renames it over the destination

private:
    std::filesystem::path destino_;
    std::string temp_;
    bool confirmado_ = false;
};

// "Não foi possível gravar o arquivo <caminho>: <motivo>"
std::string mensagemGravacao(const std::string& caminho, const std::string& motivo);

}  // namespace data
