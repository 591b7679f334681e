#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "net/protocol/FrameCutter.h"
#include "server/log/ServerLog.h"
#include "server/session/MessageRate.h"
#include "server/session/RequestHandler.h"
#include "server/session/SessionState.h"

namespace hexolo::server {

struct ConnectionLimits {
    // A connection that sends nothing for this long is closed.
    std::chrono::milliseconds IdleTimeout{15000};
    double MessagesPerSecond = 20;
    double MessageBurst = 60;
    // Replies waiting for a peer that does not read them.
    size_t MaxQueuedOutputBytes = 256 * 1024;
    // Requests received and not yet answered.
    size_t MaxPendingRequests = 16;
};

// What every connection shares.
struct ConnectionContext {
    RequestHandler& Handler;
    asio::thread_pool& Workers;
    ServerLog& Log;
    ConnectionLimits Limits;
};

// One client connection, living on one io_context thread, as four coroutines:
//   reading   cuts frames, answers heartbeats at once and queues the other requests;
//   requests  answers the queued requests one at a time on a worker thread (hashing and the
//             store never block this thread) and queues the replies; a season change is
//             answered there too, in turn with the requests;
//   writing   writes the queued replies;
//   watchdog  closes the connection once it has been silent for IdleTimeout.
// Any protocol fault (a bad frame length, too many messages, too much unread output) closes it.
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(asio::ip::tcp::socket socket, std::string address, ConnectionContext& context,
               std::function<void(Connection*)> onGone);
    ~Connection();

    void Start();
    // Stops reading, lets the request being answered finish, writes what is queued, then
    // closes. Requests not yet started are dropped (they were never acknowledged).
    void Shutdown();
    // Closes at once.
    void Close();
    // A new season has begun: a logged-in player is told (on this connection's thread).
    void SeasonChanged();

  private:
    using Clock = std::chrono::steady_clock;

    asio::awaitable<void> ReadLoop();
    asio::awaitable<void> RequestLoop();
    asio::awaitable<void> WriteLoop();
    asio::awaitable<void> Watchdog();
    // Takes one received frame; false when the connection must close.
    bool Accept(CPacket& packet);
    void Enqueue(const CPacket& reply);
    static void Wake(asio::steady_timer& timer) { timer.cancel(); }
    static asio::awaitable<void> Sleep(asio::steady_timer& timer);

    asio::ip::tcp::socket socket_;
    ConnectionContext& context_;
    std::function<void(Connection*)> onGone_;
    SessionState session_;
    FrameCutter cutter_;
    MessageRate rate_;
    Clock::time_point lastHeard_;
    std::deque<CPacket> pending_;
    std::vector<uint8_t> outbox_;
    std::vector<uint8_t> writing_;
    asio::steady_timer requestWake_;
    asio::steady_timer writeWake_;
    asio::steady_timer idleTimer_;
    bool closed_ = false;
    bool draining_ = false;
    bool requestsDone_ = false;
    bool seasonChanged_ = false;
};

}  // namespace hexolo::server
