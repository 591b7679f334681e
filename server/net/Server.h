#pragma once

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "server/log/ServerLog.h"
#include "server/net/AddressLimiter.h"
#include "server/net/Connection.h"
#include "server/session/RequestHandler.h"

namespace hexolo::server {

struct ListenSettings {
    std::string Address = "127.0.0.1";
    uint16_t Port = 4446;  // 0 picks a free port
    size_t Threads = 2;
    size_t Workers = 2;
    size_t MaxConnections = 20000;
    size_t MaxConnectionsPerAddress = 256;
    ConnectionLimits Limits;
    std::chrono::milliseconds ShutdownGrace{5000};
    // How often the running season is checked; a change is announced to every connection.
    std::chrono::milliseconds SeasonCheckInterval{1000};
    // Stop on SIGINT and SIGTERM (the program; not a server inside a test).
    bool HandleSignals = false;
};

// The listening server: one acceptor handing connections round-robin to network threads, one
// io_context each, and a pool of worker threads for requests. A season watch on the control
// thread checks the running season (on a worker) and tells every connection when it changes.
// Stopping closes the acceptor, lets every connection finish the request it is answering and write
// its queued replies, and ends the threads; connections still busy after the grace time are cut.
class Server {
  public:
    // Binds and listens at once; throws std::system_error when it cannot.
    Server(ListenSettings settings, RequestHandler& handler, ServerLog& log);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    uint16_t Port() const { return port_; }
    // Serves until Stop() (or a signal); returns once everything has finished.
    void Run();
    // From any thread, also before Run().
    void Stop();
    size_t OpenConnections() const { return limiter_.Open(); }

  private:
    struct IoThread {
        // Touched on this thread only. Declared first: connections still queued in the
        // context remove themselves when it is destroyed.
        std::unordered_set<Connection*> Connections;
        asio::io_context Context{1};
        asio::executor_work_guard<asio::io_context::executor_type> Work{Context.get_executor()};
        std::thread Thread;
    };

    asio::awaitable<void> AcceptLoop();
    asio::awaitable<void> SeasonWatch();
    void AnnounceSeason();
    void StartConnection(IoThread& io, asio::ip::tcp::socket socket, std::string address);
    void BeginStop();
    void RunIoThread(IoThread& io);
    void WaitForIoThreads();

    ListenSettings settings_;
    ServerLog& log_;
    AddressLimiter limiter_;
    asio::io_context control_{1};
    asio::ip::tcp::acceptor acceptor_;
    asio::signal_set signals_;
    asio::steady_timer seasonTimer_;
    asio::thread_pool workers_;
    ConnectionContext context_;
    std::vector<std::unique_ptr<IoThread>> ios_;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex runningMutex_;
    std::condition_variable runningChanged_;
    size_t running_ = 0;
};

}  // namespace hexolo::server
