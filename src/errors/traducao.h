#pragma once
// What the user sees for an error: the Portuguese text, title and icon of the message box, and
// whether the connection must be reopened after the user closes it. Pure: no window, no database.
#include <exception>
#include <string>

namespace errors {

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
    // The cause in the user's words when the rule's text does not already say it; texto then ends
    // with a line "Detalhe: <detalhe>".
    std::string detalhe;
};

// The rules, by kind and message text. sobDepurador: an access violation is shown only then.
// conexaoPerdida: the database layer found the connection lost (or the operation cancelled), which
// takes the connection rule whatever the words of the message.
Mensagem traduz(TipoErro tipo, const std::string& texto, bool sobDepurador = false, bool conexaoPerdida = false);

// Kind, text and database category of a caught exception.
struct ErroClassificado {
    TipoErro tipo;
    std::string texto;
    bool conexaoPerdida = false;
};
ErroClassificado classifica(const std::exception& e);

// traduz(classifica(e)), with the cause of a database failure added as "Detalhe:".
Mensagem traduz(const std::exception& e, bool sobDepurador = false);

// The message as the headless command writes it: line feeds only, never a bare carriage return.
std::string textoParaTerminal(const Mensagem& m);

}  // namespace errors
