/*
 * Does the connection's network work on one asio thread, to which Connect, Send and DropReplaced
 * post their calls. A Link is resolved and connected under one deadline; after that each read is
 * cut into frames for LinkState, while sends go out one frame at a time. A failure ends in Fail
 * before the connection stands and in OnDisconnect after it, and both report to LinkState and
 * close the Link. Completions share ownership of their Link, so it outlives its closing until they
 * have run.
 */
#include "net/connection/SocketIo.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <exception>
#include <span>
#include <string>
#include <thread>

#include "net/protocol/FrameCutter.h"

namespace hexolo {
namespace {

using asio::ip::tcp;

// One connection attempt and, once connected, the connection. A new one for every connect, so
// that nothing of an earlier connection (buffered bytes, queued frames) carries over.
struct Link {
    Link(asio::io_context& io, uint64_t generation)
        : Resolver(io), Socket(io), ConnectTimer(io), Generation(generation) {}

    tcp::resolver Resolver;
    tcp::socket Socket;
    asio::steady_timer ConnectTimer;
    const uint64_t Generation;
    FrameCutter Cutter;
    std::array<uint8_t, CCommon::MAX_BUFFER_LENGTH> ReadBuffer{};
    std::deque<std::vector<uint8_t>> Outgoing;
    size_t OutgoingBytes = 0;
    bool Connected = false;
    bool TimedOut = false;
    bool Closed = false;
};

using LinkPtr = std::shared_ptr<Link>;

}  // namespace

// Apart from construction, destruction and Post, its methods run on thread_ alone, so link_ and
// the Link's fields need no lock.
class SocketIo::Thread {
  public:
    Thread(const CSocketSettings& settings, NetLog& log, LinkState& state)
        : settings_(settings),
          log_(log),
          state_(state),
          work_(asio::make_work_guard(io_)),
          thread_([this] { Run(); }) {}

    ~Thread() {
        // Handlers still waiting are not run any more; the join waits for the one in progress,
        // which may be using state_ or log_.
        io_.stop();
        thread_.join();
    }

    void Post(std::function<void()> work) { asio::post(io_, std::move(work)); }

    void Connect(uint64_t generation);
    void DoSend(uint64_t generation, std::vector<uint8_t> frame);
    void DoDropReplaced();

  private:
    void Run();
    void OnResolved(const LinkPtr& link, const asio::error_code& error,
                    const tcp::resolver::results_type& results);
    void OnConnect2(const LinkPtr& link, asio::error_code error);
    void StartRead(const LinkPtr& link);
    void OnReceive(const LinkPtr& link, const asio::error_code& error, size_t count);
    void WriteNext(const LinkPtr& link);
    void LogAddresses(const tcp::resolver::results_type& results);
    // The attempt failed before connecting.
    void Fail(const LinkPtr& link);
    // The connection was lost: IsDisconnect, login flags cleared.
    void OnDisconnect(const LinkPtr& link);
    static void CloseSocket(Link& link);
    // Closed covers a link shut on this thread; the generation covers one the frame loop has
    // replaced but whose closing is still waiting in the posted work.
    bool IsLive(const Link& link) const {
        return !link.Closed && state_.IsCurrent(link.Generation);
    }

    const CSocketSettings settings_;
    NetLog& log_;
    LinkState& state_;
    asio::io_context io_;
    // Keeps io_.run() from returning while no connection has work pending.
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    LinkPtr link_;
    // Last, because the thread starts in the constructor and uses the members above.
    std::thread thread_;
};

void SocketIo::Thread::Run() {
    for (;;) {
        try {
            // An exception thrown by a handler comes out of run(). Calling run() again keeps the
            // thread serving; it returns normally once the destructor stops io_.
            io_.run();
            return;
        } catch (const std::exception& error) {
            log_.Error(std::string("connection thread: ") + error.what());
        }
    }
}

void SocketIo::Thread::CloseSocket(Link& link) {
    // The cancelled operations complete later, with an error, and recognise the closed link by
    // this flag.
    link.Closed = true;
    link.Connected = false;
    link.Outgoing.clear();
    link.OutgoingBytes = 0;
    link.ConnectTimer.cancel();
    link.Resolver.cancel();
    asio::error_code ignored;
    link.Socket.close(ignored);
}

void SocketIo::Thread::Connect(uint64_t generation) {
    // After two quick StartSocket calls the first attempt may already be outdated here, and is
    // then skipped.
    if (!state_.IsCurrent(generation)) return;
    if (link_) CloseSocket(*link_);
    link_ = std::make_shared<Link>(io_, generation);
    const LinkPtr link = link_;

    link->ConnectTimer.expires_after(settings_.ConnectTimeout);
    link->ConnectTimer.async_wait([link](const asio::error_code& error) {
        // A cancelled wait arrives with an error. Connected catches the timer that had already
        // expired when the connect completion cancelled it.
        if (error || link->Connected || link->Closed) return;
        // The timer does not report the failure itself: cancelling and closing make the pending
        // resolve or connect complete, and that handler sees TimedOut and calls Fail once.
        link->TimedOut = true;
        link->Resolver.cancel();
        asio::error_code ignored;
        link->Socket.close(ignored);
    });
    link->Resolver.async_resolve(
        settings_.Host, std::to_string(settings_.Port),
        [this, link](const asio::error_code& error, const tcp::resolver::results_type& results) {
            OnResolved(link, error, results);
        });
}

void SocketIo::Thread::OnResolved(const LinkPtr& link, const asio::error_code& error,
                                  const tcp::resolver::results_type& results) {
    if (!IsLive(*link)) return;
    if (error || link->TimedOut) {
        log_.Error(link->TimedOut ? "timed out" : error.message());
        Fail(link);
        return;
    }
    LogAddresses(results);
    asio::async_connect(link->Socket, results,
                        [this, link](const asio::error_code& connectError, const tcp::endpoint&) {
                            OnConnect2(link, connectError);
                        });
}

void SocketIo::Thread::LogAddresses(const tcp::resolver::results_type& results) {
    std::string v4;
    std::string v6;
    for (const auto& entry : results) {
        const asio::ip::address address = entry.endpoint().address();
        (address.is_v4() ? v4 : v6) = address.to_string();
    }
    log_.Info("Public IPv4: " + v4);
    log_.Info("Public IPv6: " + v6);
    log_.Info("IpAddress = " + settings_.Host);
}

void SocketIo::Thread::OnConnect2(const LinkPtr& link, asio::error_code error) {
    if (!IsLive(*link)) return;
    log_.Info("connect completed");
    link->ConnectTimer.cancel();
    // TimedOut counts even without an error: the timer may have closed the socket after the
    // connect succeeded but before this handler ran.
    if (error || link->TimedOut) {
        log_.Error("client closed before connected: " +
                   (link->TimedOut ? std::string("timed out") : error.message()));
        Fail(link);
        return;
    }
    log_.Info("client connected");
    asio::error_code ignored;
    link->Socket.set_option(asio::socket_base::receive_buffer_size(CCommon::MAX_BUFFER_LENGTH),
                            ignored);
    link->Connected = true;
    // The read's completion cannot run before this handler returns, so no packet is queued ahead
    // of the connect event raised below.
    StartRead(link);
    log_.Info("OnConnect");
    state_.RaiseOnConnect(link->Generation);
}

void SocketIo::Thread::StartRead(const LinkPtr& link) {
    link->Socket.async_read_some(asio::buffer(link->ReadBuffer),
                                 [this, link](const asio::error_code& error, size_t count) {
                                     OnReceive(link, error, count);
                                 });
}

void SocketIo::Thread::OnReceive(const LinkPtr& link, const asio::error_code& error, size_t count) {
    if (!IsLive(*link)) return;
    if (error || count == 0) {
        if (error == asio::error::eof || count == 0) {
            log_.Info("connection closed by the server");
        } else {
            log_.Error("receive failed: " + error.message());
        }
        OnDisconnect(link);
        return;
    }
    link->Cutter.Feed(std::span(link->ReadBuffer.data(), count));
    std::vector<CPacket> frames;
    while (std::optional<CPacket> packet = link->Cutter.Next())
        frames.push_back(std::move(*packet));
    // Queued before the Broken check, so whole frames that came ahead of a bad length still reach
    // the frame loop.
    switch (state_.PushPackets(link->Generation, frames)) {
        case LinkState::Queued::Stale:
            return;
        case LinkState::Queued::Full:
            log_.Error("receive queue full");
            OnDisconnect(link);
            return;
        case LinkState::Queued::Ok:
            break;
    }
    if (link->Cutter.Broken()) {
        log_.Error("bad frame length from the server");
        OnDisconnect(link);
        return;
    }
    // The next read starts only when this one is dealt with, so ReadBuffer never serves two at
    // once.
    StartRead(link);
}

void SocketIo::Thread::DoSend(uint64_t generation, std::vector<uint8_t> frame) {
    const LinkPtr link = link_;
    if (!link || link->Generation != generation || !link->Connected || !IsLive(*link)) return;
    // The bytes of the frame being written count too. With the default bound of 65536, 65000
    // waiting and a frame of 600 make 65600, and the connection is dropped.
    if (link->OutgoingBytes + frame.size() > settings_.MaxQueuedSendBytes) {
        log_.Error("send queue full");
        OnDisconnect(link);
        return;
    }
    link->OutgoingBytes += frame.size();
    link->Outgoing.push_back(std::move(frame));
    // A size of 1 means no write was running. Otherwise the running write's completion takes the
    // next frame, since overlapping writes could mix their bytes on the stream.
    if (link->Outgoing.size() == 1) WriteNext(link);
}

void SocketIo::Thread::WriteNext(const LinkPtr& link) {
    // The buffer only refers to the frame, so it stays at the front until written; appending to a
    // deque does not move it.
    asio::async_write(link->Socket, asio::buffer(link->Outgoing.front()),
                      [this, link](const asio::error_code& error, size_t) {
                          // Closing has emptied Outgoing, so the front() below would have no
                          // element.
                          if (link->Closed) return;
                          if (error) {
                              log_.Error("send failed: " + error.message());
                              OnDisconnect(link);
                              return;
                          }
                          link->OutgoingBytes -= link->Outgoing.front().size();
                          link->Outgoing.pop_front();
                          if (!link->Outgoing.empty()) WriteNext(link);
                      });
}

void SocketIo::Thread::DoDropReplaced() {
    // The check spares a link that a newer Connect has already put in place.
    if (link_ && !state_.IsCurrent(link_->Generation)) {
        CloseSocket(*link_);
        link_.reset();
    }
}

void SocketIo::Thread::Fail(const LinkPtr& link) {
    state_.RaiseConnectFail(link->Generation);
    CloseSocket(*link);
}

void SocketIo::Thread::OnDisconnect(const LinkPtr& link) {
    // Does nothing for an outdated generation, while the socket below is closed either way.
    state_.RaiseDisconnect(link->Generation);
    CloseSocket(*link);
}

SocketIo::SocketIo(const CSocketSettings& settings, NetLog& log, LinkState& state)
    : thread_(std::make_unique<Thread>(settings, log, state)) {}

SocketIo::~SocketIo() = default;

void SocketIo::Connect(uint64_t generation) {
    // The plain pointer holds because the posted work belongs to the Thread's own io_ and cannot
    // run after it. One thread runs the work in posting order, so a Connect comes before the Sends
    // that follow it.
    thread_->Post([thread = thread_.get(), generation] { thread->Connect(generation); });
}

void SocketIo::Send(uint64_t generation, std::vector<uint8_t> frame) {
    thread_->Post([thread = thread_.get(), generation, frame = std::move(frame)]() mutable {
        thread->DoSend(generation, std::move(frame));
    });
}

void SocketIo::DropReplaced() {
    thread_->Post([thread = thread_.get()] { thread->DoDropReplaced(); });
}

}  // namespace hexolo
