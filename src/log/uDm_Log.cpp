/*
 * Writes audit rows into LOG_DB and builds their texts. The constructor fixes the insert statement
 * with the program's path, file name and version embedded as literals, then converts it once to
 * positional form. grava binds the remaining named parameters by name and runs the insert in its
 * own transaction, on the connection given to setConexaoProjeto; that connection must be set
 * before any log call, or conexao throws std::logic_error. Log reads the table's primary key from
 * the system tables, formats the changed record with textoAlteracao and writes it. The login,
 * logout and message variants write fixed station or message texts.
 */
#include "log/uDm_Log.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "data/formato_numero.h"
#include "data/plataforma.h"
#include "log/sql_parametros.h"

namespace auditoria {

// :TABELA is the one named parameter; chavePrimaria converts it to "?" and binds the upper-cased
// table name.
const char* const kSqlChavePrimaria =
    "SELECT C.RDB$RELATION_NAME AS TABELA, I.RDB$FIELD_NAME AS CAMPO,\r\n"
    "       I.RDB$FIELD_POSITION AS POSICAO, F.RDB$FIELD_TYPE AS TIPO,\r\n"
    "       T.RDB$TYPE_NAME AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO\r\n"
    "FROM RDB$INDEX_SEGMENTS I\r\n"
    "INNER JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME=I.RDB$INDEX_NAME AND\r\n"
    "           C.RDB$RELATION_NAME= :TABELA AND C.RDB$CONSTRAINT_TYPE='PRIMARY KEY'\r\n"
    "LEFT JOIN RDB$RELATION_FIELDS R ON R.RDB$RELATION_NAME=C.RDB$RELATION_NAME AND\r\n"
    "           R.RDB$FIELD_NAME=I.RDB$FIELD_NAME\r\n"
    "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE\r\n"
    "LEFT JOIN RDB$TYPES T ON T.RDB$TYPE=F.RDB$FIELD_TYPE AND T.RDB$FIELD_NAME='RDB$FIELD_TYPE'";

namespace {

const std::string CRLF = "\r\n";

// Trims spaces, tabs, CR and LF from both ends; empty or all-blank input gives an empty string.
std::string apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string maiusculas(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The text after the last platform separator, or the whole path when there is none.
std::string nomeArquivo(const std::string& caminho) {
    auto p = caminho.find_last_of(data::plataforma::kSeparador);
    return p == std::string::npos ? caminho : caminho.substr(p + 1);
}

// Null and empty text both count as blank: formataValorLog shows them as "Em branco", and the
// insert and delete texts leave them out.
bool vazio(const db::Value& v) { return v.isNull() || v.asString().empty(); }

}  // namespace

// The word written to ACAO; the empty fallback is reached only with a value outside the enum.
const char* textoAcao(TAcao acao) {
    switch (acao) {
    case TAcao::acIncluiu: return "INCLUIU";
    case TAcao::acAlterou: return "ALTEROU";
    case TAcao::acExcluiu: return "EXCLUIU";
    case TAcao::acExecutou: return "EXECUTOU";
    case TAcao::acEntrou: return "ENTROU";
    case TAcao::acSaiu: return "SAIU";
    case TAcao::acSQL: return "SQL";
    case TAcao::acErro: return "ERRO";
    case TAcao::acMsg: return "MSG";
    case TAcao::acLayout: return "LAYOUT";
    }
    return "";
}

std::string usuarioLog(const std::string& usuario) {
    std::string u = apara(usuario);
    // First 30 characters, not bytes: the text is UTF-8.
    size_t n = 0, i = 0;
    for (; i < u.size(); ++i) {
        // Counts character starts, the bytes that are not UTF-8 continuation bytes (10xxxxxx). At
        // the 31st start it breaks, so i is the byte where character 31 begins and the cut never
        // splits a character. Example: 31 two-byte characters are cut at byte 60. The result is
        // trimmed again because the cut can leave trailing blanks.
        if ((static_cast<unsigned char>(u[i]) & 0xC0) != 0x80 && n++ == 30) break;
    }
    return apara(u.substr(0, i));
}

std::string linhasEstacao(const std::string& computador, const std::string& ip, const std::string& usuarioSo) {
    return "Computador utilizado: " + computador + " (" + ip + ")" + CRLF + "Usuário do Windows: " + usuarioSo + CRLF;
}

std::string formataValorLog(db::FieldType tipo, const db::Value& v) {
    if (vazio(v)) return "Em branco";
    switch (tipo) {
    case db::FieldType::Text:
    case db::FieldType::Blob: return v.asString();
    case db::FieldType::Integer: return std::to_string(v.asInt());
    case db::FieldType::Float: return data::formataNumero(v.asDouble(), "0.00###", data::kSeparadoresPonto);
    case db::FieldType::Date: return v.asDate().toBr();
    case db::FieldType::Timestamp: {
        const db::Timestamp t = v.asTimestamp();
        char buf[16];
        // Each field is taken modulo 100 to keep it to two digits, so the text fits the buffer.
        // Example: 14:05:09 appends " 14:05:09" after the date.
        std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
        return t.date.toBr() + buf;
    }
    }
    return v.asString();
}

TdmNewLog::TdmNewLog() {
    const std::string caminho = apara(data::plataforma::caminhoPrograma());
    // USUARIO is trimmed and cut to 30 characters again by the server. The path, file name and
    // version are fixed for the process, so they are written in as literals quoted by literalSql.
    // That leaves five named parameters: USUARIO, ACAO, TABELA, LOG and SQL.
    sqlLog_ = "INSERT INTO LOG_DB (USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) VALUES "
              "(TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 30)), :ACAO, :TABELA, :LOG, :SQL," +
              literalSql(caminho) + ", " + literalSql(apara(nomeArquivo(caminho))) + ", " +
              literalSql(apara(data::plataforma::versaoPrograma())) + ")";
    // Converted once here; grava reuses it for every row.
    sqlLogPosicional_ = posicional(sqlLog_);
}

db::Connection& TdmNewLog::conexao() {
    if (!conexao_) throw std::logic_error("TdmNewLog: conexão não informada");
    return *conexao_;
}

void TdmNewLog::grava(const std::string& usuario, const std::string& acao, const db::Value& tabela,
                      const std::string& log) {
    const SqlPosicional& p = sqlLogPosicional_;
    std::vector<db::Value> valores;
    // Values follow the order in which the names appear in the text. Any name not matched by the
    // tests, which in this text is only SQL, is bound as null.
    for (const std::string& nome : p.nomes) {
        if (nome == "USUARIO") valores.emplace_back(usuarioLog(usuario));
        else if (nome == "ACAO") valores.emplace_back(acao);
        else if (nome == "TABELA") valores.push_back(tabela);
        else if (nome == "LOG") valores.emplace_back(db::Blob{log});
        else valores.emplace_back(nullptr);  // SQL
    }
    // Each row is written and committed in a transaction of its own, separate from any transaction
    // the caller holds.
    db::Transaction t(conexao());
    t.execute(p.sql, valores);
    t.commit();
}

std::vector<std::string> TdmNewLog::chavePrimaria(db::Transaction& t, const std::string& tabela) {
    const SqlPosicional p = posicional(kSqlChavePrimaria);
    db::ResultSet rs = t.query(p.sql, {maiusculas(tabela)});
    std::vector<std::string> campos;
    while (rs.next()) {
        std::string c = rs.value("CAMPO").asString();
        // Removes trailing blanks. A value made only of blanks becomes empty, because
        // find_last_not_of gives npos and npos + 1 wraps to 0.
        c.erase(c.find_last_not_of(' ') + 1);
        campos.push_back(c);
    }
    return campos;
}

std::vector<std::string> TdmNewLog::chavePrimaria(const std::string& tabela) {
    db::Transaction t(conexao());
    auto r = chavePrimaria(t, tabela);
    t.commit();
    return r;
}

std::string TdmNewLog::textoAlteracao(const std::vector<std::string>& chave, const db::MemTable& ds,
                                      const db::MemTable::Change& a) const {
    using K = db::MemTable::Change::Kind;
    const auto& campos = ds.fields();
    // An empty old or new value vector reads as null for every field.
    auto velho = [&](int i) { return a.oldValues.empty() ? db::Value() : a.oldValues.at(size_t(i)); };
    auto novo = [&](int i) { return a.newValues.empty() ? db::Value() : a.newValues.at(size_t(i)); };
    auto fmt = [&](int i, const db::Value& v) { return formataValorLog(campos.at(size_t(i)).type, v); };

    std::string linhaChave;
    if (chave.empty()) {
        linhaChave = "Tabela não existe... Erro no processo de LOG";
    } else {
        std::vector<int> idx;
        for (const std::string& k : chave) idx.push_back(ds.fieldIndex(k));
        if (a.kind != K::Insert) {
            linhaChave = "Old PK:";
            for (size_t k = 0; k < chave.size(); ++k) linhaChave += " " + chave[k] + "=" + fmt(idx[k], velho(idx[k]));
        }
        // A change names the new key only when the key itself changed.
        const db::Value primeiro = novo(idx[0]);
        // Only the first key column is checked: an insert names the new key when that column is
        // set, an update only when it differs from the old value, and a delete never does.
        // Example: an update of key ID from 5 to 7 gives "Old PK: ID=5 -> New PK: ID=7".
        const bool novaChave = a.kind == K::Insert ? !primeiro.isNull()
                             : a.kind == K::Update ? !primeiro.isNull() && !(primeiro == velho(idx[0]))
                                                   : false;
        if (novaChave) {
            linhaChave += " -> New PK:";
            for (size_t k = 0; k < chave.size(); ++k) linhaChave += " " + chave[k] + "=" + fmt(idx[k], novo(idx[k]));
        }
    }
    // Any kind other than Insert or Update is headed as a deletion.
    std::string cabecalho = a.kind == K::Insert   ? "---[ Registro Incluído "
                            : a.kind == K::Update ? "---[ Campo(s) Alterado(s) "
                                                  : "---[ Registro Excluído ";
    std::string texto = linhaChave + CRLF + CRLF + cabecalho + "]---" + CRLF + CRLF;
    for (int i = 0; i < int(campos.size()); ++i) {
        const std::string& nome = campos[size_t(i)].name;
        // An insert or delete lists only the non-blank fields of its one side. An update lists
        // each field whose old and new values differ, and writes a blank new value as "Apagou".
        if (a.kind == K::Insert || a.kind == K::Delete) {
            const db::Value v = a.kind == K::Insert ? novo(i) : velho(i);
            if (!vazio(v)) texto += nome + "=" + fmt(i, v) + CRLF;
        } else {
            const db::Value n = novo(i), o = velho(i);
            if (n == o) continue;  // unchanged
            texto += nome + " -> Old=" + fmt(i, o) + " -> New=" + (vazio(n) ? std::string("Apagou") : fmt(i, n)) + CRLF;
        }
    }
    return texto;
}

void TdmNewLog::Log(const std::string& usuario, const std::string& tabela, const db::MemTable& dataSet,
                    const db::MemTable::Change& alteracao) {
    using K = db::MemTable::Change::Kind;
    // Upper-cased once and used both for the key lookup and for the TABELA column.
    const std::string t = maiusculas(tabela);
    // Uses two transactions per logged change, one reading the key and one writing the row. When
    // no key column is found, the text starts with the error line from textoAlteracao instead of
    // the key.
    const std::string texto = textoAlteracao(chavePrimaria(t), dataSet, alteracao);
    const TAcao acao = alteracao.kind == K::Insert   ? TAcao::acIncluiu
                       : alteracao.kind == K::Update ? TAcao::acAlterou
                                                     : TAcao::acExcluiu;
    grava(usuario, textoAcao(acao), t, texto);
}

void TdmNewLog::Log_Login(const std::string& usuario) {
    using namespace data::plataforma;
    // The station lines describe the running machine; Log_Login_Completo takes the same data from
    // the caller instead. TABELA is bound as null.
    grava(usuario, "ENTROU", nullptr, linhasEstacao(nomeComputador(), ipv4Computador(), usuarioSistema()) + CRLF);
}

void TdmNewLog::Log_Login_Completo(const std::string& usuario, const std::string& computador,
                                   const std::string& userWindows, const std::string& ip) {
    grava(usuario, "ENTROU", nullptr, linhasEstacao(computador, ip, userWindows) + CRLF);
}

void TdmNewLog::Log_Login_Erro(const std::string& usuario) {
    using namespace data::plataforma;
    // Writes the action word "ACESSO", which is not in TAcao, and repeats the user name inside the
    // text.
    grava(usuario, "ACESSO", nullptr,
          linhasEstacao(nomeComputador(), ipv4Computador(), usuarioSistema()) + "Tentativa de acesso com usuário '" +
              usuario + "' não cadastrado ou senha inválida." + CRLF + CRLF);
}

void TdmNewLog::Log_Logout(const std::string& usuario) noexcept {
    try {
        grava(usuario, "SAIU", nullptr, "");
    } catch (...) {
        // A logout is recorded when possible and never stops the program.
    }
}

// Writes the word of the given action, with TABELA null and LOG set to the given text.
void TdmNewLog::Log_SQL(const std::string& usuario, const std::string& log, TAcao acao) {
    grava(usuario, textoAcao(acao), nullptr, log);
}

void TdmNewLog::Log_Msg(const std::string& usuario, const std::string& log) { Log_SQL(usuario, log, TAcao::acMsg); }

}  // namespace auditoria
