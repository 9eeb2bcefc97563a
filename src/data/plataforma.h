#pragma once
// Everything that differs between operating systems: path separator, program folder and file,
// environment, program version, workstation identity and the client library's file name.
// The rest of the program asks this module and never tests which system it runs on.
#include <string>

namespace data::plataforma {

#ifdef _WIN32
inline constexpr char kSeparador = '\\';
#else
inline constexpr char kSeparador = '/';
#endif

// Path of the running program file and its folder (with a trailing separator).
std::string caminhoPrograma();
std::string pastaPrograma();

// Environment variable, empty when unset.
std::string variavelAmbiente(const char* nome);

// Per-user application-data folder: APPDATA where set; elsewhere the user's configuration folder
// (XDG_CONFIG_HOME, else $HOME/.config). Empty when none is known.
std::string pastaDadosUsuario();

// "major.minor.release.build" of the running program; "0.0.0.0" when unknown.
std::string versaoPrograma();

// Workstation identity for the audit log; empty (or "Unknown" for the user) when not readable.
std::string nomeComputador();
std::string ipv4Computador();   // last IPv4 address the resolver gives for this host name
std::string usuarioSistema();   // operating-system user, "Unknown" when unreadable or 20+ chars

// File name of the database client library for the settings value (empty = the default client).
std::string bibliotecaCliente(const std::string& configurada);

// Case-insensitive lookup of a file in a folder (a case-sensitive file system still finds
// "VELT.INI" when asked for "Velt.ini"); returns pasta + the name found, or pasta + nome when
// no such file exists.
std::string achaArquivo(const std::string& pasta, const std::string& nome);

}  // namespace data::plataforma
