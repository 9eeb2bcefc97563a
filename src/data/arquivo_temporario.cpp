#include "data/arquivo_temporario.h"

#include <stdexcept>
#include <system_error>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace data {

namespace fs = std::filesystem;

std::string mensagemGravacao(const std::string& caminho, const std::string& motivo) {
    return "Não foi possível gravar o arquivo " + caminho + ": " + motivo;
}

ArquivoTemporario::ArquivoTemporario(const std::string& destino) : destino_(destino) {
    if (destino.empty()) throw std::runtime_error("Informe o nome do arquivo de saída.");
    fs::path pasta = destino_.parent_path();
    if (pasta.empty()) pasta = ".";
    std::error_code ec;
    if (!fs::is_directory(pasta, ec))
        throw std::runtime_error(mensagemGravacao(destino, "a pasta " + pasta.string() + " não existe."));
    if (::access(pasta.c_str(), W_OK) != 0)
        throw std::runtime_error(
            mensagemGravacao(destino, "sem permissão de gravação na pasta " + pasta.string() + "."));
    if (fs::is_directory(destino_, ec))
        throw std::runtime_error(mensagemGravacao(destino, "já existe uma pasta com esse nome."));
    temp_ = (pasta / ("." + destino_.filename().string() + ".tmp" + std::to_string(::getpid()))).string();
    // Try the folder for real: permissions alone do not tell a read-only or full disk.
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        const int erro = errno;
        if (erro == EACCES || erro == EPERM || erro == EROFS)
            throw std::runtime_error(
                mensagemGravacao(destino, "sem permissão de gravação na pasta " + pasta.string() + "."));
        if (erro == ENOSPC || erro == EDQUOT)
            throw std::runtime_error(mensagemGravacao(destino, "não há espaço livre no disco."));
        throw std::runtime_error(
            mensagemGravacao(destino, "o sistema não permitiu criar o arquivo na pasta " + pasta.string() + "."));
    }
    ::close(fd);
}

ArquivoTemporario::~ArquivoTemporario() {
    if (confirmado_) return;
    std::error_code ec;
    fs::remove(temp_, ec);
}

void ArquivoTemporario::confirma() {
    std::error_code ec;
    fs::rename(temp_, destino_, ec);
    if (ec) throw std::runtime_error(mensagemGravacao(destino_.string(), ec.message()));
    confirmado_ = true;
}

}  // namespace data
