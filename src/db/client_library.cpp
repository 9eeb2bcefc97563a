/*
 * Locates and loads the Firebird client library: clientLibraryFile maps the configured name to the
 * file to open, master loads each file once under a lock and keeps its master interface, and
 * before the first load prepareEmbeddedRoot may build a private engine root in the user's cache
 * folder and point FIREBIRD at it.
 */
#include "db/client_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include <firebird/Interface.h>

#include "db/error.h"

namespace fs = std::filesystem;

namespace db {

std::string clientLibraryFile(const std::string& configured) {
    // The settings file is shared with Windows installations, where it names "fbclient.dll".
    if (configured.empty()) return "libfbclient.so.2";
    std::string lower;
    for (char c : configured) lower += char(std::tolower((unsigned char)c));
    // Case-insensitive check for a Windows name: "FBCLIENT.DLL" lowers to "fbclient.dll", ends in
    // ".dll" and yields the default; a bare ".dll" (length 4) is returned as given.
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dll") == 0) return "libfbclient.so.2";
    return configured;
}

namespace detail {

namespace {

const char* kSystemRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

std::string cacheFolder() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache";
    return "/tmp";
}

void writeIfDifferent(const fs::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::string old((std::istreambuf_iterator<char>(in)), {});
    // Skipped when the file could be opened and already holds this text; otherwise written to a
    // temporary named with the process id and renamed over the file, so two processes preparing
    // the root at once write separate temporaries.
    if (in && old == text) return;
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::rename(tmp, file);
}

}  // namespace

void prepareEmbeddedRoot() {
    if (const char* f = std::getenv("FIREBIRD"); f && *f) return;
    if (!fs::exists(kSystemRoot)) return;
    std::error_code ec;
    fs::path root = fs::path(cacheFolder()) / "saude-tavrex" / "firebird3";
    fs::create_directories(root / "intl", ec);
    if (ec) return;
    for (const char* name : {"plugins", "firebird.msg", "plugins.conf", "databases.conf", "lib"}) {
        fs::path link = root / name;
        // symlink_status counts an existing link, even a dangling one, as present, so each link is
        // made only once.
        if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(fs::path(kSystemRoot) / name, link, ec);
    }
    // The character-set library must be a real copy: through a link the engine reports WIN1252 missing.
    fs::path intl = fs::path(kSystemRoot) / "intl";
    if (!fs::exists(root / "intl" / "libfbintl.so"))
        fs::copy_file(intl / "libfbintl.so", root / "intl" / "libfbintl.so", fs::copy_options::skip_existing, ec);
    if (!fs::exists(root / "intl" / "fbintl.conf"))
        fs::copy_file(fs::canonical(intl / "fbintl.conf", ec), root / "intl" / "fbintl.conf",
                      fs::copy_options::skip_existing, ec);
    writeIfDifferent(root / "firebird.conf",
                     "# Embedded engine of the health module: shared access to local database files.\n"
                     "ServerMode = SuperClassic\n"
                     "UdfAccess = None\n");
    // No overwrite of a FIREBIRD set meanwhile; it runs only when the last filesystem step left ec
    // clear.
    if (!ec) ::setenv("FIREBIRD", root.c_str(), 0);
}

Firebird::IMaster* master(const std::string& file) {
    static std::mutex mutex;
    static std::map<std::string, Firebird::IMaster*> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(file); it != loaded.end()) return it->second;
    // Only before the first load of any file, as the embedded root must be ready before the engine
    // is loaded.
    if (loaded.empty()) prepareEmbeddedRoot();
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* why = ::dlerror();
        const std::string motivo = why ? why : "arquivo não encontrado";
        // The file and the loader's reason travel separately in the error, so the user-facing
        // cause can reword the reason.
        throw ClientLibraryError("Não foi possível carregar a biblioteca cliente do Firebird \"" + file + "\": " + motivo,
                                 file, motivo);
    }
    using GetMaster = Firebird::IMaster* (*)();
    auto get = reinterpret_cast<GetMaster>(::dlsym(handle, "fb_get_master_interface"));
    if (!get)
        throw ClientLibraryError("A biblioteca \"" + file + "\" não é uma biblioteca cliente do Firebird 3.", file,
                                 "não é uma biblioteca cliente do Firebird 3");
    Firebird::IMaster* m = get();
    loaded[file] = m;
    return m;
}

}  // namespace detail
}  // namespace db
