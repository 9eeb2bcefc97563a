#pragma once
// The one writer of every file the program produces (statements, consultation exports, the settings
// file). A regular file is written under a random temporary name created exclusively in the target's
// folder, flushed to disk and renamed into place, so a failure never leaves half a file nor a stray
// temporary one. A link is followed: the file it points to is written and the link stays. A FIFO, a
// character device and "-" (standard output) are written through, without renaming. A folder, a full
// disk, a closed pipe or a failed flush is an error (std::runtime_error, Portuguese, naming the cause).
//
//   data::ArquivoTemporario out("/srv/q1.json");
//   out.escreve(texto);
//   out.confirma();            // otherwise the temporary file is removed when `out` is destroyed
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace data {

// The program received SIGINT/SIGTERM/SIGHUP while writing: nothing was put in place.
class Interrompido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArquivoTemporario {
public:
    // Opens the output ("-" = standard output). Raises std::runtime_error when the target cannot be
    // written (missing folder, no permission, a folder of that name, standard output closed).
    explicit ArquivoTemporario(const std::string& destino);
    ~ArquivoTemporario();  // removes the temporary file unless confirmed
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

    void escreve(std::string_view bytes);
    void confirma();  // flushes; a regular file is renamed over the destination

private:
    [[noreturn]] void falha(int erro);

    std::string destino_;
    std::string final_;
    std::string temp_;
    int fd_ = -1;
    bool direto_ = false;
    bool confirmado_ = false;
};

// Writes `bytes` to `destino` through the writer above.
void gravaArquivo(const std::string& destino, std::string_view bytes);

// For libraries that only write to a path of their own choosing: `gera` writes into a private
// folder of this process, and the result goes to `destino` through the writer above.
void gravaPorArquivoPrivado(const std::string& destino, const std::string& extensao,
                            const std::function<void(const std::string& caminho)>& gera);

// Checks, without writing anything, that `destino` could be written; same errors as the writer.
void verificaDestino(const std::string& destino);

// "Não foi possível gravar o arquivo <caminho>: <motivo>"
std::string mensagemGravacao(const std::string& caminho, const std::string& motivo);

// The cause of a failed system call in the user's words ("não há espaço livre no disco.").
std::string motivoDoErro(int erro);

}  // namespace data
