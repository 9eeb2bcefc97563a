#pragma once
// Inner state shared by Connection, Transaction, ResultSet and PreparedStatement.
#include <firebird/Interface.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "db/connection.h"

namespace db {

// Something that holds a Firebird object of the attachment and must let go of it when the
// connection closes (also after the connection was lost).
struct Child {
    Connection::Impl* conn = nullptr;  // null once the connection has let go of this object
    virtual ~Child() = default;
    virtual void releaseFirebird() noexcept = 0;
};

// Watches the operation running on a connection and cancels it when it outlives the time limit: first
// the server is asked to cancel it; when the server does not answer within `grace`, the connection is
// dropped from this side.
class Watchdog {
public:
    Watchdog(Connection::Impl& conn, int seconds, int graceSeconds = 3);
    ~Watchdog();
    void arm();
    bool disarm();  // true when the operation was cancelled for time
    int seconds() const { return seconds_; }

private:
    void run();
    Connection::Impl& conn_;
    int seconds_, grace_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool armed_ = false, fired_ = false, stop_ = false;
    unsigned long generation_ = 0;
    std::thread thread_;
};

struct Connection::Impl {
    Firebird::IMaster* master = nullptr;
    Firebird::IAttachment* att = nullptr;
    std::mutex attMutex;  // att as seen by cancel() from another thread
    ConnectOptions options;
    std::set<Child*> children;
    std::unique_ptr<Watchdog> watchdog;
    std::atomic<unsigned long> operation{0};      // counts the calls into the server
    std::atomic<int> running{0};                  // calls into the server under way now
    std::atomic<unsigned long> lastCancelled{~0ul};  // the call the last cancelRunning() was for
    std::atomic<bool> cancelledUntilResumed{false};   // cancelUntilResumed() and no resumeCalls() since
    std::atomic<bool> cancelSent{false};              // a cancel reached the server since it was last cleared

    void cancel(bool drop) noexcept;
    // A cancel that reaches the server just as its call ends stays pending there and would fail the
    // next call, long after the request: once no call is running it is cleared. The call's end and
    // cancel() each look at what the other did last, so one of them clears it.
    void dropPendingCancel() noexcept;
    void callEnded() noexcept {
        if (--running == 0 && cancelSent) dropPendingCancel();
    }
    [[noreturn]] static void throwCancelled();  // the error of a call the server cancelled
    // Runs one call into the server under the time limit; an error raised after the limit cancelled the
    // call says so (DatabaseError::timeLimit).
    template <class F>
    auto timed(F&& f) -> decltype(f()) {
        ++operation;
        struct Running {
            Impl& impl;
            explicit Running(Impl& i) : impl(i) { ++impl.running; }
            ~Running() { impl.callEnded(); }
        } running_(*this);
        // After the check a cancel finds the call running and reaches it through the server.
        if (cancelledUntilResumed) throwCancelled();
        if (!watchdog) return f();
        watchdog->arm();
        try {
            if constexpr (std::is_void_v<decltype(f())>) {
                f();
                watchdog->disarm();
                return;
            } else {
                auto r = f();
                watchdog->disarm();
                return r;
            }
        } catch (DatabaseError& e) {
            if (watchdog->disarm()) e.setTimeLimit(watchdog->seconds());
            throw;
        } catch (...) {
            watchdog->disarm();
            throw;
        }
    }

    void adopt(Child* c) { children.insert(c); }
    void forget(Child* c) { children.erase(c); }
    void requireOpen() const;
    unsigned charsetId() const;
};

namespace detail {

// A status wrapper that turns errors into DatabaseError.
class Status {
public:
    explicit Status(Firebird::IMaster* m) : master_(m), status_(m->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
    void check();

private:
    Firebird::IMaster* master_;
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// Input message built from the bound values.
struct InputMessage {
    Firebird::IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    ~InputMessage() { if (meta) meta->release(); }
};

void encodeParams(Connection::Impl& c, Firebird::ITransaction* tra, Firebird::IStatement* stmt,
                  const std::vector<Value>& params, InputMessage& msg);
std::vector<Column> describe(Connection::Impl& c, Firebird::IMessageMetadata* meta);
void decodeRow(Connection::Impl& c, Firebird::ITransaction* tra, Firebird::IMessageMetadata* meta,
               const unsigned char* buf, std::vector<Value>& out);

}  // namespace detail
}  // namespace db
