/*
 * Is the base module that owns its queries, hands them its connection and stores registered
 * in-memory tables. Each SqlQuery adds itself to its owner's list when built and removes itself
 * when destroyed, so setConexao reaches every live one; the four built-in queries also take the
 * module's connection again in BeforeOpen. _Salvar copies the packets into the registered tables,
 * then aplica turns each table's recorded changes into INSERT, UPDATE or DELETE statements keyed
 * on the primary key that the audit log reports, all in one transaction. Names that go into SQL
 * text are checked as plain identifiers first.
 */
#include "statements/uDm_Base.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "data/base_dados.h"
#include "data/consulta.h"
#include "data/formato_numero.h"

namespace statements {
namespace {

// Table and column names go into the statement text: only plain identifiers are accepted.
bool identificador(const std::string& s) {
    // The first character must be a letter or '_', the rest letters, digits, '_' or '$': "A1" and
    // "_X$" pass, "1A", "A-B" and "" fail.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; });
}

std::string exigeIdentificador(const std::string& s) {
    if (!identificador(s)) throw std::invalid_argument("Nome inválido para o banco de dados: '" + s + "'");
    return s;
}

}  // namespace

// ---- SqlQuery ----

SqlQuery::SqlQuery(TdmBase& owner, std::string name) : owner_(owner), name_(std::move(name)), dados_(name_) {
    // Registering here lets setConexao reach this query later.
    owner_.componentes_.push_back(this);
    SQLConnection = owner_.FConexao;
}

SqlQuery::~SqlQuery() {
    auto& c = owner_.componentes_;
    // Erase-remove takes the query out of the owner's list, so a destroyed query is never handed a
    // connection.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

db::Connection& SqlQuery::conexao() {
    // Without a connection, Open and ExecSQL throw a DatasetError that names the query.
    if (!SQLConnection) throw db::DatasetError(name_ + ": sem conexão com o banco de dados");
    return *SQLConnection;
}

void SqlQuery::Open() {
    // For the four built-in queries BeforeOpen resets SQLConnection to the module's connection
    // before the query runs.
    if (BeforeOpen) BeforeOpen(*this);
    data::abreConsulta(conexao(), dados_, SQL, Params);
}

long SqlQuery::ExecSQL() {
    // Commit comes only after execute returns, so a failing statement is never committed.
    db::Transaction t(conexao());
    long n = t.execute(SQL, Params);
    t.commit();
    return n;
}

void SqlQuery::Close() {
    // Closing replaces the rows with an empty table of the same name.
    dados_ = db::MemTable(name_);
}

// ---- TdmBase ----

TdmBase::TdmBase() : _Log(std::make_unique<auditoria::TdmNewLog>()) {
    sqlAux.BeforeOpen = [this](SqlQuery& q) { sqlAuxBeforeOpen(q); };
    sqlValida.BeforeOpen = [this](SqlQuery& q) { sqlValidaBeforeOpen(q); };
    sqlBusca.BeforeOpen = [this](SqlQuery& q) { sqlBuscaBeforeOpen(q); };
    sqlAtualiza.BeforeOpen = [this](SqlQuery& q) { sqlAtualizaBeforeOpen(q); };
    // Without a connection module FConexao stays null until setConexao is called.
    if (data::Tdm::exists()) setConexao(&data::Tdm::current().Conexao);
}

TdmBase::~TdmBase() = default;

void TdmBase::setConexao(db::Connection* conexao) {
    FConexao = conexao;
    if (_Log) _Log->setConexaoProjeto(conexao);
    sqlAux.SQLConnection = sqlValida.SQLConnection = sqlBusca.SQLConnection = sqlAtualiza.SQLConnection = conexao;
    // Every registered query gets the connection too, the four built-in ones included.
    for (SqlQuery* q : componentes_) q->SQLConnection = FConexao;
}

void TdmBase::LimparMsgs() {
    FMsgSucesso.clear();
    FMsgErro.clear();
    FMsgPergunta.clear();
    FComponenteFocus.clear();
    FComponenteClick.clear();
    FTabFocus.clear();
    FTabFocus2.clear();
}

// Only the error text and focus are set; other messages keep their values until LimparMsgs.
void TdmBase::recusa(const std::string& msgErro, const std::string& componenteFocus) {
    FMsgErro = msgErro;
    FComponenteFocus = componenteFocus;
}

std::string TdmBase::Velt_Empresa() const {
    // Empty text when there is no connection module.
    return data::Tdm::exists() ? data::Tdm::current().getVELT_Empresa() : std::string();
}
std::string TdmBase::Velt_Usuario() const {
    return data::Tdm::exists() ? data::Tdm::current().getVELT_Usuario() : std::string();
}
std::string TdmBase::Velt_Codigo() const {
    return data::Tdm::exists() ? data::Tdm::current().getVELT_Codigo() : std::string();
}

std::string TdmBase::FormataComMascara(const std::string& vMascara, const db::Value& vValor) const {
    const double v = vValor.isNull() ? 0.0 : vValor.asDouble();
    // Mask "0.00" gives "#,0.00;-#,0.00": a positive value uses the first section and a negative
    // one the second, with its '-'.
    return data::formataNumero(v, "#," + vMascara + ";-#," + vMascara, data::kSeparadoresBrasil);
}

void TdmBase::registraDataSet(db::MemTable& dataSet, const std::string& tabelaBanco) {
    // A name already registered has its entry replaced, so each name appears once and acha finds
    // the latest table.
    if (DataSetRegistrado* ds = acha(dataSet.name())) {
        *ds = {&dataSet, tabelaBanco};
        return;
    }
    dataSets_.push_back({&dataSet, tabelaBanco});
}

TdmBase::DataSetRegistrado* TdmBase::acha(const std::string& nome) {
    for (DataSetRegistrado& ds : dataSets_)
        if (ds.tabela->name() == nome) return &ds;
    return nullptr;
}

std::string TdmBase::aplica(db::Transaction& t, const DataSetRegistrado& ds) {
    using K = db::MemTable::Change::Kind;
    const db::MemTable& m = *ds.tabela;
    // No recorded changes means no statements and no key lookup.
    if (m.changes().empty()) return {};
    const std::string tabela = exigeIdentificador(ds.tabelaBanco);
    // Field names are checked too, since every one can go into the SQL text.
    const std::vector<std::string> chave = _Log->chavePrimaria(t, tabela);
    const auto& campos = m.fields();
    for (const db::FieldDef& f : campos) exigeIdentificador(f.name);

    // The key is matched on the old values, so an update that changes a key column still finds the
    // row by its former key.
    auto ondeChave = [&](const std::vector<db::Value>& velhos, std::vector<db::Value>& params) {
        std::string w;
        for (const std::string& k : chave) {
            w += (w.empty() ? " WHERE " : " AND ") + k + " = ?";
            params.push_back(velhos.at(size_t(m.fieldIndex(k))));
        }
        return w;
    };

    for (const db::MemTable::Change& a : m.changes()) {
        std::string sql;
        std::vector<db::Value> params;
        if (a.kind == K::Insert) {
            std::string cols, marcas;
            for (size_t i = 0; i < campos.size(); ++i) {
                // Null columns are left out; an insert whose columns are all null is skipped
                // entirely at the continue below.
                if (a.newValues.at(i).isNull()) continue;  // the column's default applies
                cols += (cols.empty() ? "" : ", ") + campos[i].name;
                marcas += marcas.empty() ? "?" : ", ?";
                params.push_back(a.newValues[i]);
            }
            if (cols.empty()) continue;
            sql = "INSERT INTO " + tabela + " (" + cols + ") VALUES (" + marcas + ")";
        } else {
            // Updates and deletes need a key; the error is returned, not thrown, so _Salvar rolls
            // back.
            if (chave.empty()) return m.name() + ": a tabela " + tabela + " não tem chave primária";
            if (a.kind == K::Update) {
                std::string sets;
                for (size_t i = 0; i < campos.size(); ++i) {
                    // Only changed columns are set; an update that changes nothing is skipped.
                    if (a.newValues.at(i) == a.oldValues.at(i)) continue;
                    sets += (sets.empty() ? "" : ", ") + campos[i].name + " = ?";
                    params.push_back(a.newValues[i]);
                }
                if (sets.empty()) continue;
                sql = "UPDATE " + tabela + " SET " + sets;
            } else {
                sql = "DELETE FROM " + tabela;
            }
            sql += ondeChave(a.oldValues, params);
        }
        try {
            const long n = t.execute(sql, params);
            // Anything other than exactly one affected row, such as 0 when the old key no longer
            // matches, fails the whole save.
            if (a.kind != K::Insert && n != 1) return m.name() + ": Record not found or changed by another user";
        } catch (const std::exception& e) {
            // Exceptions become the returned text, so the caller handles every failure as one
            // error string.
            return e.what();
        }
    }
    return {};
}

ResultadoSalvar TdmBase::_Salvar(const std::vector<std::string>& nomes, const std::vector<db::MemTable>& pacotes) {
    ResultadoSalvar r;
    std::vector<DataSetRegistrado*> sets;
    // Every name is resolved before any table changes; an unknown name returns an error with
    // nothing copied.
    for (const std::string& n : nomes) {
        DataSetRegistrado* ds = acha(n);
        if (!ds) {
            r.erro = "TdmBase: conjunto de dados '" + n + "' não encontrado";
            return r;
        }
        sets.push_back(ds);
    }
    // Fewer packets than names is an error; extra packets are ignored.
    if (pacotes.size() < nomes.size()) {
        r.erro = "TdmBase: faltam pacotes de dados para " + std::to_string(nomes.size()) + " conjuntos";
        return r;
    }
    // Each table takes its packet, which carries the changes aplica will apply.
    for (size_t i = 0; i < sets.size(); ++i) *sets[i]->tabela = pacotes[i];

    auto fechaTodos = [&] {
        for (DataSetRegistrado* ds : sets) ds->tabela->clear();
    };
    try {
        // A missing connection is thrown inside the try, so the catch below closes the tables and
        // reports it.
        if (!FConexao) throw std::logic_error("TdmBase: sem conexão com o banco de dados");
        db::Transaction t(*FConexao);
        // TD exposes the open transaction while changes are applied and is cleared on every path.
        TD = &t;
        int falhas = 0;
        for (DataSetRegistrado* ds : sets) {
            std::string erro = aplica(t, *ds);
            if (!erro.empty()) {
                ++falhas;
                if (r.erro.empty()) r.erro = erro;
                // The first failing table stops the loop; later tables are not attempted.
                break;  // nothing of this run will be committed
            }
        }
        if (falhas != 0) {
            t.rollback();
            fechaTodos();
        } else {
            t.commit();
            // Clearing the changes after the commit leaves the copy taken below with the data and
            // no pending changes.
            for (DataSetRegistrado* ds : sets) ds->tabela->clearChanges();
            r.sucesso = true;
        }
        TD = nullptr;
    } catch (const std::exception& e) {
        TD = nullptr;  // the transaction rolled back when it left scope
        fechaTodos();
        r.sucesso = false;
        r.erro = e.what();
    }
    // After a failure the tables were already emptied, so the packet is empty; after a commit it
    // is the first table's committed data, then every table is closed.
    if (!sets.empty()) r.pacote = *sets[0]->tabela;
    fechaTodos();
    return r;
}

ResultadoSalvar TdmBase::_Salvar(const std::string& nome, const db::MemTable& pacote) {
    // Wraps one table and its packet into the list form.
    return _Salvar(std::vector<std::string>{nome}, std::vector<db::MemTable>{pacote});
}

}  // namespace statements
