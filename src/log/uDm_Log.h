#pragma once
// TdmNewLog: the audit log. Each operation writes one row into LOG_DB (user, action, table, text,
// program path, name and version) with bound parameters, in a transaction of its own.
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/mem_table.h"
#include "log/sql_parametros.h"

namespace auditoria {

enum class TAcao { acIncluiu, acAlterou, acExcluiu, acExecutou, acEntrou, acSaiu, acSQL, acErro, acMsg, acLayout };
const char* textoAcao(TAcao acao);  // "INCLUIU", "ALTEROU", ...

// Primary-key columns of a table (parameter TABELA), from the system tables.
extern const char* const kSqlChavePrimaria;

class TdmNewLog {
public:
    TdmNewLog();  // fixes the insert text with this program's path, name and version

    void setConexaoProjeto(db::Connection* conexao) { conexao_ = conexao; }
    db::Connection* ConexaoProjeto() const { return conexao_; }
    const std::string& textoSqlLog() const { return sqlLog_; }

    // One changed record of an in-memory table (insert, change or delete), with its key.
    void Log(const std::string& usuario, const std::string& tabela, const db::MemTable& dataSet,
             const db::MemTable::Change& alteracao);
    void Log_Login(const std::string& usuario);
    void Log_Login_Completo(const std::string& usuario, const std::string& computador,
                            const std::string& userWindows, const std::string& ip);
    void Log_Login_Erro(const std::string& usuario);
    void Log_Logout(const std::string& usuario) noexcept;  // never fails
    void Log_SQL(const std::string& usuario, const std::string& log, TAcao acao);
    void Log_Msg(const std::string& usuario, const std::string& log);

    // Key columns of the table (trailing blanks removed), in the order the server gives them.
    std::vector<std::string> chavePrimaria(const std::string& tabela);
    std::vector<std::string> chavePrimaria(db::Transaction& transacao, const std::string& tabela);

    // The LOG text of a changed record (what Log writes).
    std::string textoAlteracao(const std::vector<std::string>& chave, const db::MemTable& dataSet,
                               const db::MemTable::Change& alteracao) const;

private:
    void grava(const std::string& usuario, const std::string& acao, const db::Value& tabela, const std::string& log);
    db::Connection& conexao();

    db::Connection* conexao_ = nullptr;
    std::string sqlLog_;
    SqlPosicional sqlLogPosicional_;
};

// Pure pieces of the log text.
std::string usuarioLog(const std::string& usuario);  // trimmed, first 30 characters, trimmed
std::string linhasEstacao(const std::string& computador, const std::string& ip, const std::string& usuarioSo);
std::string formataValorLog(db::FieldType tipo, const db::Value& valor);

}  // namespace auditoria
