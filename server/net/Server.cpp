/*
 * Accepts TCP connections on one control context and spreads them over several network threads,
 * each running its own io_context. Run() lends its calling thread to the control context, where
 * the accept loop, the season watch and the signal wait live; each connection is then touched on
 * the thread it was given to, so work for it is posted there. A limiter slot taken in the accept
 * loop travels with the socket until the connection ends. Shutdown starts in BeginStop(), which
 * sets the shared stopping_ flag and wakes whatever is waiting.
 */
#include "server/net/Server.h"

#include <csignal>

namespace hexolo::server {
namespace {

using asio::ip::tcp;

// The peer's address as text; IPv4 clients of a dual-stack socket show as IPv4.
std::string PeerAddress(const tcp::socket& socket) {
    // The lookup fails when the peer has already gone; the empty string then makes AcceptLoop()
    // drop the socket.
    asio::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) return {};
    asio::ip::address address = peer.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

// Runs on a worker: the check may use the store.
asio::awaitable<int32_t> CheckSeasonOnWorker(RequestHandler& handler) {
    // An asio awaitable starts suspended, so this body runs on the executor it is spawned on, not
    // where it is created.
    co_return handler.CurrentSeasonId();
}

}  // namespace

// Later members read settings_, not the moved-from parameter, which relies on settings_ being
// declared first. ios_ is declared after the limiter and the context and so is destroyed before
// them, as closing connections still call the limiter.
Server::Server(ListenSettings settings, RequestHandler& handler, ServerLog& log)
    : settings_(std::move(settings)),
      log_(log),
      limiter_(settings_.MaxConnections, settings_.MaxConnectionsPerAddress),
      acceptor_(control_),
      signals_(control_),
      seasonTimer_(control_),
      workers_(std::max<size_t>(settings_.Workers, 1)),
      context_{handler, workers_, log_, settings_.Limits} {
    // At least one thread exists even when Threads is 0, so the modulo in AcceptLoop() never
    // divides by zero.
    for (size_t i = 0; i < std::max<size_t>(settings_.Threads, 1); ++i) {
        ios_.push_back(std::make_unique<IoThread>());
    }
    const tcp::endpoint endpoint(asio::ip::make_address(settings_.Address), settings_.Port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    // Must be set before bind(); it lets an IPv6 wildcard address take IPv4 clients as well.
    if (endpoint.protocol() == tcp::v6()) acceptor_.set_option(asio::ip::v6_only(false));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    // Read back from the socket, because with Port 0 the system picks the number.
    port_ = acceptor_.local_endpoint().port();
}

// After a completed Run() the threads are already joined and the loop does nothing. If Run() was
// left early, nobody runs the control context to carry out the posted stop, so the contexts are
// stopped directly.
Server::~Server() {
    Stop();
    for (auto& io : ios_) {
        if (io->Thread.joinable()) {
            io->Context.stop();
            io->Thread.join();
        }
    }
    workers_.join();
}

void Server::Run() {
    // Set to the full count before a thread starts, so that an early exit cannot decrement it
    // below zero.
    running_ = ios_.size();
    for (auto& io : ios_) io->Thread = std::thread([this, raw = io.get()] { RunIoThread(*raw); });
    if (settings_.HandleSignals) {
        signals_.add(SIGINT);
        signals_.add(SIGTERM);
        signals_.async_wait([this](const asio::error_code& error, int signal) {
            // BeginStop() cancels this wait, which arrives here as an error and needs no action.
            if (error) return;
            log_.Info("stopping on signal " + std::to_string(signal));
            BeginStop();
        });
    }
    asio::co_spawn(control_, AcceptLoop(), asio::detached);
    asio::co_spawn(control_, SeasonWatch(), [this](const std::exception_ptr& failure) {
        if (failure) log_.Error("the season watch stopped");
    });
    log_.Info("listening on " + settings_.Address + " port " + std::to_string(port_));
    // Blocks until the accept loop, the season watch and the signal wait have ended. A Stop() made
    // before Run() is still queued and is carried out here.
    control_.run();
    WaitForIoThreads();
    for (auto& io : ios_) io->Thread.join();
    workers_.join();
    log_.Info("stopped");
}

void Server::RunIoThread(IoThread& io) {
    for (;;) {
        try {
            // An exception thrown by a handler leaves run() without stopping the context, so
            // calling it again resumes the remaining work. A normal return means the work guard
            // was reset and the work ran out, or the context was stopped.
            io.Context.run();
            break;
        } catch (const std::exception& error) {
            log_.Error(std::string("network thread: ") + error.what());
        }
    }
    std::lock_guard lock(runningMutex_);
    --running_;
    runningChanged_.notify_all();
}

void Server::WaitForIoThreads() {
    std::unique_lock lock(runningMutex_);
    // Waits until the last network thread has counted itself out, or for ShutdownGrace at most.
    // After a timeout the contexts are stopped, which abandons their pending handlers so that the
    // joins in Run() can finish.
    if (runningChanged_.wait_for(lock, settings_.ShutdownGrace, [this] { return running_ == 0; })) {
        return;
    }
    log_.Info("cutting " + std::to_string(limiter_.Open()) +
              " connections that did not finish in time");
    for (auto& io : ios_) io->Context.stop();
}

void Server::Stop() {
    // Posted because the acceptor, the signal set and the season timer belong to the control
    // thread.
    asio::post(control_, [this] { BeginStop(); });
}

void Server::BeginStop() {
    // A signal and a Stop() may both arrive; the first one does the work.
    if (stopping_.exchange(true)) return;
    asio::error_code ignored;
    acceptor_.close(ignored);
    signals_.cancel(ignored);
    seasonTimer_.cancel();
    for (auto& io : ios_) {
        IoThread* raw = io.get();
        asio::post(raw->Context, [raw] {
            // Strong pointers are collected first: a connection that closes erases itself from
            // Connections, which would upset a loop still walking that set.
            std::vector<std::shared_ptr<Connection>> open;
            for (Connection* connection : raw->Connections) {
                if (auto alive = connection->weak_from_this().lock()) open.push_back(alive);
            }
            for (const auto& connection : open) connection->Shutdown();
        });
        // Released after the post above. The other way round, an idle context could run out of
        // work and end its thread before the shutdown handler was queued.
        raw->Work.reset();
    }
}

asio::awaitable<void> Server::AcceptLoop() {
    size_t next = 0;
    while (!stopping_) {
        IoThread& io = *ios_[next++ % ios_.size()];
        asio::error_code error;
        // The new socket is tied to io.Context, so its later I/O completes on that network thread
        // although the accept itself is awaited here.
        tcp::socket socket = co_await acceptor_.async_accept(
            io.Context, asio::redirect_error(asio::use_awaitable, error));
        if (stopping_ || error == asio::error::operation_aborted) break;
        if (error) {
            // Out of descriptors, most likely: wait a moment rather than spin.
            log_.Error("accept failed: " + error.message());
            asio::steady_timer pause(control_, std::chrono::milliseconds(100));
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
            continue;
        }
        std::string address = PeerAddress(socket);
        if (address.empty()) continue;
        // A successful acquire must be matched by one Release() of the same address: in
        // StartConnection() when the server is stopping, otherwise in the connection's closing
        // callback.
        if (!limiter_.TryAcquire(address)) {
            log_.Info("refused a connection from " + address + ": connection limit");
            continue;
        }
        asio::post(io.Context,
                   [this, &io, socket = std::move(socket), address = std::move(address)]() mutable {
                       StartConnection(io, std::move(socket), std::move(address));
                   });
    }
}

asio::awaitable<void> Server::SeasonWatch() {
    int32_t known = RequestHandler::kSeasonUnknown;
    while (!stopping_) {
        // Named first: GCC 12 mishandles temporaries with destructors inside a co_await.
        asio::awaitable<int32_t> check = CheckSeasonOnWorker(context_.Handler);
        const int32_t season =
            co_await asio::co_spawn(workers_, std::move(check), asio::use_awaitable);
        // Checked before the timer is armed: BeginStop() may have cancelled it during the check,
        // and a wait started now would hold up the stop for a whole interval.
        if (stopping_) break;
        if (season != RequestHandler::kSeasonUnknown) {
            if (known != RequestHandler::kSeasonUnknown && season != known) {
                log_.Info("season " + std::to_string(season) + " has begun");
                AnnounceSeason();
            }
            known = season;
        }
        seasonTimer_.expires_after(settings_.SeasonCheckInterval);
        asio::error_code cancelled;
        co_await seasonTimer_.async_wait(asio::redirect_error(asio::use_awaitable, cancelled));
    }
}

void Server::AnnounceSeason() {
    for (auto& io : ios_) {
        IoThread* raw = io.get();
        asio::post(raw->Context, [raw] {
            for (Connection* connection : raw->Connections) {
                // The set holds raw pointers, so a connection already being destroyed is skipped
                // when its lock() gives null.
                if (auto alive = connection->weak_from_this().lock()) alive->SeasonChanged();
            }
        });
    }
}

void Server::StartConnection(IoThread& io, tcp::socket socket, std::string address) {
    // The stop may have come while this handler was queued. stopping_ is set before the shutdown
    // handler is posted, so a connection that passes this test is in the set by the time that
    // handler runs.
    if (stopping_) {
        limiter_.Release(address);
        return;
    }
    auto connection = std::make_shared<Connection>(std::move(socket), address, context_,
                                                   [this, &io, address](Connection* gone) {
                                                       io.Connections.erase(gone);
                                                       limiter_.Release(address);
                                                   });
    // Inserted before Start(), so the closing callback finds the entry however early the
    // connection ends.
    io.Connections.insert(connection.get());
    connection->Start();
}

}  // namespace hexolo::server
