/*
 * Writes program output safely: the constructor follows links, classifies the target and either
 * opens it directly or creates an exclusive temporary file beside it. escreve sends bytes in
 * blocks and checks for a termination signal between them. confirma flushes, closes and renames
 * the temporary file over the target. Any failure goes through falha, which removes the temporary
 * file and throws a Portuguese message built by mensagemGravacao and motivoDoErro. The temporary
 * path stays registered with registraTemporario from creation until it is either renamed or
 * removed.
 */
#include "data/arquivo_temporario.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/processo.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// 1 << 16 = 65536 bytes per write call; a 150000-byte text takes three calls (65536, 65536, 18928)
// when each write is complete.
const size_t kBloco = 1 << 16;

// The path a chain of links ends at (the path itself when it is no link). The end may not exist.
std::string segueLinks(const std::string& caminho) {
    fs::path atual = caminho;
    // A relative target is resolved against the link's own folder, so "/srv/a" pointing to "b"
    // becomes "/srv/b". After 40 hops the path is treated as a loop.
    for (int i = 0; i < 40; ++i) {
        struct stat st {};
        if (::lstat(atual.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return atual.string();
        std::error_code ec;
        fs::path alvo = fs::read_symlink(atual, ec);
        if (ec) return atual.string();
        atual = alvo.is_absolute() ? alvo : atual.parent_path() / alvo;
    }
    throw std::runtime_error(mensagemGravacao(caminho, "há links demais no caminho (talvez um link em círculo)."));
}

std::string pastaDe(const std::string& arquivo) {
    fs::path p = fs::path(arquivo).parent_path();
    return p.empty() ? std::string(".") : p.string();
}

// ".<name>.<12 random letters>" in the target's folder.
std::string nomeTemporario(const std::string& final) {
    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded once per thread, mixing random_device with the process id, so that two processes
    // choose different names.
    static thread_local std::mt19937_64 gerador(std::random_device{}() ^ (uint64_t(::getpid()) << 32));
    std::string sufixo;
    // The modulo uses sizeof - 1 so the string's terminating zero is never chosen; that leaves 62
    // characters.
    for (int i = 0; i < 12; ++i) sufixo += letras[gerador() % (sizeof letras - 1)];
    const fs::path p(final);
    // For example, "q1.json" with no folder becomes "./.q1.json.<12 characters>.tmp", because
    // pastaDe returns "." when the path has no parent.
    return (fs::path(pastaDe(final)) / ("." + p.filename().string() + "." + sufixo + ".tmp")).string();
}

enum class Tipo { Novo, Comum, Direto };

// What the (resolved) destination is; refuses what cannot be written.
Tipo tipoDoDestino(const std::string& destino, const std::string& final) {
    struct stat st {};
    // stat follows links, but final is already resolved. ENOENT means a new file, which still
    // needs its folder to exist.
    if (::stat(final.c_str(), &st) != 0) {
        if (errno != ENOENT) throw std::runtime_error(mensagemGravacao(destino, motivoDoErro(errno)));
        const std::string pasta = pastaDe(final);
        std::error_code ec;
        if (!fs::is_directory(pasta, ec))
            throw std::runtime_error(mensagemGravacao(destino, "a pasta " + pasta + " não existe."));
        return Tipo::Novo;
    }
    if (S_ISDIR(st.st_mode)) throw std::runtime_error(mensagemGravacao(destino, "já existe uma pasta com esse nome."));
    // A pipe or character device is written in place, because renaming a new file over it would
    // replace the special file instead of feeding it.
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return Tipo::Direto;
    if (!S_ISREG(st.st_mode))
        throw std::runtime_error(mensagemGravacao(destino, "o destino não é um arquivo comum."));
    return Tipo::Comum;
}

}  // namespace

std::string mensagemGravacao(const std::string& caminho, const std::string& motivo) {
    return "Não foi possível gravar o arquivo " + caminho + ": " + motivo;
}

// Unlisted codes fall through to the number plus strerror's text.
std::string motivoDoErro(int erro) {
    switch (erro) {
    case ENOSPC: return "não há espaço livre no disco.";
    case EDQUOT: return "a cota de disco do usuário se esgotou.";
    case EPIPE: return "quem lia a saída encerrou a leitura (pipe fechado).";
    case EACCES:
    case EPERM: return "sem permissão de gravação.";
    case EROFS: return "o disco está protegido contra gravação.";
    case EIO: return "erro de entrada e saída no disco.";
    case EFBIG: return "o arquivo ficou grande demais para o disco.";
    case ENOENT: return "a pasta não existe.";
    case ENOTDIR: return "parte do caminho não é uma pasta.";
    case EISDIR: return "já existe uma pasta com esse nome.";
    case ELOOP: return "há links demais no caminho.";
    case ENAMETOOLONG: return "o nome do arquivo é longo demais.";
    case EBADF: return "a saída está fechada.";
    default: return std::string("erro do sistema ") + std::to_string(erro) + " (" + std::strerror(erro) + ").";
    }
}

namespace {

// What the writer and the check refuse before looking at the file system; true for standard output.
bool saidaPadrao(const std::string& destino) {
    // "-" names standard output, which is refused when saidaPadraoFechada reports it closed at
    // startup.
    if (destino.empty()) throw std::runtime_error("Informe o nome do arquivo de saída.");
    if (destino != "-") return false;
    if (saidaPadraoFechada())
        throw std::runtime_error("Não foi possível gravar a saída padrão: ela estava fechada quando o programa "
                                 "começou.");
    return true;
}

std::runtime_error semPermissaoNaPasta(const std::string& destino, const std::string& final) {
    return std::runtime_error(mensagemGravacao(destino, "sem permissão de gravação na pasta " + pastaDe(final) + "."));
}

}  // namespace

ArquivoTemporario::ArquivoTemporario(const std::string& destino) : destino_(destino) {
    if (saidaPadrao(destino)) {
        final_ = destino;
        // Descriptor 1 is standard output. Every close in this class skips descriptors up to 2, so
        // standard output stays open.
        fd_ = 1;
        direto_ = true;
        return;
    }
    final_ = segueLinks(destino);
    const Tipo tipo = tipoDoDestino(destino, final_);
    if (tipo == Tipo::Direto) {
        fd_ = ::open(final_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) throw std::runtime_error(mensagemGravacao(destino, motivoDoErro(errno)));
        direto_ = true;
        return;
    }
    // open's mode is reduced by the umask and fchmod's is not, so an existing file's permission
    // bits are copied onto the temporary file and survive the rename. A new file keeps open's
    // umask-reduced 0666.
    mode_t modo = 0666;
    struct stat st {};
    if (tipo == Tipo::Comum && ::stat(final_.c_str(), &st) == 0) modo = st.st_mode & 07777;
    // Never an existing name, never through a link: a name planted in a shared folder is not ours.
    for (int tentativa = 0; fd_ < 0; ++tentativa) {
        temp_ = nomeTemporario(final_);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        const int erro = errno;
        if (erro == EEXIST && tentativa < 100) continue;
        temp_.clear();
        if (erro == EACCES || erro == EPERM || erro == EROFS) throw semPermissaoNaPasta(destino, final_);
        throw std::runtime_error(mensagemGravacao(destino, motivoDoErro(erro)));
    }
    registraTemporario(temp_);
    if (tipo == Tipo::Comum) [[maybe_unused]] int r = ::fchmod(fd_, modo);
}

ArquivoTemporario::~ArquivoTemporario() {
    // Reached without confirma, or after a failure: the unconfirmed temporary file is deleted and
    // unregistered.
    if (fd_ > 2) ::close(fd_);
    if (!temp_.empty() && !confirmado_) {
        ::unlink(temp_.c_str());
        retiraTemporario(temp_);
    }
}

// For example, ENOSPC on "/srv/q1.json" throws "Não foi possível gravar o arquivo /srv/q1.json:
// não há espaço livre no disco." Clearing fd_ and temp_ makes later calls and the destructor do
// nothing more.
void ArquivoTemporario::falha(int erro) {
    if (fd_ > 2) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        retiraTemporario(temp_);
        temp_.clear();
    }
    const std::string nome = destino_ == "-" ? std::string("Não foi possível gravar a saída padrão: ")
                                             : mensagemGravacao(destino_, "");
    throw std::runtime_error(nome + motivoDoErro(erro));
}

void ArquivoTemporario::escreve(std::string_view bytes) {
    if (fd_ < 0) throw std::logic_error("ArquivoTemporario: escrita depois de concluído");
    while (!bytes.empty()) {
        // Checked before each block, so a long write stops within one block of a signal and leaves
        // the target untouched.
        if (sinalRecebido()) throw Interrompido(mensagemInterrupcao(sinalRecebido()));
        const size_t n = std::min(bytes.size(), kBloco);
        const ssize_t feito = ::write(fd_, bytes.data(), n);
        if (feito < 0) {
            if (errno == EINTR) continue;
            falha(errno);
        }
        // A partial write advances by what was actually written, and the loop sends the rest.
        bytes.remove_prefix(size_t(feito));
    }
}

void ArquivoTemporario::confirma() {
    if (fd_ < 0) throw std::logic_error("ArquivoTemporario: já concluído");
    if (sinalRecebido()) throw Interrompido(mensagemInterrupcao(sinalRecebido()));
    if (direto_) {
        const int fd = fd_;
        fd_ = -1;
        confirmado_ = true;
        // fd_ is cleared first, so a throwing falha does not close it a second time. EINTR from
        // close counts as success.
        if (fd > 2 && ::close(fd) != 0 && errno != EINTR) falha(errno);
        return;
    }
    // The order fsync, close, rename makes sure the name only ever points at complete contents on
    // disk.
    if (::fsync(fd_) != 0) falha(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) falha(errno);
    int erro = 0;
    const bool feito = semInterrupcao([&] {
        if (::rename(temp_.c_str(), final_.c_str()) != 0) erro = errno;
    });
    // A false result from semInterrupcao is treated as an interruption: the temporary file is
    // removed and Interrompido is raised, with the target unchanged.
    if (!feito) {
        ::unlink(temp_.c_str());
        retiraTemporario(temp_);
        temp_.clear();
        throw Interrompido(mensagemInterrupcao(sinalRecebido()));
    }
    if (erro) falha(erro);
    // Set once the rename succeeds, so the destructor no longer unlinks temp_, which now names
    // nothing.
    confirmado_ = true;
    retiraTemporario(temp_);
    // The new name must survive a crash too.
    const int pasta = ::open(pastaDe(final_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
}

void gravaArquivo(const std::string& destino, std::string_view bytes) {
    ArquivoTemporario out(destino);
    out.escreve(bytes);
    out.confirma();
}

void gravaPorArquivoPrivado(const std::string& destino, const std::string& extensao,
                            const std::function<void(const std::string&)>& gera) {
    // Checked first, so a bad target fails before the library does any work.
    verificaDestino(destino);
    std::error_code ec;
    std::string modelo = (fs::temp_directory_path(ec) / "saude-XXXXXX").string();
    if (ec) modelo = "/tmp/saude-XXXXXX";
    // mkdtemp replaces the XXXXXX with a unique suffix in place and creates the folder readable
    // only by its owner.
    if (!::mkdtemp(modelo.data()))
        throw std::runtime_error(mensagemGravacao(destino, "não foi possível criar uma pasta temporária (" +
                                                               motivoDoErro(errno) + ")"));
    // Removes the private folder on every exit, including a throw from gera or from the copy.
    struct Remove {
        std::string p;
        ~Remove() {
            std::error_code e;
            fs::remove_all(p, e);
        }
    } remove{modelo};
    const std::string arquivo = modelo + "/saida." + extensao;
    gera(arquivo);
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A generated file that is missing or unreadable leaves the stream failed without reaching end
    // of file, and this is reported as a read failure.
    if (!in && !in.eof()) throw std::runtime_error(mensagemGravacao(destino, "falha ao ler o arquivo gerado."));
    gravaArquivo(destino, bytes.str());
}

void verificaDestino(const std::string& destino) {
    if (saidaPadrao(destino)) return;
    const std::string final = segueLinks(destino);
    if (tipoDoDestino(destino, final) == Tipo::Direto) return;
    // The folder must be writable even when the file already exists, because the temporary file is
    // created there.
    if (::access(pastaDe(final).c_str(), W_OK) != 0) throw semPermissaoNaPasta(destino, final);
}

}  // namespace data
