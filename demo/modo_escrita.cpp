/*
 * Sets a database file's write mode to synchronous or asynchronous through the Firebird service
 * manager. It attaches with the user and password of the default connection options, starts a
 * properties action that carries the file name and the mode, and then queries the service so that
 * the call returns only after the action has finished. The status is checked after each group of
 * calls. Every Firebird object obtained here is detached, released or disposed on both the normal
 * path and the exception path, and the status object is always disposed last.
 */
#include "demo/modo_escrita.h"

#include <firebird/Interface.h>

#include <stdexcept>

#include "db/client_library.h"
#include "db/connection.h"

namespace demo {

namespace {

using namespace Firebird;

// Raises the status vector's first message.
void confere(IMaster* master, CheckStatusWrapper* st) {
    // Only the error bit counts here, so a status that carries nothing but warnings passes.
    if (!(st->getState() & IStatus::STATE_ERRORS)) return;
    char texto[1024];
    master->getUtilInterface()->formatStatus(texto, sizeof texto, st);
    throw db::DatabaseError(texto, db::ErrorCategory::Other);
}

}  // namespace

void escritaSincrona(const std::string& arquivo, bool sincrona) {
    const db::ConnectOptions padrao;
    IMaster* master = db::detail::master(db::clientLibraryFile(padrao.clientLibrary));
    IStatus* estado = master->getStatus();
    CheckStatusWrapper status(estado);
    CheckStatusWrapper* st = &status;
    IUtil* util = master->getUtilInterface();
    // Created before the try so that the catch can always dispose it; its status is checked by the
    // first confere inside the try.
    IXpbBuilder* ataca = util->getXpbBuilder(st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
    IXpbBuilder* acao = nullptr;
    IService* servico = nullptr;
    IProvider* provedor = master->getDispatcher();
    try {
        confere(master, st);
        ataca->insertString(st, isc_spb_user_name, padrao.user.c_str());
        ataca->insertString(st, isc_spb_password, padrao.password.c_str());
        confere(master, st);
        servico = provedor->attachServiceManager(st, "service_mgr", ataca->getBufferLength(st), ataca->getBuffer(st));
        confere(master, st);
        acao = util->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0);
        acao->insertTag(st, isc_action_svc_properties);
        acao->insertString(st, isc_spb_dbname, arquivo.c_str());
        // The write mode goes to the engine as a single byte, one of the two engine constants.
        const unsigned char modo = sincrona ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async;
        acao->insertBytes(st, isc_spb_prp_write_mode, &modo, 1);
        confere(master, st);
        servico->start(st, acao->getBufferLength(st), acao->getBuffer(st));
        confere(master, st);
        // The action runs to its end before the service answers a query.
        const unsigned char pedido[] = {isc_info_svc_line};
        unsigned char resposta[256];
        // The answer is never read: the query only serves to wait until the started action has
        // finished.
        servico->query(st, 0, nullptr, sizeof pedido, pedido, sizeof resposta, resposta);
        confere(master, st);
    } catch (...) {
        if (servico) servico->release();
        if (acao) acao->dispose();
        ataca->dispose();
        provedor->release();
        estado->dispose();
        throw;
    }
    servico->detach(st);
    acao->dispose();
    ataca->dispose();
    provedor->release();
    estado->dispose();
}

}  // namespace demo
