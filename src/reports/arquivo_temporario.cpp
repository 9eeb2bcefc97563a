/*
 * Writes output through a hidden temporary file beside the destination. The constructor checks the
 * destination folder and picks the temporary path. confirma renames the temporary onto the
 * destination, and the destructor removes the temporary unless confirma succeeded.
 */
#include "reports/arquivo_temporario.h"

#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace reports {

namespace fs = std::filesystem;

std::string mensagemGravacao(const std::string& caminho, const std::string& motivo) {
    return "Não foi possível gravar o arquivo " + caminho + ": " + motivo;
}

ArquivoTemporario::ArquivoTemporario(const std::string& destino) : destino_(destino) {
    if (destino.empty()) throw std::runtime_error("Informe o nome do arquivo de saída.");
    fs::path pasta = destino_.parent_path();
    // A bare file name means the current directory.
    if (pasta.empty()) pasta = ".";
    std::error_code ec;
    if (!fs::is_directory(pasta, ec))
        throw std::runtime_error(mensagemGravacao(destino, "a pasta " + pasta.string() + " não existe."));
    if (::access(pasta.c_str(), W_OK) != 0)
        throw std::runtime_error(
            mensagemGravacao(destino, "sem permissão de gravação na pasta " + pasta.string() + "."));
    if (fs::is_directory(destino_, ec))
        throw std::runtime_error(mensagemGravacao(destino, "já existe uma pasta com esse nome."));
    // E.g. out/a.pdf in process 4121 uses out/.a.pdf.tmp4121; the process id keeps concurrent runs
    // apart.
    temp_ = (pasta / ("." + destino_.filename().string() + ".tmp" + std::to_string(::getpid()))).string();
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

}  // namespace reports
