/*
 * Reads and edits INI text held in memory, writing changes back through a temporary file. The text
 * is split into Linha offset ranges, so lookups work on views into the one string and an edit can
 * copy every other byte unchanged. secao and chave recognize lines, and igual compares names
 * without regard to case. writeString rebuilds the text with one line replaced or added, passes it
 * to gravaAtomico, and adopts it only after a successful write.
 */
#include "data/ini.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace fs = std::filesystem;

namespace data {
namespace {

struct Linha {
    size_t inicio = 0;      // offset of the line in the text
    size_t fimConteudo = 0; // offset just past its content (before the line ending)
    size_t fim = 0;         // offset just past its line ending
};

// Each line's content excludes a trailing "\r\n" or "\n" while fim still covers it. A last line
// without a newline ends at the text's end, and an empty text yields no lines.
std::vector<Linha> linhas(const std::string& t) {
    std::vector<Linha> r;
    size_t i = 0;
    while (i < t.size()) {
        Linha l;
        l.inicio = i;
        size_t nl = t.find('\n', i);
        if (nl == std::string::npos) {
            l.fimConteudo = l.fim = t.size();
        } else {
            l.fim = nl + 1;
            l.fimConteudo = (nl > i && t[nl - 1] == '\r') ? nl - 1 : nl;
        }
        r.push_back(l);
        i = l.fim;
    }
    return r;
}

std::string_view apara(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool igual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Section name of a "[name]" line, or nullopt-like empty flag.
bool secao(std::string_view linha, std::string_view& nome) {
    linha = apara(linha);
    // The name runs up to the first ']' and is trimmed, with anything after it ignored: "[ VELT ]
    // x" names VELT.
    if (linha.size() < 2 || linha.front() != '[') return false;
    auto fecha = linha.find(']');
    if (fecha == std::string_view::npos) return false;
    nome = apara(linha.substr(1, fecha - 1));
    return true;
}

// Key and value of a "key=value" line (comments and blank lines are not keys).
bool chave(std::string_view linha, std::string_view& k, std::string_view& v) {
    std::string_view t = apara(linha);
    // Comments and blanks are judged on the trimmed line, while '=' is searched in the raw line;
    // an empty key does not count as a key.
    if (t.empty() || t.front() == ';' || t.front() == '#') return false;
    auto eq = linha.find('=');
    if (eq == std::string_view::npos) return false;
    k = apara(linha.substr(0, eq));
    v = apara(linha.substr(eq + 1));
    return !k.empty();
}

std::string fimDeLinha(const std::string& t) {
    auto nl = t.find('\n');
    // A text with no newline, including an empty one, gets CRLF; otherwise the first line's ending
    // sets the style.
    if (nl == std::string::npos) return "\r\n";  // the format's own line ending
    return (nl > 0 && t[nl - 1] == '\r') ? "\r\n" : "\n";
}

void gravaAtomico(const std::string& path, const std::string& conteudo) {
    const std::string erro = "Unable to write to " + path;
    // mkstemp creates the temporary file beside the target, so the final rename stays within one
    // filesystem.
    std::string modelo = path + ".XXXXXX";
    std::vector<char> nome(modelo.begin(), modelo.end());
    nome.push_back('\0');
    int fd = mkstemp(nome.data());
    if (fd < 0) throw IniError(erro, errno);
    struct stat st {};
    // The existing file's permission bits carry over to the replacement; a new file gets 0644.
    mode_t modo = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    fchmod(fd, modo);
    size_t feito = 0;
    bool ok = true;
    int causa = 0;
    while (ok && feito < conteudo.size()) {
        ssize_t n = ::write(fd, conteudo.data() + feito, conteudo.size() - feito);
        if (n <= 0) {
            ok = false;
            // A write that makes no progress ends the loop and is reported as ENOSPC, since no
            // errno is set.
            causa = n < 0 ? errno : ENOSPC;
        } else {
            feito += size_t(n);
        }
    }
    if (ok && ::fsync(fd) != 0) ok = false, causa = errno;
    if (::close(fd) != 0 && ok) ok = false, causa = errno;
    if (ok && std::rename(nome.data(), path.c_str()) != 0) ok = false, causa = errno;
    // On any failure the temporary file is removed and the target is not renamed over.
    if (!ok) {
        ::unlink(nome.data());
        throw IniError(erro, causa);
    }
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    // A missing file leaves the text empty and existe_ false, so every read returns its default.
    if (!fs::exists(path_, ec)) return;
    existe_ = true;
    std::ifstream in(path_, std::ios::binary);
    // A directory at the path counts as unreadable.
    if (!in || fs::is_directory(path_, ec)) throw IniError("Não foi possível ler o arquivo de configuração " + path_);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw IniError("Não foi possível ler o arquivo de configuração " + path_);
    texto_ = ss.str();
}

std::string IniFile::readString(const std::string& section, const std::string& key, const std::string& def) const {
    bool dentro = false, achouSecao = false;
    for (const Linha& l : linhas(texto_)) {
        std::string_view linha(texto_.data() + l.inicio, l.fimConteudo - l.inicio);
        std::string_view nome, k, v;
        if (secao(linha, nome)) {
            if (achouSecao && dentro) return def;  // only the first section of that name counts
            dentro = igual(nome, section);
            achouSecao = achouSecao || dentro;
            continue;
        }
        if (dentro && chave(linha, k, v) && igual(k, key)) {
            // A value enclosed in matching quotes loses them, as the Windows reader does.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return std::string(v);
        }
    }
    return def;
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string nl = fimDeLinha(texto_);
    const auto ls = linhas(texto_);
    bool dentro = false;
    // iSecao marks the first matching section. fimSecao moves to the end of that section's last
    // non-blank line, so a new key lands after the content and before any separating blank lines.
    long iSecao = -1;
    size_t fimSecao = texto_.size();  // where a new key of the section goes
    std::string novo;
    bool feito = false;
    for (size_t i = 0; i < ls.size() && !feito; ++i) {
        const Linha& l = ls[i];
        std::string_view linha(texto_.data() + l.inicio, l.fimConteudo - l.inicio);
        std::string_view nome, k, v;
        if (secao(linha, nome)) {
            // Leaving the first matching section stops the search, so a key present only in a
            // later duplicate section is added to the first one.
            if (dentro) break;
            dentro = igual(nome, section) && iSecao < 0;
            if (dentro) { iSecao = long(i); fimSecao = l.fim; }
            continue;
        }
        if (!dentro) continue;
        if (chave(linha, k, v) && igual(k, key)) {
            // Keep the key as spelled in the file and the line's own ending.
            auto eq = linha.find('=');
            // The new line is built from the text before it, the key part with its '=', the new
            // value, then everything from the old line ending on: "Ano = 24\r\n" set to 25 becomes
            // "Ano =25\r\n".
            novo = texto_.substr(0, l.inicio) + std::string(linha.substr(0, eq + 1)) + value +
                   texto_.substr(l.fimConteudo);
            feito = true;
        } else if (!apara(linha).empty()) {
            fimSecao = l.fim;
        }
    }
    if (!feito) {
        // Without the section, the whole text comes first, followed by a new header. In both cases
        // a missing final line ending is added before the new lines.
        std::string antes = texto_.substr(0, iSecao >= 0 ? fimSecao : texto_.size());
        std::string depois = iSecao >= 0 ? texto_.substr(fimSecao) : std::string();
        if (!antes.empty() && antes.back() != '\n') antes += nl;
        if (iSecao < 0) antes += "[" + section + "]" + nl;
        novo = antes + key + "=" + value + nl + depois;
    }
    // The file is written before texto_ changes, so a failed write leaves the object as it was.
    gravaAtomico(path_, novo);
    texto_ = std::move(novo);
    existe_ = true;
}

}  // namespace data
