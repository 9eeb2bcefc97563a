// The cause of a database failure in the user's words, from the codes Firebird put in the status vector.
#include <firebird/Interface.h>
#include <iberror.h>

#include <cerrno>
#include <cstring>

#include "db/error.h"

namespace db {

namespace {

// "host:porta" of a "host[/port]:path" DataBase value; empty for a local path.
std::string serverOf(const std::string& database) {
    const auto colon = database.find(':');
    // "C:\..." or "/x/y.fdb" are local.
    if (colon == std::string::npos || colon <= 1 || database[0] == '/') return {};
    std::string host = database.substr(0, colon);
    std::string port = "3050";
    if (auto slash = host.find('/'); slash != std::string::npos) {
        port = host.substr(slash + 1);
        host = host.substr(0, slash);
    }
    return host + ":" + port;
}

std::string fileOf(const std::string& database) {
    const std::string server = serverOf(database);
    if (server.empty()) return database;
    return database.substr(database.find(':') + 1);
}

std::string oneLine(std::string text) {
    for (size_t p; (p = text.find('\n')) != std::string::npos;) text.replace(p, 1, " - ");
    return text;
}

std::string libraryReason(const std::string& reason) {
    if (reason.find("No such file") != std::string::npos) return "arquivo não encontrado";
    if (reason.find("wrong ELF class") != std::string::npos) return "biblioteca de outra arquitetura (32/64 bits)";
    if (reason.find("Permission denied") != std::string::npos) return "sem permissão para ler a biblioteca";
    return reason;
}

std::string systemReason(int err) {
    switch (err) {
    case EACCES:
    case EPERM: return "sem permissão";
    case ENOENT: return "não existe";
    case EROFS: return "disco protegido contra gravação";
    case ENOSPC: return "não há espaço livre no disco";
    default: return std::strerror(err);
    }
}

}  // namespace

std::string userCause(const std::exception& e, const std::string& database) {
    if (auto* lib = dynamic_cast<const ClientLibraryError*>(&e))
        return "a biblioteca cliente do Firebird \"" + lib->file() + "\" não foi carregada: " +
               libraryReason(lib->reason());
    auto* d = dynamic_cast<const DatabaseError*>(&e);
    if (!d) return e.what();
    // The engine's own words when nothing better is known: then there is nothing to add.
    if (!d->has(isc_bad_db_format) && !d->has(isc_login) && !d->has(isc_io_error) && d->timeLimit() == 0 &&
        d->category() != ErrorCategory::ConnectionLost && !d->has(isc_lock_dir_access) && !d->has(isc_sys_request))
        return e.what();
    const std::string server = serverOf(database);
    const std::string file = fileOf(database);
    if (d->has(isc_bad_db_format)) return file + " não é um banco de dados Firebird";
    if (d->has(isc_login)) return "senha incorreta (ou usuário não cadastrado) para entrar na base " + file;
    if (d->has(isc_lock_dir_access))
        return "sem permissão para usar a pasta de travas do Firebird (" + oneLine(e.what()) + ")";
    if (d->timeLimit() > 0) {
        const std::string limite = "passou do tempo limite de " + std::to_string(d->timeLimit()) + " segundos";
        if (d->has(isc_cancelled)) return "a operação " + limite + " e foi cancelada";
        return "a operação " + limite + ": servidor não responde em " +
               (server.empty() ? std::string("localhost:3050") : server);
    }
    if (d->has(isc_cancelled)) return "a operação foi cancelada";
    if (d->has(isc_sys_request)) {
        // "operating system directive access failed\nPermission denied\n/tmp/firebird/": the last line
        // names what the engine could not use (its lock folder, above all).
        const std::string text = e.what();
        const std::string what = text.substr(text.rfind('\n') + 1);
        if (d->systemError() == EACCES || d->systemError() == EPERM)
            return "sem permissão para usar " + what + " (pasta de travas do Firebird)";
        return "o sistema recusou o acesso a " + what + ": " + systemReason(d->systemError());
    }
    if (d->has(isc_net_lookup_err)) return "o servidor " + server.substr(0, server.rfind(':')) + " não foi encontrado na rede";
    if (d->has(isc_net_connect_err) || d->has(isc_connect_reject) || d->has(isc_net_read_err) ||
        d->has(isc_network_error))
        return "servidor não responde em " + (server.empty() ? std::string("localhost:3050") : server);
    if (d->has(isc_att_shutdown) || d->has(isc_conn_lost)) return "a conexão com a base de dados foi encerrada";
    if (d->has(isc_io_error) && d->systemError() != 0) {
        const int err = d->systemError();
        if (err == EACCES || err == EPERM) return "sem permissão para abrir " + file;
        if (err == ENOENT) return "o arquivo " + file + " não existe";
        return "falha ao abrir " + file + ": " + systemReason(err);
    }
    // Too short to hold its own header pages: a copy cut off, or not a database at all.
    if (d->has(isc_io_error) && d->systemError() == 0)
        return file + " não é um banco de dados Firebird (arquivo incompleto ou danificado)";
    return oneLine(e.what());
}

}  // namespace db
