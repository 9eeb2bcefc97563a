#pragma once
// TdmBase: the base of the modules that do the database work behind one window (the Quadro report
// modules derive from it). It hands the connection to every query it owns, carries the message
// channel the window reads after an operation, an editing state, its own audit log, the storing
// of in-memory tables in one transaction (_Salvar) and the Brazilian number mask.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/mem_table.h"
#include "log/uDm_Log.h"
#include "statements/calculo_quadros.h"

namespace statements {

enum class tCondicao { tIndefinida, tConsultando, tIncluindo, tAlterando, tExcluindo };

class TdmBase;

// An SQL query owned by a module: its text and parameters, run on the module's connection.
// Created with its owner, it takes the owner's connection at once and on every hand-over.
class SqlQuery {
public:
    SqlQuery(TdmBase& owner, std::string name);
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    const std::string& name() const { return name_; }
    std::string SQL;
    std::vector<db::Value> Params;
    db::Connection* SQLConnection = nullptr;
    std::function<void(SqlQuery&)> BeforeOpen;

    void Open();      // SELECT: rows into dados() (BeforeOpen first)
    long ExecSQL();   // any other statement, committed at once; affected rows
    void Close();
    const db::MemTable& dados() const { return dados_; }

private:
    db::Connection& conexao();
    TdmBase& owner_;
    std::string name_;
    db::MemTable dados_;
};

// Result of _Salvar: the data packet of the first dataset (empty after a failure) and the outcome.
struct ResultadoSalvar {
    bool sucesso = false;
    std::string erro;
    db::MemTable pacote;
};

class TdmBase : public CanalMensagens {
public:
    TdmBase();  // creates _Log, then takes the connection module's connection when it exists
    ~TdmBase() override;
    TdmBase(const TdmBase&) = delete;
    TdmBase& operator=(const TdmBase&) = delete;

private:
    friend class SqlQuery;
    std::vector<SqlQuery*> componentes_;  // owned queries, in creation order

public:
    SqlQuery sqlAux{*this, "sqlAux"};
    SqlQuery sqlValida{*this, "sqlValida"};
    SqlQuery sqlBusca{*this, "sqlBusca"};
    SqlQuery sqlAtualiza{*this, "sqlAtualiza"};

    // The connection hand-over: the module, its audit log and every query it owns.
    db::Connection* Conexao() const { return FConexao; }
    void setConexao(db::Connection* conexao);

    // Message channel.
    const std::string& MsgSucesso() const { return FMsgSucesso; }
    const std::string& MsgErro() const { return FMsgErro; }
    const std::string& MsgPergunta() const { return FMsgPergunta; }
    const std::string& ComponenteFocus() const { return FComponenteFocus; }
    const std::string& TabFocus() const { return FTabFocus; }
    const std::string& TabFocus2() const { return FTabFocus2; }
    const std::string& ComponenteClick() const { return FComponenteClick; }
    void setMsgSucesso(std::string v) { FMsgSucesso = std::move(v); }
    void setMsgErro(std::string v) { FMsgErro = std::move(v); }
    void setMsgPergunta(std::string v) { FMsgPergunta = std::move(v); }
    void setComponenteFocus(std::string v) { FComponenteFocus = std::move(v); }
    void setTabFocus(std::string v) { FTabFocus = std::move(v); }
    void setTabFocus2(std::string v) { FTabFocus2 = std::move(v); }
    void setComponenteClick(std::string v) { FComponenteClick = std::move(v); }
    void LimparMsgs() override;
    void recusa(const std::string& msgErro, const std::string& componenteFocus) override;

    // Editing state.
    tCondicao Condicao() const { return FCondicao; }
    void setCondicao(tCondicao c) { FCondicao = c; }
    bool Incluindo() const { return FCondicao == tCondicao::tIncluindo; }
    bool Alterando() const { return FCondicao == tCondicao::tAlterando; }

    // The current login, from the connection module (empty without one).
    std::string Velt_Empresa() const;
    std::string Velt_Usuario() const;
    std::string Velt_Codigo() const;

    // "#,<mask>;-#,<mask>" with Brazilian separators whatever the machine's locale; null is 0.
    std::string FormataComMascara(const std::string& vMascara, const db::Value& vValor) const;

    // In-memory tables that _Salvar stores, by their names, each against its database table.
    void registraDataSet(db::MemTable& dataSet, const std::string& tabelaBanco);
    // Each named table takes its packet, then the recorded changes of all of them are applied in one
    // transaction by primary key; one failing change commits nothing. Every named table is left
    // closed (empty); the result carries the first one's packet as it was after the commit.
    ResultadoSalvar _Salvar(const std::vector<std::string>& nomes, const std::vector<db::MemTable>& pacotes);
    ResultadoSalvar _Salvar(const std::string& nome, const db::MemTable& pacote);

    auditoria::TdmNewLog* logModulo() const { return _Log.get(); }

    db::Transaction* TD = nullptr;  // open while _Salvar runs
    int Erros = 0;

protected:
    void sqlAuxBeforeOpen(SqlQuery& q) { q.SQLConnection = FConexao; }
    void sqlValidaBeforeOpen(SqlQuery& q) { q.SQLConnection = FConexao; }
    void sqlBuscaBeforeOpen(SqlQuery& q) { q.SQLConnection = FConexao; }
    void sqlAtualizaBeforeOpen(SqlQuery& q) { q.SQLConnection = FConexao; }

private:
    struct DataSetRegistrado {
        db::MemTable* tabela;
        std::string tabelaBanco;
    };
    DataSetRegistrado* acha(const std::string& nome);
    // Applies one table's recorded changes; the text of the first failure, empty when all applied.
    std::string aplica(db::Transaction& t, const DataSetRegistrado& ds);

    db::Connection* FConexao = nullptr;
    std::string FMsgSucesso, FMsgErro, FMsgPergunta, FComponenteFocus, FTabFocus, FTabFocus2, FComponenteClick;
    tCondicao FCondicao = tCondicao::tIndefinida;
    std::unique_ptr<auditoria::TdmNewLog> _Log;
    std::vector<DataSetRegistrado> dataSets_;
};

}  // namespace statements
