#pragma once
// What the user sees for an error: the Portuguese text, title and icon of the message box, and
// whether the connection must be reopened after the user closes it. Pure: no window, no database.
#include <exception>
#include <string>

namespace erros {

enum class TipoErro {
    Dataset,         // datasets, fields, in-memory tables (db::DatasetError)
    Conversao,       // text that is not a number or a date (db::ConversionError)
    ViolacaoAcesso,  // an invalid memory access inside the program
    Outro,           // everything else, among them the database server's errors
};

enum class Icone { Informacao, Aviso };

struct Mensagem {
    bool mostra = false;  // an empty error text shows nothing
    std::string texto;
    std::string titulo = "Atenção";
    Icone icone = Icone::Informacao;
    bool reconecta = false;  // close and reopen the connection once the message is closed
};

// The rules, by kind and message text. sobDepurador: an access violation is shown only then.
Mensagem traduz(TipoErro tipo, const std::string& texto, bool sobDepurador = false);

// Kind and text of a caught exception. A lost connection, whatever the client library's words,
// is worded with "Unable to complete network request" so that the connection rule takes it.
struct ErroClassificado {
    TipoErro tipo;
    std::string texto;
};
ErroClassificado classifica(const std::exception& e);

// traduz(classifica(e)).
Mensagem traduz(const std::exception& e, bool sobDepurador = false);

// The client library's texts for a lost connection get the words of the connection rule.
std::string textoConexaoPerdida(const std::string& texto, bool perdida);

}  // namespace erros
