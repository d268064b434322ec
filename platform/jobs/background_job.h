#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>

// Slow work (a transfer, a parse, a fetch) runs one way in this program: on a pool thread,
// never on a window's thread, and its result comes back as a call on the thread of a context
// object, usually the window that started it. No event loop is ever nested to wait for it.
namespace quillon::jobs {

// Set from the window's thread, polled by the work: a cancelled work stops at its next poll
// and returns what it has. Copies share one flag.
class CancelToken {
public:
    CancelToken() : flag_(std::make_shared<std::atomic_bool>(false)) {}

    void cancel() const { *flag_ = true; }
    bool cancelled() const { return *flag_; }
    // For lower layers that poll a flag of their own (a transfer's progress callback).
    const std::atomic_bool* flagAddress() const { return flag_.get(); }

private:
    std::shared_ptr<std::atomic_bool> flag_;
};

// Runs `work(token)` on `pool`, then `finish(result)` on the thread of `context`. When the
// context is destroyed first, `finish` never runs and the result is dropped; the work itself
// runs to its end (or its next poll of the token), so an owner that goes away cancels the
// token and waits for its pool.
template <typename Work, typename Finish>
void runThenFinish(QThreadPool& pool, QObject* context, const CancelToken& token, Work work,
                   Finish finish) {
    using Result = std::invoke_result_t<Work&, const CancelToken&>;
    auto promise = std::make_shared<QPromise<Result>>();
    promise->future().then(context, [finish = std::move(finish)](Result result) mutable {
        finish(std::move(result));
    });
    promise->start();
    pool.start([promise, token, work = std::move(work)]() mutable {
        promise->addResult(work(token));
        promise->finish();
    });
}

// A pool of one thread that never ends while the pool lives: work that keeps a connection
// between jobs (a socket belongs to the thread that made it) runs there in the order given.
inline void keepOneThread(QThreadPool& pool) {
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
}

}  // namespace quillon::jobs
