#pragma once
// The installation settings file: where it is (PastaIni, with the per-user copy of terminal
// mode) and where the current year's database lies (CaminhoBase).
#include <string>

namespace data {

// The inputs of PastaIni that come from the machine; tests build their own.
struct Ambiente {
    std::string pastaPrograma;  // ends in a separator
    std::string appData;        // per-user application-data folder ("" = none)
    std::string userDomain;
    static Ambiente doSistema();
};

// Rules on path texts, independent of the machine they run on.
std::string subpastaInstalacao(const std::string& pastaPrograma, char separador);
std::string pastaPorUsuario(const std::string& appData, const std::string& userDomain,
                            const std::string& pastaPrograma, char separadorPrograma);

// Folder (ending in a separator) of the settings file to use: the program folder, or in terminal
// mode (TERMINAL_SERVICES=S) the user's own copy, made on first use or when forcaCopia is set.
std::string PastaIni(const std::string& nomeArquivo, bool forcaCopia);
std::string PastaIni(const std::string& nomeArquivo, bool forcaCopia, const Ambiente& ambiente);

// The settings file to open: "Velt.ini" in PastaIni("VELT.INI"), whatever the letter case of its name.
std::string ArquivoIni();
std::string ArquivoIni(const Ambiente& ambiente);

struct LocalBase {
    std::string servidor, soServidor, caminho, ano;
};
// Folder of the database year for the kind "B"; std::invalid_argument for other kinds.
std::string CaminhoBase(const std::string& tipo, const LocalBase& local, char separadorLocal);
// Reads the values from the settings file.
std::string CaminhoBase(const std::string& tipo, const std::string& arquivoIni);
std::string CaminhoBase(const std::string& tipo);

}  // namespace data
