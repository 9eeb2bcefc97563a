/*
 * Implements the Firebird connection on the OO API: Connection keeps attachment, master interface
 * and options in its Impl, and each Transaction, ResultSet and PreparedStatement keeps an Impl
 * that is a Child adopted by that connection. close() releases every child's Firebird objects and
 * clears their conn, after which their calls fail or return nothing instead of touching a detached
 * attachment. Most engine calls run through the connection's timed(); a Watchdog thread, once
 * armed, first raises a cancel and after the grace time aborts. attMutex lets cancel() run from
 * other threads while close() swaps the attachment out.
 */
#include "db/connection.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <iterator>

#include <pthread.h>

#include "db/client_library.h"
#include "db/connection_impl.h"
#include "db/status.h"
#include "db/win1252.h"

namespace db {

using namespace Firebird;
using detail::Status;

// ---------------------------------------------------------------- Connection::Impl

void Connection::Impl::requireOpen() const {
    // Every operation needing the attachment checks here; a closed connection is reported as lost.
    if (!att) throw DatabaseError("Conexão com a base de dados fechada", ErrorCategory::ConnectionLost);
}

// Uppercased before comparing, so "utf8" gives 4 and "none" gives 0; any other name, WIN1252 or
// not, gives 53.
unsigned Connection::Impl::charsetId() const {
    std::string cs = options.charset;
    std::transform(cs.begin(), cs.end(), cs.begin(), [](unsigned char ch) { return char(std::toupper(ch)); });
    if (cs == "UTF8") return 4;
    if (cs == "NONE") return 0;
    return 53;  // WIN1252
}

void Connection::Impl::cancel(bool drop) noexcept {
    std::unique_lock lock(attMutex);
    // An idle attachment has nothing to cancel; a cancel left pending would only fail its next call.
    if (!att || !master || running == 0) return;
    // Only a raising cancel is remembered as pending: an abort drops the connection, so nothing is
    // left to clear.
    if (!drop) cancelSent = true;
    IStatus* s = master->getStatus();
    CheckStatusWrapper st(s);
    // Sent with attMutex held, so close() cannot detach the attachment while the request is made.
    att->cancelOperation(&st, drop ? fb_cancel_abort : fb_cancel_raise);
    s->dispose();
    lock.unlock();
    // Checked again after unlocking: when the call finished meanwhile, the pending raise is
    // cleared instead of failing the next call.
    if (running == 0) dropPendingCancel();  // the call ended while the cancel was on its way
}

void Connection::Impl::dropPendingCancel() noexcept {
    std::lock_guard lock(attMutex);
    // Acts only when no call runs and a raise was recorded; exchange clears the flag so one
    // pending cancel is cleared once.
    if (!att || !master || running != 0 || !cancelSent.exchange(false)) return;
    // Disabling cancels drops one left pending; enabling them again restores the normal state.
    IStatus* s = master->getStatus();
    CheckStatusWrapper st(s);
    att->cancelOperation(&st, fb_cancel_disable);
    // Resets the status between the two requests; the outcome of neither is checked.
    st.init();
    att->cancelOperation(&st, fb_cancel_enable);
    s->dispose();
}

// ---------------------------------------------------------------- Watchdog

Watchdog::Watchdog(Connection::Impl& conn, int seconds, int graceSeconds)
    : conn_(conn), seconds_(seconds), grace_(graceSeconds), thread_([this] { run(); }) {}

// Stops the thread under its mutex, wakes it from any wait and joins it, so no cancel runs after
// the Watchdog is gone.
Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

// Each arm or disarm bumps generation_, which ends the thread's current timed wait; arm also
// clears fired_ for the new period.
void Watchdog::arm() {
    std::lock_guard lock(mutex_);
    armed_ = true;
    fired_ = false;
    ++generation_;
    cv_.notify_all();
}

bool Watchdog::disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
    ++generation_;
    cv_.notify_all();
    // True when time ran out in the period just ended, that is, a cancel was started.
    return fired_;
}

void Watchdog::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        cv_.wait(lock, [&] { return stop_ || armed_; });
        if (stop_) break;
        // gen identifies this armed period; any arm, disarm or stop changes generation_ and makes
        // same() true.
        const unsigned long gen = generation_;
        auto same = [&] { return stop_ || generation_ != gen; };
        // A wake within seconds_ means the period ended in time; the loop goes back to waiting for
        // the next arm.
        if (cv_.wait_for(lock, std::chrono::seconds(seconds_), same)) continue;
        fired_ = true;
        // The mutex is released around cancel(), which takes attMutex, so arm and disarm do not
        // wait on a call into the client library.
        lock.unlock();
        conn_.cancel(false);
        lock.lock();
        // Example with seconds_ 30 and grace_ 5: a statement still running 30 s after arm gets a
        // raising cancel, and 5 s later, if not yet disarmed, the connection is dropped.
        if (cv_.wait_for(lock, std::chrono::seconds(grace_), same)) continue;
        lock.unlock();
        conn_.cancel(true);
        lock.lock();
        // After the abort, waits for the period to end, so one period sends at most one cancel of
        // each kind.
        cv_.wait(lock, same);
    }
}

// ---------------------------------------------------------------- ResultSet

struct ResultSet::Impl : Child {
    // Borrowed from the transaction; this result set does not release it.
    ITransaction* tra = nullptr;
    IStatement* stmt = nullptr;
    IResultSet* cursor = nullptr;
    IMessageMetadata* meta = nullptr;
    // Raw output message sized from meta; each fetch writes here before decodeRow fills current.
    std::vector<unsigned char> buffer;
    std::vector<Column> columns;
    std::vector<Value> current;
    bool done = false;

    // Releases its Firebird objects and, unless close() already cut it off, leaves the
    // connection's child list.
    ~Impl() override { releaseFirebird(); if (conn) conn->forget(this); }
    void releaseFirebird() noexcept override {
        if (cursor) {
            Status st(conn->master);
            cursor->close(&st);
            // A successful close releases the cursor interface itself; only on failure is it
            // released here.
            if (st.operator&()->getState() & IStatus::STATE_ERRORS) cursor->release();
            cursor = nullptr;
        }
        if (meta) { meta->release(); meta = nullptr; }
        if (stmt) { stmt->release(); stmt = nullptr; }
        done = true;
    }
};

ResultSet::ResultSet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ResultSet::ResultSet(ResultSet&&) noexcept = default;
ResultSet& ResultSet::operator=(ResultSet&&) noexcept = default;
ResultSet::~ResultSet() = default;

bool ResultSet::next() {
    Impl& r = *impl_;
    // Returns false once done, after close() cleared conn, or with no cursor.
    if (r.done || !r.cursor || !r.conn) return false;
    Status st(r.conn->master);
    int res = r.conn->timed([&] {
        int x = r.cursor->fetchNext(&st, r.buffer.data());
        st.check();
        return x;
    });
    // At the end of the rows, cursor, metadata and statement are released at once, so an exhausted
    // result set holds nothing; done keeps later calls false.
    if (res != IStatus::RESULT_OK) {
        r.releaseFirebird();
        return false;
    }
    detail::decodeRow(*r.conn, r.tra, r.meta, r.buffer.data(), r.current);
    return true;
}

const std::vector<Column>& ResultSet::columns() const { return impl_->columns; }

int ResultSet::columnIndex(const std::string& name) const {
    auto eq = [&](const std::string& a) {
        return a.size() == name.size() &&
               std::equal(a.begin(), a.end(), name.begin(),
                          [](char x, char y) { return std::toupper((unsigned char)x) == std::toupper((unsigned char)y); });
    };
    // Case-insensitive by ASCII: "codigo" matches column "CODIGO"; the first of duplicate names
    // wins, -1 when none matches.
    for (size_t i = 0; i < impl_->columns.size(); ++i)
        if (eq(impl_->columns[i].name)) return int(i);
    return -1;
}

// at() throws std::out_of_range for an index outside the current row, also before the first
// next().
const Value& ResultSet::value(int index) const { return impl_->current.at(size_t(index)); }

const Value& ResultSet::value(const std::string& name) const {
    int i = columnIndex(name);
    // An unknown name is an error here, unlike columnIndex's -1.
    if (i < 0) throw DatasetError("Field '" + name + "' not found");
    return value(i);
}

// Returned by value, so it stays valid after the next fetch.
std::vector<Value> ResultSet::row() const { return impl_->current; }

// ---------------------------------------------------------------- PreparedStatement

struct PreparedStatement::Impl : Child {
    ITransaction* tra = nullptr;
    IStatement* stmt = nullptr;

    ~Impl() override { releaseFirebird(); if (conn) conn->forget(this); }
    void releaseFirebird() noexcept override {
        if (stmt) { stmt->release(); stmt = nullptr; }
    }
};

PreparedStatement::PreparedStatement(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreparedStatement::PreparedStatement(PreparedStatement&&) noexcept = default;
PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::execute(const std::vector<Value>& params) {
    Impl& p = *impl_;
    // After close() or release, executing is reported as a lost connection instead of touching
    // released objects.
    if (!p.stmt || !p.conn) throw DatabaseError("Comando preparado não está mais disponível", ErrorCategory::ConnectionLost);
    detail::InputMessage in;
    detail::encodeParams(*p.conn, p.tra, p.stmt, params, in);
    Status st(p.conn->master);
    p.conn->timed([&] {
        // No parameters give an empty buffer, passed as nullptr; no output message is requested.
        p.stmt->execute(&st, p.tra, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(), nullptr, nullptr);
        st.check();
    });
}

// ---------------------------------------------------------------- Transaction

struct Transaction::Impl : Child {
    // Null once committed, rolled back or released by close().
    ITransaction* tra = nullptr;

    ~Impl() override { releaseFirebird(); if (conn) conn->forget(this); }
    void releaseFirebird() noexcept override {
        // Releasing an unfinished transaction rolls it back, so a Transaction destroyed after an
        // exception does not commit partial work.
        if (tra) {
            Status st(conn->master);
            tra->rollback(&st);
            if (st.operator&()->getState() & IStatus::STATE_ERRORS) tra->release();
            tra = nullptr;
        }
    }
    void requireActive() const {
        if (!tra || !conn) throw DatabaseError("Transação encerrada", ErrorCategory::Other);
    }
    IStatement* prepare(const std::string& sql) {
        requireActive();
        conn->requireOpen();
        Status st(conn->master);
        // Statement text follows the connection character set: left as UTF-8 for id 4, converted
        // to WIN1252 for any other, NONE included.
        std::string text = conn->charsetId() == 4 ? sql : utf8ToWin1252(sql);
        return conn->timed([&] {
            IStatement* s = conn->att->prepare(&st, tra, unsigned(text.size()), text.c_str(),
                                               unsigned(conn->options.dialect), IStatement::PREPARE_PREFETCH_METADATA);
            st.check();
            return s;
        });
    }
};

Transaction::Transaction(Connection& connection) : impl_(std::make_unique<Impl>()) {
    Connection::Impl& c = connection.impl();
    c.requireOpen();
    impl_->conn = &c;
    // Read committed with record versions, waiting on locks.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_wait};
    Status st(c.master);
    impl_->tra = c.timed([&] {
        ITransaction* t = c.att->startTransaction(&st, sizeof tpb, tpb);
        st.check();
        return t;
    });
    // Adopted only after a successful start, so close() can roll it back and cut it off from the
    // connection.
    c.adopt(impl_.get());
}

Transaction::~Transaction() = default;

bool Transaction::active() const { return impl_->tra != nullptr; }

ResultSet Transaction::query(const std::string& sql, const std::vector<Value>& params) {
    // The Impl is adopted right after prepare, so when a later step throws, its destructor
    // releases the statement and leaves the child list.
    auto r = std::make_unique<ResultSet::Impl>();
    r->conn = impl_->conn;
    r->tra = impl_->tra;
    r->stmt = impl_->prepare(sql);
    impl_->conn->adopt(r.get());
    detail::InputMessage in;
    detail::encodeParams(*r->conn, r->tra, r->stmt, params, in);
    Status st(r->conn->master);
    r->meta = r->stmt->getOutputMetadata(&st);
    st.check();
    r->columns = detail::describe(*r->conn, r->meta);
    // Output buffer sized once from the metadata and reused for every row.
    r->buffer.assign(r->meta->getMessageLength(&st), 0);
    r->cursor = r->conn->timed([&] {
        IResultSet* c = r->stmt->openCursor(&st, r->tra, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(), r->meta, 0);
        st.check();
        return c;
    });
    return ResultSet(std::move(r));
}

long Transaction::execute(const std::string& sql, const std::vector<Value>& params) {
    IStatement* stmt = impl_->prepare(sql);
    // Releases the statement on every way out, thrown errors included.
    struct Guard { IStatement* s; ~Guard() { s->release(); } } guard{stmt};
    detail::InputMessage in;
    detail::encodeParams(*impl_->conn, impl_->tra, stmt, params, in);
    Status st(impl_->conn->master);
    IMessageMetadata* out = stmt->getOutputMetadata(&st);
    st.check();
    std::vector<unsigned char> outBuf(out->getMessageLength(&st));
    unsigned type = stmt->getType(&st);
    // A SELECT returns its row count instead of affected records: 3 rows fetched give 3.
    if (type == isc_info_sql_stmt_select) {
        // A SELECT given to execute: run it and discard the rows.
        return impl_->conn->timed([&] {
            IResultSet* rs = stmt->openCursor(&st, impl_->tra, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(), out, 0);
            // Released before the check, so a failed open does not keep the metadata.
            out->release();
            st.check();
            long n = 0;
            while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK) ++n;
            rs->close(&st);
            st.check();
            return n;
        });
    }
    impl_->conn->timed([&] {
        stmt->execute(&st, impl_->tra, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(), out,
                      outBuf.empty() ? nullptr : outBuf.data());
        out->release();
        st.check();
    });
    // For other statements, the engine's affected-record count.
    ISC_UINT64 n = stmt->getAffectedRecords(&st);
    st.check();
    return long(n);
}

PreparedStatement Transaction::prepare(const std::string& sql) {
    auto p = std::make_unique<PreparedStatement::Impl>();
    p->conn = impl_->conn;
    p->tra = impl_->tra;
    p->stmt = impl_->prepare(sql);
    // Adopted so close() releases the statement and later executes report a lost connection.
    impl_->conn->adopt(p.get());
    return PreparedStatement(std::move(p));
}

void Transaction::commit() {
    impl_->requireActive();
    Status st(impl_->conn->master);
    impl_->conn->timed([&] {
        impl_->tra->commit(&st);
        st.check();
    });
    // Reached only after a successful commit; when it throws, tra stays and the destructor rolls
    // back.
    impl_->tra = nullptr;  // commit released the interface
}

void Transaction::rollback() {
    // A no-op when already ended or cut off by close(); errors are not raised, and the interface
    // is released by hand when rollback fails.
    if (!impl_->tra || !impl_->conn) return;
    Status st(impl_->conn->master);
    impl_->tra->rollback(&st);
    if (st.operator&()->getState() & IStatus::STATE_ERRORS) impl_->tra->release();
    impl_->tra = nullptr;
}

// ---------------------------------------------------------------- Connection

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
Connection::~Connection() { close(); }

Connection::Impl& Connection::impl() { return *impl_; }
bool Connection::isOpen() const { return impl_->att != nullptr; }
void Connection::cancel(bool drop) noexcept { impl_->cancel(drop); }

void Connection::cancelRunning() noexcept {
    // A second cancel of the same operation drops the connection. Example: during operation 7 with
    // lastCancelled 6, a raise is sent and 7 stored; another call during 7 finds 7 and sends an
    // abort.
    const unsigned long atual = impl_->operation;
    impl_->cancel(impl_->lastCancelled.exchange(atual) == atual);
}

void Connection::cancelUntilResumed() noexcept {
    // Flag set before the cancel; it stays until resumeCalls() and is reported by
    // callsCancelled().
    impl_->cancelledUntilResumed = true;
    cancelRunning();
}

void Connection::resumeCalls() noexcept { impl_->cancelledUntilResumed = false; }

bool Connection::callsCancelled() const noexcept { return impl_->cancelledUntilResumed; }

void Connection::Impl::throwCancelled() {
    // Raised without asking the engine, carrying the engine's cancel code, so it reads like an
    // engine cancel to code that checks for that code.
    constexpr long kCancelled = 335544794;  // isc_cancelled
    throw DatabaseError("operation was cancelled", ErrorCategory::ConnectionLost, -901, kCancelled)
        .withDetails({kCancelled}, 0);
}
const ConnectOptions& Connection::options() const { return impl_->options; }

namespace {

// Builds the attach or create parameter block: role only when given, connect timeout only when
// positive, page size and database charset only when creating; the bytes are copied out before the
// builder is disposed.
std::vector<unsigned char> buildDpb(IMaster* master, const ConnectOptions& o, bool creating, int pageSize) {
    Status st(master);
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    st.check();
    dpb->insertString(&st, isc_dpb_user_name, o.user.c_str());
    dpb->insertString(&st, isc_dpb_password, o.password.c_str());
    if (!o.role.empty()) dpb->insertString(&st, isc_dpb_sql_role_name, o.role.c_str());
    dpb->insertString(&st, isc_dpb_lc_ctype, o.charset.c_str());
    dpb->insertInt(&st, isc_dpb_sql_dialect, o.dialect);
    if (o.connectTimeoutSeconds > 0) dpb->insertInt(&st, isc_dpb_connect_timeout, o.connectTimeoutSeconds);
    if (creating) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, o.charset.c_str());
    }
    // One check after all the inserts.
    st.check();
    const unsigned char* p = dpb->getBuffer(&st);
    std::vector<unsigned char> out(p, p + dpb->getBufferLength(&st));
    dpb->dispose();
    return out;
}

// The embedded engine installs handlers of its own for SIGINT and SIGTERM when it starts, which shut
// every attachment down underneath the program. How the program ends is the program's choice: the
// handlers in place before an attach are put back after it, and the signals wait while the engine starts.
class KeepSignalHandlers {
public:
    // Blocks the three signals on this thread and saves their current handlers, keeping the
    // previous mask to restore.
    KeepSignalHandlers() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kSignals) sigaddset(&set, s);
        ::pthread_sigmask(SIG_BLOCK, &set, &mask_);
        for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], nullptr, &saved_[i]);
    }
    // Handlers are restored before the mask, so a signal that arrived during the attach reaches
    // the program's handler, not the engine's.
    ~KeepSignalHandlers() {
        for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &saved_[i], nullptr);
        ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    sigset_t mask_;
    // One saved handler per entry of kSignals.
    struct sigaction saved_[3];
};

void adoptAttachment(Connection::Impl& impl, IAttachment* att) {
    {
        std::lock_guard lock(impl.attMutex);
        // Published under attMutex because cancel() reads att from other threads.
        impl.att = att;
    }
    // A Watchdog exists only when a statement timeout is set.
    if (impl.options.statementTimeoutSeconds > 0)
        impl.watchdog = std::make_unique<Watchdog>(impl, impl.options.statementTimeoutSeconds);
}

}  // namespace

// Any previous attachment is closed first; the options are stored before loading, so charsetId and
// the timeouts see them.
void Connection::open(const ConnectOptions& options) {
    close();
    impl_->options = options;
    impl_->master = detail::master(clientLibraryFile(options.clientLibrary));
    auto dpb = buildDpb(impl_->master, options, false, 0);
    Status st(impl_->master);
    IProvider* prov = impl_->master->getDispatcher();
    std::string path = utf8ToWin1252(options.database);
    // Keeps the program's SIGINT, SIGTERM and SIGHUP handlers across the attach; they come back
    // when open() returns or throws.
    KeepSignalHandlers keep;
    IAttachment* att = prov->attachDatabase(&st, path.c_str(), unsigned(dpb.size()), dpb.data());
    prov->release();
    // A failed attach yields no attachment before check() reports the engine's status.
    if (st.operator&()->getState() & IStatus::STATE_ERRORS) att = nullptr;
    st.check();
    adoptAttachment(*impl_, att);
}

// Same path as open(), but the block carries page size and database charset and the file is
// created instead of attached.
void Connection::create(const ConnectOptions& options, int pageSize) {
    close();
    impl_->options = options;
    impl_->master = detail::master(clientLibraryFile(options.clientLibrary));
    auto dpb = buildDpb(impl_->master, options, true, pageSize);
    Status st(impl_->master);
    IProvider* prov = impl_->master->getDispatcher();
    std::string path = utf8ToWin1252(options.database);
    KeepSignalHandlers keep;
    IAttachment* att = prov->createDatabase(&st, path.c_str(), unsigned(dpb.size()), dpb.data());
    prov->release();
    if (st.operator&()->getState() & IStatus::STATE_ERRORS) att = nullptr;
    st.check();
    adoptAttachment(*impl_, att);
}

void Connection::close() noexcept {
    if (!impl_->att) return;
    // The watchdog thread is stopped first, so no timed cancel reaches an attachment being
    // detached.
    impl_->watchdog.reset();
    // Let go of every object of this attachment first: after a lost connection they are dead anyway.
    auto children = impl_->children;
    // A copy is walked; each child's Firebird objects are released and its conn cleared, so its
    // destructor skips forget() and its calls report a closed connection.
    for (Child* c : children) {
        c->releaseFirebird();
        c->conn = nullptr;
    }
    impl_->children.clear();
    IAttachment* att = nullptr;
    {
        // Out of cancel()'s reach before it goes: a detach may wait on a server that does not answer.
        std::lock_guard lock(impl_->attMutex);
        std::swap(att, impl_->att);
    }
    Status st(impl_->master);
    // Detach errors are not raised (close is noexcept); on failure the interface is released by
    // hand.
    att->detach(&st);
    if (st.operator&()->getState() & IStatus::STATE_ERRORS) att->release();
}

std::vector<std::vector<Value>> Connection::queryAll(const std::string& sql, const std::vector<Value>& params) {
    Transaction t(*this);
    std::vector<std::vector<Value>> rows;
    {
        // The result set closes at the end of this block, before the commit.
        ResultSet rs = t.query(sql, params);
        while (rs.next()) rows.push_back(rs.row());
    }
    t.commit();
    return rows;
}

long Connection::execute(const std::string& sql, const std::vector<Value>& params) {
    Transaction t(*this);
    // Runs in its own transaction; when execute throws, the Transaction's destructor rolls back.
    long n = t.execute(sql, params);
    t.commit();
    return n;
}

}  // namespace db
