/*
 * Plain blocking TCP sockets on the loopback address, for driving either end of a connection by
 * hand. Bytes go out as given through SendBytes, while ReadSome feeds what arrives to cutter_,
 * from which ReadPacket takes whole packets. Each RawSocket owns its descriptor, with -1 meaning
 * none. The waiting loops fix a deadline at the start and pass on only the time left, so traffic
 * in between cannot stretch a timeout.
 */
#include "tests/support/net/RawSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include "net/protocol/ByteOrder.h"

namespace hexolo::testing {
namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Also true when the peer has hung up or the socket failed; the recv that follows tells these from
// data. A timeout and a failed poll both give false.
bool Readable(int fd, std::chrono::milliseconds timeout) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

}  // namespace

RawSocket RawSocket::Connect(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        // A refused connection gives a socket without a descriptor, on which ReadSome returns -1.
        return RawSocket(-1);
    }
    // Turns off Nagle's algorithm, so small writes are not held back to be joined with later ones.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return RawSocket(fd);
}

RawSocket::RawSocket(RawSocket&& other) noexcept : fd_(other.fd_), cutter_(other.cutter_) {
    // The source gives up the descriptor, or its destructor would close the one now owned here.
    // The cutter goes along so that bytes already read but not yet taken as packets are kept.
    other.fd_ = -1;
}

RawSocket& RawSocket::operator=(RawSocket&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first; overwriting it would leak it.
        Close();
        fd_ = other.fd_;
        cutter_ = other.cutter_;
        other.fd_ = -1;
    }
    return *this;
}

RawSocket::~RawSocket() {
    Close();
}

void RawSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RawSocket::SendBytes(std::span<const uint8_t> bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Returns the number of bytes read, 0 when nothing came in time, or -1 when the connection is
// closed or failed.
int RawSocket::ReadSome(std::chrono::milliseconds timeout) {
    if (fd_ < 0) return -1;
    if (!Readable(fd_, timeout)) return 0;
    std::array<uint8_t, 8192> buffer{};
    const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
    if (n <= 0) return -1;
    cutter_.Feed(std::span(buffer.data(), static_cast<size_t>(n)));
    return static_cast<int>(n);
}

std::optional<CPacket> RawSocket::ReadPacket(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered packets come first: one read may bring several, and one packet may need several
        // reads.
        if (std::optional<CPacket> packet = cutter_.Next()) return packet;
        if (cutter_.Broken()) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is cut to whole milliseconds, so a remainder under 1 ms already counts as
        // expired.
        if (left.count() <= 0 || ReadSome(left) <= 0) return std::nullopt;
    }
}

std::optional<CPacket> RawSocket::ReadPacketOfType(int32_t id, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        std::optional<CPacket> packet = ReadPacket(left);
        // Packets with another id are dropped for good, so a test that needs them must read in
        // order. With a 1000 ms timeout, one arriving after 300 ms leaves 700 ms for the rest.
        if (!packet || packet->Id() == id) return packet;
    }
}

bool RawSocket::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (!Readable(fd_, left)) return false;
        std::array<uint8_t, 8192> buffer{};
        // Pending data is read and thrown away until the end of the stream shows; a reset counts
        // as closed too.
        if (::recv(fd_, buffer.data(), buffer.size(), 0) <= 0) return true;
    }
}

LoopbackListener::LoopbackListener(int backlog) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Binding to port 0 makes the system choose a free port, which getsockname below reads back
    // for port_.
    sockaddr_in address = Loopback(0);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, backlog) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    Close();
}

void LoopbackListener::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::optional<RawSocket> LoopbackListener::Accept(std::chrono::milliseconds timeout) {
    // Waiting in poll first keeps accept from blocking past the timeout when no client comes.
    if (fd_ < 0 || !Readable(fd_, timeout)) return std::nullopt;
    const int fd = ::accept(fd_, nullptr, nullptr);
    if (fd < 0) return std::nullopt;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return RawSocket(fd);
}

// Builds just the 8 bytes ahead of a body: length in bytes 0 to 3, id in 4 to 7. The length is not
// checked against anything, so a test can announce a size that does not match what it sends.
std::vector<uint8_t> FrameHeader(int32_t length, int32_t id) {
    std::vector<uint8_t> header(8);
    StoreLeInt32(header.data(), length);
    StoreLeInt32(header.data() + 4, id);
    return header;
}

}  // namespace hexolo::testing
