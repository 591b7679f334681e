/*
 * Gives blocking calls on top of asio coroutines. The constructor and Exchange each wrap their
 * work in a coroutine and hand it to RunWithin, which drives io_ on the calling thread until the
 * work ends or the time runs out, and turns network errors into DemoError. Received bytes collect
 * in cutter_, which lives as long as the connection.
 */
#include "app/hexolo-demo-players/DemoConnection.h"

#include <array>
#include <cstdio>
#include <exception>
#include <optional>

namespace hexolo::demo {

using asio::ip::tcp;

DemoConnection::DemoConnection(const std::string& host, uint16_t port,
                               std::chrono::milliseconds timeout)
    : timeout_(timeout), where_(host + ":" + std::to_string(port)) {
    // The coroutine uses the captures stored in this lambda object, so the lambda must have a name
    // and outlive RunWithin; a temporary would leave them dangling.
    auto connect = [this, host, port]() -> asio::awaitable<void> {
        tcp::resolver resolver(io_);
        const std::string service = std::to_string(port);
        const auto endpoints = co_await resolver.async_resolve(host, service, asio::use_awaitable);
        co_await asio::async_connect(socket_, endpoints, asio::use_awaitable);
        // Sends small requests at once instead of holding them back to be merged.
        socket_.set_option(tcp::no_delay(true));
    };
    RunWithin(connect(), "reach the server at " + where_);
}

CPacket DemoConnection::Exchange(const CPacket& request, int32_t replyId) {
    CPacket reply;
    auto exchange = [this, &request, replyId, &reply]() -> asio::awaitable<void> {
        // Kept in the coroutine's own frame, so the bytes stay alive until the write is complete.
        const std::vector<uint8_t> frame = request.ToFrame();
        co_await asio::async_write(socket_, asio::buffer(frame), asio::use_awaitable);
        co_await ReadUntil(replyId, reply);
    };
    RunWithin(exchange(), "get an answer from the server at " + where_);
    return reply;
}

asio::awaitable<void> DemoConnection::ReadUntil(int32_t id, CPacket& out) {
    std::array<uint8_t, 4096> buffer;
    for (;;) {
        // Packets already buffered come before any new read: one read can bring several, and
        // waiting for more bytes with the reply in hand could run into the time-out.
        while (std::optional<CPacket> packet = cutter_.Next()) {
            if (packet->Id() == id) {
                out = std::move(*packet);
                co_return;
            }
        }
        if (cutter_.Broken()) throw DemoError("the server at " + where_ + " sent a bad frame");
        const size_t count =
            co_await socket_.async_read_some(asio::buffer(buffer), asio::use_awaitable);
        cutter_.Feed(std::span(buffer.data(), count));
    }
}

void DemoConnection::RunWithin(asio::awaitable<void> work, const std::string& what) {
    bool done = false;
    std::exception_ptr failure;
    asio::co_spawn(io_, std::move(work), [&](std::exception_ptr error) {
        done = true;
        failure = error;
    });
    // A context that ran out of work stays stopped, and without this the next run would return at
    // once.
    io_.restart();
    io_.run_for(timeout_);
    if (!done) {
        asio::error_code ignored;
        // Closing makes the pending socket operations fail. The second run then lets the coroutine
        // finish while done, failure and the caller's variables, which it holds by reference,
        // still exist.
        socket_.close(ignored);
        io_.restart();
        io_.run();
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f",
                      static_cast<double>(timeout_.count()) / 1000);
        throw DemoError("cannot " + what + ": no answer within " + seconds + " s");
    }
    if (!failure) return;
    try {
        // Only asio's errors are reworded here; a DemoError from ReadUntil passes through as it
        // is.
        std::rethrow_exception(failure);
    } catch (const asio::system_error& error) {
        const std::string reason = error.code() == asio::error::eof
                                       ? "the server closed the connection"
                                       : error.code().message();
        throw DemoError("cannot " + what + ": " + reason);
    }
}

}  // namespace hexolo::demo
