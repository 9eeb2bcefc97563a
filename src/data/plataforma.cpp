/*
 * Collects machine-facing helpers: program folder, user data folder, version text, host name and
 * IPv4 address, user name, and file lookup that ignores letter case. Failures show up as an empty
 * string or a fixed fallback text. Windows builds read environment variables where POSIX builds
 * use system calls.
 */
#include "data/plataforma.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "db/connection.h"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#ifndef SAUDE_VERSAO
#define SAUDE_VERSAO "0.0.0"
#endif

namespace fs = std::filesystem;

namespace data::plataforma {

// On POSIX the executable path comes from the /proc/self/exe link; on Windows, and on any failure,
// the path is empty.
std::string caminhoPrograma() {
    std::error_code ec;
#ifdef _WIN32
    return {};
#else
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
#endif
}

std::string pastaPrograma() {
    std::string caminho = caminhoPrograma();
    // An unknown program path gives just the separator rather than an empty folder.
    if (caminho.empty()) return std::string(1, kSeparador);
    auto pos = caminho.find_last_of(kSeparador);
    return pos == std::string::npos ? std::string() : caminho.substr(0, pos + 1);
}

std::string variavelAmbiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? std::string(v) : std::string();
}

std::string pastaDadosUsuario() {
    std::string v = variavelAmbiente("APPDATA");
#ifndef _WIN32
    // Without APPDATA, POSIX falls back to XDG_CONFIG_HOME and then HOME plus /.config; the result
    // is empty when none of these is set.
    if (v.empty()) v = variavelAmbiente("XDG_CONFIG_HOME");
    if (v.empty()) {
        std::string home = variavelAmbiente("HOME");
        if (!home.empty()) v = home + "/.config";
    }
#endif
    return v;
}

std::string versaoPrograma() {
    // The build's version has up to four parts; missing parts read as 0.
    std::string_view v = SAUDE_VERSAO;
    int partes[4] = {0, 0, 0, 0};
    int i = 0;
    for (char c : v) {
        if (c == '.') {
            if (++i == 4) break;
        } else if (c >= '0' && c <= '9') {
            partes[i] = partes[i] * 10 + (c - '0');
        } else {
            return "0.0.0.0";
        }
    }
    return std::to_string(partes[0]) + "." + std::to_string(partes[1]) + "." + std::to_string(partes[2]) +
           "." + std::to_string(partes[3]);
}

std::string nomeComputador() {
#ifndef _WIN32
    char buf[256] = {};
    // One byte is held back so the zeroed buffer stays terminated even if gethostname fills the
    // rest.
    if (gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
#else
    return variavelAmbiente("COMPUTERNAME");
#endif
}

std::string ipv4Computador() {
#ifndef _WIN32
    std::string host = nomeComputador();
    if (host.empty()) return {};
    addrinfo dica{};
    // Only IPv4 addresses are requested; when the host resolves to several, the last one listed is
    // returned.
    dica.ai_family = AF_INET;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &dica, &lista) != 0) return {};
    std::string ultimo;
    for (addrinfo* a = lista; a; a = a->ai_next) {
        char txt[INET_ADDRSTRLEN] = {};
        auto* sin = reinterpret_cast<sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &sin->sin_addr, txt, sizeof txt)) ultimo = txt;
    }
    freeaddrinfo(lista);
    return ultimo;
#else
    return {};
#endif
}

std::string usuarioSistema() {
    std::string nome;
#ifndef _WIN32
    // The effective user's account name is tried first, then the USER variable.
    if (passwd* pw = getpwuid(geteuid())) nome = pw->pw_name ? pw->pw_name : "";
    if (nome.empty()) nome = variavelAmbiente("USER");
#else
    nome = variavelAmbiente("USERNAME");
#endif
    // The name is read into a 20-character buffer (terminator included).
    if (nome.empty() || nome.size() > 19) return "Unknown";
    return nome;
}

std::string bibliotecaCliente(const std::string& configurada) { return db::clientLibraryFile(configurada); }

// The comparison runs byte by byte through tolower, and names of different lengths never match.
static bool igualSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// The exact name is tried first. Otherwise the folder, or the current folder when pasta is empty,
// is scanned for a name equal without regard to case, and that name is returned with its spelling
// on disk. With no match or an unreadable folder, the exact path is returned even though nothing
// exists there.
std::string achaArquivo(const std::string& pasta, const std::string& nome) {
    std::error_code ec;
    std::string exato = pasta + nome;
    if (fs::exists(exato, ec)) return exato;
    fs::path dir = pasta.empty() ? fs::path(".") : fs::path(pasta);
    for (fs::directory_iterator it(dir, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (igualSemCaixa(n, nome)) return pasta + n;
    }
    return exato;
}

}  // namespace data::plataforma
