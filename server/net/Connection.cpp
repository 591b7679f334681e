/*
 * Moves a client's frames from the socket to the request handler and the replies back. ReadLoop
 * passes frames to Accept, which fills pending_; RequestLoop sends each request to a worker with a
 * copy of the session; Enqueue appends the replies to outbox_, which WriteLoop empties. The loops
 * share this state without a lock because they run on the socket's executor, so the other methods
 * must be called on that thread too. Any co_await lets the state change, which is why closed_ and
 * draining_ are checked again after it.
 */
#include "server/net/Connection.h"

#include <array>
#include <span>

#include "net/protocol/messages/Message.h"

namespace hexolo::server {
namespace {

using asio::use_awaitable;

// Write buffers above this size are given back once written.
constexpr size_t kKeptBuffer = 4096;

// The worker's result: the replies, and the session as the handler left it, which RequestLoop puts
// back into session_.
struct Answer {
    SessionState Session;
    std::vector<CPacket> Replies;
};

using Work = std::function<std::vector<CPacket>(SessionState&)>;

// Runs on a worker thread: the session goes there and back by value, so the connection's
// thread and the worker never share it.
asio::awaitable<Answer> AnswerOnWorker(Work work, SessionState session) {
    Answer answer;
    answer.Replies = work(session);
    answer.Session = std::move(session);
    co_return answer;
}

}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, std::string address,
                       ConnectionContext& context, std::function<void(Connection*)> onGone)
    : socket_(std::move(socket)),
      context_(context),
      onGone_(std::move(onGone)),
      rate_(context.Limits.MessagesPerSecond, context.Limits.MessageBurst, Clock::now()),
      lastHeard_(Clock::now()),
      requestWake_(socket_.get_executor()),
      writeWake_(socket_.get_executor()),
      idleTimer_(socket_.get_executor()) {
    session_.Address = std::move(address);
}

Connection::~Connection() {
    if (onGone_) onGone_(this);
}

// Needs an object already owned by a shared_ptr, so it cannot be called from the constructor. The
// coroutines hold only a plain this; the self captured in each completion handler keeps the
// connection alive until the last loop has ended.
void Connection::Start() {
    asio::error_code ignored;
    socket_.non_blocking(true, ignored);
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    const std::shared_ptr<Connection> self = shared_from_this();
    const auto spawn = [&](asio::awaitable<void> loop) {
        asio::co_spawn(
            socket_.get_executor(), std::move(loop), [self](const std::exception_ptr& failure) {
                if (!failure) return;
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    self->context_.Log.Error("connection from " + self->session_.Address +
                                             " failed: " + error.what());
                }
                // One failed loop ends the whole connection: Close wakes the others so that they
                // can finish.
                self->Close();
            });
    };
    spawn(ReadLoop());
    spawn(RequestLoop());
    spawn(WriteLoop());
    spawn(Watchdog());
}

// Waits on a timer that never expires, so only a Wake, which cancels it, ends the wait. A Wake
// with nobody sleeping is lost; callers therefore test their state right before sleeping, with no
// co_await in between.
asio::awaitable<void> Connection::Sleep(asio::steady_timer& timer) {
    timer.expires_at(asio::steady_timer::time_point::max());
    asio::error_code woken;
    co_await timer.async_wait(asio::redirect_error(use_awaitable, woken));
}

asio::awaitable<void> Connection::ReadLoop() {
    // Read into a buffer of the thread, so an idle connection holds no read buffer.
    static thread_local std::array<uint8_t, CCommon::MAX_BUFFER_LENGTH> scratch;
    while (!closed_ && !draining_) {
        asio::error_code error;
        co_await socket_.async_wait(asio::ip::tcp::socket::wait_read,
                                    asio::redirect_error(use_awaitable, error));
        if (error || closed_ || draining_) break;
        // No co_await may come between this read and the end of the frame loop, or another
        // connection on the same thread could overwrite scratch.
        const size_t count = socket_.read_some(asio::buffer(scratch), error);
        if (error == asio::error::would_block || error == asio::error::try_again) continue;
        if (error) {
            Close();
            break;
        }
        // Any received bytes count as a sign of life, even part of a frame.
        lastHeard_ = Clock::now();
        bool open = cutter_.Feed(std::span(scratch.data(), count));
        while (open) {
            std::optional<CPacket> packet = cutter_.Next();
            if (!packet) break;
            open = Accept(*packet);
        }
        if (cutter_.Broken()) {
            context_.Log.Info("closing connection from " + session_.Address + ": bad frame length");
        }
        if (!open || cutter_.Broken()) {
            Close();
            break;
        }
    }
}

bool Connection::Accept(CPacket& packet) {
    if (draining_) return true;
    // Comes before the heartbeat test, so heartbeats use up the message allowance too.
    if (!rate_.Allow(Clock::now())) {
        context_.Log.Info("closing connection from " + session_.Address + ": too many messages");
        return false;
    }
    if (packet.Id() == CCommon::MT_HEART_BEAT) {
        Enqueue(BuildPacket(HeartBeat{}));
        // Enqueue closes the connection when the output limit is passed, and reading must then
        // stop.
        return !closed_;
    }
    // The request being answered has already left pending_, so with a limit of 16 a peer can have
    // 16 waiting and one more on a worker.
    if (pending_.size() >= context_.Limits.MaxPendingRequests) {
        context_.Log.Info("closing connection from " + session_.Address +
                          ": too many requests waiting");
        return false;
    }
    pending_.push_back(std::move(packet));
    Wake(requestWake_);
    return true;
}

asio::awaitable<void> Connection::RequestLoop() {
    RequestHandler& handler = context_.Handler;
    while (!closed_) {
        Work work;
        if (seasonChanged_ && !draining_) {
            // Cleared before the work starts, so a change that arrives meanwhile gets a turn of
            // its own. Several changes before one turn merge into a single notice.
            seasonChanged_ = false;
            work = [&handler](SessionState& session) { return handler.SeasonChanged(session); };
        } else if (!pending_.empty()) {
            work = [&handler, packet = std::move(pending_.front())](SessionState& session) mutable {
                return handler.Handle(session, packet);
            };
            pending_.pop_front();
        } else {
            if (draining_) break;
            co_await Sleep(requestWake_);
            continue;
        }
        // Named first: GCC 12 mishandles temporaries with destructors inside a co_await.
        asio::awaitable<Answer> task = AnswerOnWorker(std::move(work), session_);
        // Awaiting each answer before taking the next request keeps replies in order and lets each
        // request see the session its predecessor left. Meanwhile session_ stays readable, for log
        // lines among others, because the worker has a copy.
        Answer answer = co_await asio::co_spawn(context_.Workers, std::move(task), use_awaitable);
        session_ = std::move(answer.Session);
        for (const CPacket& reply : answer.Replies) Enqueue(reply);
    }
    // Tells WriteLoop that an empty outbox_ is now final and not just a pause between replies.
    requestsDone_ = true;
    Wake(writeWake_);
}

void Connection::SeasonChanged() {
    if (closed_ || draining_) return;
    seasonChanged_ = true;
    Wake(requestWake_);
}

void Connection::Enqueue(const CPacket& reply) {
    if (closed_) return;
    const std::vector<uint8_t> frame = reply.ToFrame();
    // Counts only outbox_, not the batch already being written. With 262,000 bytes queued and a
    // limit of 262,144, a 200-byte frame closes the connection.
    if (outbox_.size() + frame.size() > context_.Limits.MaxQueuedOutputBytes) {
        context_.Log.Info("closing connection from " + session_.Address +
                          ": the peer does not read its replies");
        Close();
        return;
    }
    outbox_.insert(outbox_.end(), frame.begin(), frame.end());
    Wake(writeWake_);
}

asio::awaitable<void> Connection::WriteLoop() {
    while (!closed_) {
        if (outbox_.empty()) {
            if (draining_ && requestsDone_) break;
            co_await Sleep(writeWake_);
            continue;
        }
        // writing_ is empty here, so the swap takes everything queued. Enqueue can then grow
        // outbox_ during the write without moving the bytes asio is reading.
        writing_.swap(outbox_);
        asio::error_code error;
        co_await asio::async_write(socket_, asio::buffer(writing_),
                                   asio::redirect_error(use_awaitable, error));
        if (error) {
            Close();
            co_return;
        }
        writing_.clear();
        if (writing_.capacity() > kKeptBuffer) writing_.shrink_to_fit();
    }
    if (draining_) Close();
}

asio::awaitable<void> Connection::Watchdog() {
    const auto idle = context_.Limits.IdleTimeout;
    while (!closed_) {
        // Reading never touches this timer; the deadline is worked out again each time it expires.
        // With a 15 s limit and data last heard at 10 s, the timer set at 0 s fires at 15 s, finds
        // 5 s of silence and is set for 25 s.
        idleTimer_.expires_at(lastHeard_ + idle);
        asio::error_code cancelled;
        co_await idleTimer_.async_wait(asio::redirect_error(use_awaitable, cancelled));
        if (closed_) break;
        if (Clock::now() - lastHeard_ >= idle) {
            Close();
            break;
        }
    }
}

void Connection::Shutdown() {
    if (closed_ || draining_) return;
    draining_ = true;
    pending_.clear();
    asio::error_code ignored;
    // Ends ReadLoop's wait while the sending side stays open for the remaining replies. The
    // watchdog keeps running, so a peer that stalls the drain is still cut off at the idle limit.
    socket_.shutdown(asio::socket_base::shutdown_receive, ignored);
    Wake(requestWake_);
    Wake(writeWake_);
}

// Can be called repeatedly and from inside any loop. Closing the socket cancels its pending
// operations, and the wakes and the timer cancel release the loops that wait on timers. Since
// closed_ is set first, each loop sees it on resuming and ends.
void Connection::Close() {
    if (closed_) return;
    closed_ = true;
    pending_.clear();
    asio::error_code ignored;
    socket_.close(ignored);
    Wake(requestWake_);
    Wake(writeWake_);
    idleTimer_.cancel();
}

}  // namespace hexolo::server
