#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "net/protocol/FrameCutter.h"
#include "net/protocol/messages/Message.h"

namespace hexolo::demo {

// A failure to tell the user: the server cannot be reached, does not answer, or refuses.
struct DemoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One client connection to hexolo-server, asking one thing at a time and waiting for the
// answer, each step within the time-out.
class DemoConnection {
  public:
    DemoConnection(const std::string& host, uint16_t port, std::chrono::milliseconds timeout);

    // Sends the request and reads up to the reply of type Reply (the server's other messages
    // on the way are skipped).
    template <class Reply, class Request>
    Reply Ask(const Request& request) {
        CPacket answer = Exchange(BuildPacket(request), Reply::Id);
        std::optional<Reply> reply = ReadMessage<Reply>(answer);
        if (!reply) throw DemoError("the server sent a malformed reply");
        return *reply;
    }

  private:
    CPacket Exchange(const CPacket& request, int32_t replyId);
    // Runs the coroutine to its end, or closes the connection when the time-out comes first.
    void RunWithin(asio::awaitable<void> work, const std::string& what);
    asio::awaitable<void> ReadUntil(int32_t id, CPacket& out);

    asio::io_context io_;
    asio::ip::tcp::socket socket_{io_};
    FrameCutter cutter_;
    std::chrono::milliseconds timeout_;
    std::string where_;
};

}  // namespace hexolo::demo
