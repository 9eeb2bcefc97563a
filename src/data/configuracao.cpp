/*
 * Finds the settings file and the current year's database folder from path texts and settings
 * values. Ambiente::doSistema gathers the machine inputs, and pastaPorUsuario turns them into the
 * per-user folder. PastaIni reads TERMINAL_SERVICES from the installation's VELT.INI and, in
 * terminal mode, copies the requested file into that folder. ArquivoIni and the CaminhoBase
 * overloads build on PastaIni: the settings file found there supplies the values that CaminhoBase
 * joins into a path.
 */
#include "data/configuracao.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "data/ini.h"
#include "data/plataforma.h"

namespace fs = std::filesystem;

namespace data {
namespace {

std::string apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string maiusculas(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Domain whose installations keep one settings copy per installation folder.
constexpr const char* kDominioSubpasta = "DODAZIZODE";

}  // namespace

Ambiente Ambiente::doSistema() {
    return {plataforma::pastaPrograma(), plataforma::pastaDadosUsuario(), plataforma::variavelAmbiente("USERDOMAIN")};
}

// Spaces become underscores and the text is split on the separator; the third piece from the end
// is returned trimmed. When the folder ends in a separator this is the parent of the program's own
// folder: "/opt/Meu App/bin/" splits into "", "opt", "Meu_App", "bin", "" and yields "Meu_App".
// Two pieces or fewer give empty.
std::string subpastaInstalacao(const std::string& pastaPrograma, char separador) {
    std::string p = pastaPrograma;
    std::replace(p.begin(), p.end(), ' ', '_');
    std::vector<std::string> pedacos;
    size_t inicio = 0;
    for (;;) {
        size_t s = p.find(separador, inicio);
        pedacos.push_back(p.substr(inicio, s == std::string::npos ? std::string::npos : s - inicio));
        if (s == std::string::npos) break;
        inicio = s + 1;
    }
    if (pedacos.size() <= 2) return {};
    return apara(pedacos[pedacos.size() - 3]);
}

std::string pastaPorUsuario(const std::string& appData, const std::string& userDomain,
                            const std::string& pastaPrograma, char separadorPrograma) {
    if (apara(appData).empty()) return {};
    // The separator follows the appData text itself, not the platform: any '/' selects '/',
    // otherwise backslash.
    const std::string sep = appData.find('/') != std::string::npos ? "/" : "\\";
    std::string r = appData + sep + "Kastrupp" + sep;
    // The installation subfolder joins the path only for this one domain, compared trimmed and
    // uppercased, and only when it is not empty.
    if (maiusculas(apara(userDomain)) == kDominioSubpasta) {
        std::string sub = subpastaInstalacao(pastaPrograma, separadorPrograma);
        if (!sub.empty()) r += sub + sep;
    }
    return r + "VELT_8" + sep;
}

std::string PastaIni(const std::string& nomeArquivo, bool forcaCopia) {
    return PastaIni(nomeArquivo, forcaCopia, Ambiente::doSistema());
}

std::string PastaIni(const std::string& nomeArquivo, bool forcaCopia, const Ambiente& amb) {
    const std::string& programa = amb.pastaPrograma;
    const std::string usuario = pastaPorUsuario(amb.appData, amb.userDomain, programa, plataforma::kSeparador);

    IniFile ini(plataforma::achaArquivo(programa, "VELT.INI"));
    // The switch is always read from the installation's VELT.INI, whatever its letter case. It
    // defaults to N, and only an exact S after trimming turns terminal mode on.
    const bool terminal = apara(ini.readString("VELT", "TERMINAL_SERVICES", "N")) == "S";
    // Without a per-user folder there is nothing to copy to: stay with the installation's file.
    if (!terminal || usuario.empty()) return programa;

    std::error_code ec;
    const std::string copia = plataforma::achaArquivo(usuario, nomeArquivo);
    if (!fs::exists(copia, ec) || forcaCopia) {
        fs::create_directories(usuario, ec);
        // A folder that cannot be created, or a path that is not a folder, falls back to the
        // program folder instead of throwing.
        if (ec || !fs::is_directory(usuario, ec)) return programa;
        const std::string origem = plataforma::achaArquivo(programa, nomeArquivo);
        const std::string destino = usuario + fs::path(origem).filename().string();
        fs::copy_file(origem, destino, fs::copy_options::skip_existing, ec);
        if (ec) return programa;
    }
    return fs::exists(plataforma::achaArquivo(usuario, nomeArquivo), ec) ? usuario : programa;
}

std::string ArquivoIni(const Ambiente& ambiente) {
    // The folder is chosen by the name VELT.INI while the file inside is looked up as Velt.ini;
    // achaArquivo matches either spelling.
    return plataforma::achaArquivo(PastaIni("VELT.INI", false, ambiente), "Velt.ini");
}

std::string ArquivoIni() { return ArquivoIni(Ambiente::doSistema()); }

// With a server, the path is "server:" plus caminho, "ARQ" and the year, and it ends in '/' only
// when soServidor is exactly LINUX. For example, "srv", "/dados/", "24" and LINUX give
// "srv:/dados/ARQ24/". caminho is used as given, so it must carry its own trailing separator.
std::string CaminhoBase(const std::string& tipo, const LocalBase& l, char separadorLocal) {
    if (tipo != "B") throw std::invalid_argument("CaminhoBase: tipo de base desconhecido '" + tipo + "'");
    if (!l.servidor.empty()) {
        const char sep = l.soServidor == "LINUX" ? '/' : '\\';
        return l.servidor + ":" + l.caminho + "ARQ" + l.ano + sep;
    }
    return l.caminho + "ARQ" + l.ano + separadorLocal;
}

std::string CaminhoBase(const std::string& tipo, const std::string& arquivoIni) {
    IniFile ini(arquivoIni);
    LocalBase l;
    l.ano = ini.readString("VELT", "Ano");
    l.servidor = ini.readString("VELT", "Servidor");
    // Missing keys read as empty, and SO_Servidor reads as WINDOWS, so an absent Servidor gives a
    // local path.
    l.soServidor = ini.readString("VELT", "SO_Servidor", "WINDOWS");
    l.caminho = ini.readString("VELT", "Caminho_Base_Dados");
    return CaminhoBase(tipo, l, plataforma::kSeparador);
}

std::string CaminhoBase(const std::string& tipo) { return CaminhoBase(tipo, ArquivoIni()); }

}  // namespace data
