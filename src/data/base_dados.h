#pragma once
// Tdm: the connection module. Owns the program's one connection (Conexao), the entity header
// (cdsCliente), the logo (cdsLogo), the general-purpose result table (cdsClasse) and statement
// runner (qrAtualiza), and the module-wide texts OpcaoQuadro2 and VersaoPlanilha.
//
// One Tdm is "current" at a time (Tdm::current()); the statement computations and the fiscal-year
// switch reach the connection module through it, as every module of the program does.
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/mem_table.h"

namespace data {

// The database could not be found or opened when the module was created; the program ends.
class DatabaseNotFound : public std::runtime_error {
public:
    DatabaseNotFound()
        : std::runtime_error("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.") {}
    // detalhe: the path tried and the cause, for a log or the headless command's message.
    explicit DatabaseNotFound(std::string detalhe) : DatabaseNotFound() { detalhe_ = std::move(detalhe); }
    const std::string& detalhe() const { return detalhe_; }
    static constexpr const char* kTitle = "Erro na Base de Dados";

private:
    std::string detalhe_;
};

class Tdm {
public:
    // Finds the database through the settings file (PastaIni/CaminhoBase, or the file named by
    // iniFile when not empty) and connects; throws DatabaseNotFound when TestaBase fails.
    // tempoLimite: seconds after which a statement is cancelled (and the attach given up); 0 = none.
    explicit Tdm(const std::string& iniFile = {}, int tempoLimite = 0);
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    static Tdm& current();  // std::logic_error when none exists
    static bool exists();

    db::Connection Conexao;
    void ConexaoBeforeConnect();  // re-reads the settings: client library and database path
    void reconectar();            // closes and reopens Conexao (after a lost connection)
    // Cancels the statement running on Conexao and on the auxiliary connections now, and every one
    // they start afterwards until retomaOperacoes(): safe from any thread (the wait window's
    // "Cancelar", which may come between two statements). The statement fails with a connection error
    // the handler shows; pressing again for the same statement (a server that does not answer) drops
    // the connection.
    void cancelaOperacao() noexcept;
    void retomaOperacoes() noexcept;  // the cancelled operation is over: statements run again
    bool TestaBase(const std::string& fileName, const std::string& kind);
    const std::string& iniFile() const { return iniFile_; }  // as given to the constructor
    const std::string& databasePath() const;  // the DataBase value of the last connect

    // Entity header: every declared CADCLI column; a missing one is a DatasetError
    // "cdsCliente: Field 'X' not found".
    db::MemTable cdsCliente{"cdsCliente"};
    void abreCliente();    // (re)opens cdsCliente from the database
    void fechaCliente();
    bool clienteAberto() const;
    std::string cliente(const std::string& field);  // first row's field as text (opens if closed)

    db::MemTable cdsLogo{"cdsLogo"};
    void abreLogo();

    // General-purpose result table: runs a SELECT and holds all its rows (fields named as the
    // statement's columns). The statements read their grouped queries through it.
    db::MemTable cdsClasse{"cdsClasse"};
    void abreClasse(const std::string& sql);

    // General-purpose statement runner: executes an UPDATE/INSERT/DELETE in its own transaction.
    long qrAtualizaExecuta(const std::string& sql, const std::vector<db::Value>& params = {});
    // Opens a SELECT into the given table (fields as the statement's columns).
    void abre(db::MemTable& table, const std::string& sql, const std::vector<db::Value>& params = {});

    std::string getVELT_Empresa() const { return {}; }
    std::string getVELT_Usuario() const { return {}; }
    std::string getVELT_Codigo() const { return {}; }

private:
    void conecta();
    db::ConnectOptions opcoesFixas() const;  // the product line's parameters with this run's time limit
    void abreCabecalho(db::MemTable& destino, const std::string& sql, const std::vector<db::FieldDef>& campos);

    db::ConnectOptions opcoes_;
    friend class ConexaoAuxiliar;
    std::mutex auxiliaresTrava_;
    std::vector<db::Connection*> auxiliares_;  // reached by cancelaOperacao too
    int tempoLimite_ = 0;
    int cancelamento_ = 0;  // id in the process's list of what to cancel on a termination signal
    Tdm* anterior_ = nullptr;
    std::string erroTeste_;  // cause of the last failed TestaBase
    bool clienteAberto_ = false;
    std::string iniFile_;
    std::string settingsFile_;
    std::string databasePath_;
};

// Spans an operation the user may cancel (Tdm::cancelaOperacao): when it ends, however it ends, the
// current module's statements run again.
class OperacaoCancelavel {
public:
    OperacaoCancelavel() = default;
    ~OperacaoCancelavel() {
        if (Tdm::exists()) Tdm::current().retomaOperacoes();
    }
    OperacaoCancelavel(const OperacaoCancelavel&) = delete;
    OperacaoCancelavel& operator=(const OperacaoCancelavel&) = delete;
};

// A second connection to the current module's database (its options: time limits included), for a
// reading that runs on another thread beside the module's own. The module's cancelaOperacao and a
// termination signal reach it as they reach Conexao.
class ConexaoAuxiliar {
public:
    ConexaoAuxiliar();  // of Tdm::current(); throws as Connection::open does
    ~ConexaoAuxiliar();
    ConexaoAuxiliar(const ConexaoAuxiliar&) = delete;
    ConexaoAuxiliar& operator=(const ConexaoAuxiliar&) = delete;

    db::Connection& conexao() { return conexao_; }

private:
    Tdm& dm_;
    db::Connection conexao_;
    int cancelamento_ = 0;
};

// The settings file to read or write now: the connection module's own (the headless command's
// --ini) when it was given one, else "Velt.ini" in PastaIni("VELT.INI"), found afresh.
std::string ArquivoIniAtual();

// Module-wide texts.
extern std::string OpcaoQuadro2;
extern std::string VersaoPlanilha;

}  // namespace data
