/*
 * Implements the connection module: the constructor reads the settings, tests the database,
 * connects, registers a cancel callback for termination signals and makes itself current, pushing
 * the previous module aside. Header tables are loaded through abreCabecalho, which checks declared
 * fields against the statement's columns and converts values. ConexaoAuxiliar adds extra
 * connections to a list, guarded by a mutex, that cancelaOperacao and retomaOperacoes walk
 * together with Conexao. The destructor restores the previous current module.
 */
#include "data/base_dados.h"

#include <algorithm>
#include <filesystem>

#include "data/campos_cadcli.h"
#include "data/configuracao.h"
#include "data/consulta.h"
#include "data/ini.h"
#include "data/processo.h"

namespace data {

std::string OpcaoQuadro2;
std::string VersaoPlanilha;

namespace {

Tdm* g_atual = nullptr;

// An Integer field accepts a decimal column only with scale 0. For example, NUMERIC(10,0) is
// accepted but NUMERIC(10,2) is not. Float accepts any numeric column.
bool compativel(db::FieldType campo, db::Column::Type coluna, int escala) {
    using T = db::Column::Type;
    switch (campo) {
    case db::FieldType::Text: return coluna == T::Text;
    case db::FieldType::Integer: return coluna == T::Integer || (coluna == T::Decimal && escala == 0);
    case db::FieldType::Float: return coluna == T::Integer || coluna == T::Decimal || coluna == T::Double;
    case db::FieldType::Date:
    case db::FieldType::Timestamp: return coluna == T::Date || coluna == T::Timestamp;
    case db::FieldType::Blob: return coluna == T::Blob || coluna == T::Text;
    }
    return false;
}

// The value as the declared field holds it.
db::Value converte(db::FieldType campo, const db::Value& v) {
    if (v.isNull()) return v;
    const db::Value::Kind k = v.kind();
    switch (campo) {
    case db::FieldType::Integer:
        if (k == db::Value::Kind::Decimal) return db::Value(v.asInt());
        return v;
    case db::FieldType::Float:
        if (k != db::Value::Kind::Double) return db::Value(v.asDouble());
        return v;
    case db::FieldType::Date:
        if (k == db::Value::Kind::Timestamp) return db::Value(v.asTimestamp().date);
        return v;
    case db::FieldType::Timestamp:
        if (k == db::Value::Kind::Date) return db::Value(db::Timestamp{v.asDate()});
        return v;
    case db::FieldType::Blob:
        if (v.isText()) return db::Value(db::Blob{v.asString()});
        return v;
    case db::FieldType::Text: return v;
    }
    return v;
}

}  // namespace

Tdm::Tdm(const std::string& iniFile, int tempoLimite) : tempoLimite_(tempoLimite), iniFile_(iniFile) {
    std::error_code ec;
    // The file is checked only when one is given. An empty name means ConexaoBeforeConnect finds
    // ArquivoIni itself.
    if (!iniFile_.empty() && !std::filesystem::exists(iniFile_, ec))
        throw IniError("Arquivo de configuração não encontrado: " + iniFile_);
    conecta();
    // Registered after a successful connect, so a constructor that throws leaves nothing
    // registered and does not become current.
    cancelamento_ = registraCancelamento([this](bool derruba) { Conexao.cancel(derruba); });
    anterior_ = g_atual;
    g_atual = this;
}

Tdm::~Tdm() {
    retiraCancelamento(cancelamento_);
    // Only a module that is still current restores its predecessor; destroying an older module
    // leaves the newer one current.
    if (g_atual == this) g_atual = anterior_;
    Conexao.close();
}

Tdm& Tdm::current() {
    if (!g_atual) throw std::logic_error("Tdm: módulo de conexão não criado");
    return *g_atual;
}

bool Tdm::exists() { return g_atual != nullptr; }

// Falls back to ArquivoIni when no module exists or the current one was built without a file.
std::string ArquivoIniAtual() {
    if (g_atual && !g_atual->iniFile().empty()) return g_atual->iniFile();
    return ArquivoIni();
}

db::ConnectOptions Tdm::opcoesFixas() const {
    db::ConnectOptions o;
    if (tempoLimite_ > 0) {
        o.statementTimeoutSeconds = tempoLimite_;
        // For example, with tempoLimite 5 statements are cancelled after 5 seconds, and the attach
        // waits at most 5 seconds, or less if the default is already lower.
        o.connectTimeoutSeconds = std::min(o.connectTimeoutSeconds, tempoLimite_);
    }
    return o;
}

const std::string& Tdm::databasePath() const { return databasePath_; }

void Tdm::conecta() {
    ConexaoBeforeConnect();
    Conexao.open(opcoes_);
}

void Tdm::cancelaOperacao() noexcept {
    // Conexao is cancelled before the lock is taken. ConexaoAuxiliar's constructor relies on this
    // order when it checks callsCancelled after joining the list.
    Conexao.cancelUntilResumed();
    std::lock_guard<std::mutex> l(auxiliaresTrava_);
    for (db::Connection* c : auxiliares_) c->cancelUntilResumed();
}

void Tdm::retomaOperacoes() noexcept {
    Conexao.resumeCalls();
    std::lock_guard<std::mutex> l(auxiliaresTrava_);
    for (db::Connection* c : auxiliares_) c->resumeCalls();
}

// Bound to the module that is current at construction, and opened with that module's options, time
// limits included.
ConexaoAuxiliar::ConexaoAuxiliar() : dm_(Tdm::current()) {
    conexao_.open(dm_.Conexao.options());
    cancelamento_ = registraCancelamento([this](bool derruba) { conexao_.cancel(derruba); });
    std::lock_guard<std::mutex> l(dm_.auxiliaresTrava_);
    dm_.auxiliares_.push_back(&conexao_);
    // Opened after a cancel of the operation it serves: cancelled as the module's connection is (the
    // flag is set there before the lock is taken to reach the auxiliary connections).
    if (dm_.Conexao.callsCancelled()) conexao_.cancelUntilResumed();
}

ConexaoAuxiliar::~ConexaoAuxiliar() {
    {
        std::lock_guard<std::mutex> l(dm_.auxiliaresTrava_);
        // Leaves the list under the lock before conexao_ is destroyed, so cancelaOperacao never
        // reaches a destroyed connection.
        std::erase(dm_.auxiliares_, &conexao_);
    }
    retiraCancelamento(cancelamento_);
}

void Tdm::reconectar() {
    Conexao.close();
    // conecta re-runs ConexaoBeforeConnect, so a changed year or client library in the settings
    // file takes effect here.
    conecta();
}

void Tdm::ConexaoBeforeConnect() {
    settingsFile_ = iniFile_.empty() ? ArquivoIni() : iniFile_;
    IniFile ini(settingsFile_);
    const std::string ano = ini.readString("VELT", "ano", "2005");
    std::string dll = ini.readString("VELT", "DLL");
    // The year names the file: for example, ano "2010" gives "VELT2010.FDB"; without that key the
    // name is "VELT2005.FDB".
    const std::string nome = "VELT" + ano + ".FDB";
    if (!TestaBase(nome, "D")) throw DatabaseNotFound(erroTeste_);
    if (dll.empty()) dll = "fbclient.dll";
    opcoes_ = opcoesFixas();
    opcoes_.clientLibrary = dll;
    opcoes_.database = CaminhoBase("B", settingsFile_) + nome;
    databasePath_ = opcoes_.database;
}

bool Tdm::TestaBase(const std::string& fileName, const std::string& kind) {
    db::Connection teste;
    std::string caminho;
    try {
        if (settingsFile_.empty()) settingsFile_ = iniFile_.empty() ? ArquivoIni() : iniFile_;
        IniFile ini(settingsFile_);
        std::string dll = ini.readString("VELT", "DLL");
        if (dll.empty()) dll = "fbclient.dll";
        std::string tipo = kind;
        // Only the first 'D' becomes 'B', so the "D" passed by ConexaoBeforeConnect tests the same
        // CaminhoBase("B") path that it then connects to.
        if (auto p = tipo.find('D'); p != std::string::npos) tipo[p] = 'B';
        db::ConnectOptions o = opcoesFixas();
        o.clientLibrary = dll;
        o.database = caminho = CaminhoBase(tipo, settingsFile_) + fileName;
        teste.open(o);
        teste.close();
        erroTeste_.clear();
        return true;
    } catch (const std::exception& e) {
        teste.close();
        // When the failure comes before a path is built, for example while reading the settings
        // file, the message is prefixed with the settings file's name.
        erroTeste_ = caminho.empty() ? settingsFile_ + ": " + e.what() : db::userCause(e, caminho);
        return false;
    }
}

void Tdm::abreCabecalho(db::MemTable& destino, const std::string& sql, const std::vector<db::FieldDef>& campos) {
    db::Transaction t(Conexao);
    db::ResultSet rs = t.query(sql);
    const auto& colunas = rs.columns();
    std::vector<int> indice;
    for (const db::FieldDef& f : campos) {
        int i = rs.columnIndex(f.name);
        if (i < 0) throw db::DatasetError(destino.name() + ": Field '" + f.name + "' not found");
        if (!compativel(f.type, colunas[size_t(i)].type, colunas[size_t(i)].scale))
            throw db::DatasetError(destino.name() + ": Field '" + f.name + "' is not of the expected type");
        indice.push_back(i);
    }
    // Rows go into a new table that replaces destino only after the commit, so a failure leaves
    // the old contents in place. clearChanges keeps the loaded rows from counting as edits.
    db::MemTable novo(destino.name());
    for (const db::FieldDef& f : campos) novo.addField(f.name, f.type, f.size);
    while (rs.next()) {
        std::vector<std::pair<std::string, db::Value>> linha;
        linha.reserve(campos.size());
        for (size_t c = 0; c < campos.size(); ++c)
            linha.emplace_back(campos[c].name, converte(campos[c].type, rs.value(indice[c])));
        novo.append(linha);
    }
    t.commit();
    novo.clearChanges();
    destino = std::move(novo);
}

void Tdm::abreCliente() {
    abreCabecalho(cdsCliente, "select * from CADCLI", camposCadcli());
    clienteAberto_ = true;
}

void Tdm::fechaCliente() {
    cdsCliente.clear();
    clienteAberto_ = false;
}

bool Tdm::clienteAberto() const { return clienteAberto_; }

std::string Tdm::cliente(const std::string& field) {
    // Opens CADCLI on first use. An empty table gives an empty string.
    if (!clienteAberto_) abreCliente();
    int i = cdsCliente.fieldIndex(field);
    if (cdsCliente.isEmpty()) return {};
    return cdsCliente.at(0, i).asString();
}

void Tdm::abreLogo() {
    static const std::vector<db::FieldDef> campos = {{"LOGO", db::FieldType::Blob, 0},
                                                     {"MOSTRA", db::FieldType::Text, 1}};
    abreCabecalho(cdsLogo, "select * from LOGO", campos);
}

void Tdm::abreClasse(const std::string& sql) { abre(cdsClasse, sql); }

void Tdm::abre(db::MemTable& table, const std::string& sql, const std::vector<db::Value>& params) {
    abreConsulta(Conexao, table, sql, params);
}

long Tdm::qrAtualizaExecuta(const std::string& sql, const std::vector<db::Value>& params) {
    db::Transaction t(Conexao);
    // Runs in a transaction of its own and returns the count execute reports once the commit
    // succeeds.
    long n = t.execute(sql, params);
    t.commit();
    return n;
}

}  // namespace data
