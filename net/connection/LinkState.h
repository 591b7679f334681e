#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "net/connection/LoginFlags.h"
#include "net/protocol/CPacket.h"

namespace hexolo {

// What the connection's I/O thread and the frame loop share, behind one lock: the generation
// of the current connection, its received-packet queue and its event flags.
//
// Each connection attempt gets a new generation. Every change from the I/O side names the
// generation it belongs to and is dropped once that connection has been replaced or closed,
// so a late completion of an old connection changes nothing, the login flags included.
class LinkState {
  public:
    LinkState(LoginFlags& account, size_t maxQueuedPackets);

    // Frame loop. Starts a new generation (a new connection or none): the queue, the events
    // and the connected state are cleared. With clearLogin the account's login flags are
    // cleared too, under the same lock, so no stale completion can come between.
    uint64_t Replace(bool clearLogin);
    bool TakeOnConnect() { return isOnConnect_.exchange(false); }
    bool TakeConnectFail() { return isConnectFail_.exchange(false); }
    bool TakeDisconnect() { return isDisconnect_.exchange(false); }
    // The oldest received packet, taken out of the queue.
    std::optional<CPacket> PopPacket();
    size_t QueuedPackets() const;
    bool Connected() const { return connected_; }
    uint64_t Generation() const { return generation_; }
    bool IsCurrent(uint64_t generation) const { return generation_ == generation; }

    // I/O side. Each is false, and changes nothing, when the generation is no longer current.
    bool RaiseOnConnect(uint64_t generation);
    bool RaiseConnectFail(uint64_t generation);
    // A lost connection: not connected, IsDisconnect raised, login flags cleared.
    bool RaiseDisconnect(uint64_t generation);
    enum class Queued { Ok, Stale, Full };
    // Appends the packets in order; Full (nothing appended) when the queue would exceed its
    // bound, which the caller treats as a lost connection.
    Queued PushPackets(uint64_t generation, std::vector<CPacket>& packets);

  private:
    LoginFlags& account_;
    const size_t maxQueuedPackets_;
    mutable std::mutex mutex_;
    std::atomic<uint64_t> generation_{0};
    std::deque<CPacket> packetList_;
    std::atomic<bool> isOnConnect_{false};
    std::atomic<bool> isConnectFail_{false};
    std::atomic<bool> isDisconnect_{false};
    std::atomic<bool> connected_{false};
};

}  // namespace hexolo
