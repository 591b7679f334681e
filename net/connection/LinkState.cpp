/*
 * Guards the state that the I/O thread and the frame loop share. Replace raises the generation and
 * wipes the queue and events under the lock, and the Raise and Push methods compare generations
 * under that same lock. An update therefore lands wholly before a replacement, and is wiped, or
 * comes after it and is refused.
 */
#include "net/connection/LinkState.h"

namespace hexolo {

LinkState::LinkState(LoginFlags& account, size_t maxQueuedPackets)
    : account_(account), maxQueuedPackets_(maxQueuedPackets) {}

uint64_t LinkState::Replace(bool clearLogin) {
    std::lock_guard lock(mutex_);
    const uint64_t generation = ++generation_;
    packetList_.clear();
    isOnConnect_ = false;
    isConnectFail_ = false;
    isDisconnect_ = false;
    connected_ = false;
    if (clearLogin) account_.LoginFail();
    return generation;
}

std::optional<CPacket> LinkState::PopPacket() {
    std::lock_guard lock(mutex_);
    if (packetList_.empty()) return std::nullopt;
    CPacket packet = std::move(packetList_.front());
    packetList_.pop_front();
    return packet;
}

size_t LinkState::QueuedPackets() const {
    std::lock_guard lock(mutex_);
    return packetList_.size();
}

bool LinkState::RaiseOnConnect(uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (generation_ != generation) return false;
    connected_ = true;
    isOnConnect_ = true;
    return true;
}

bool LinkState::RaiseConnectFail(uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (generation_ != generation) return false;
    connected_ = false;
    isConnectFail_ = true;
    return true;
}

bool LinkState::RaiseDisconnect(uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (generation_ != generation) return false;
    connected_ = false;
    isDisconnect_ = true;
    // Cleared while the lock is held; otherwise a Replace could slip in after the check and this
    // old loss would log out the new connection.
    account_.LoginFail();
    return true;
}

LinkState::Queued LinkState::PushPackets(uint64_t generation, std::vector<CPacket>& packets) {
    std::lock_guard lock(mutex_);
    if (generation_ != generation) return Queued::Stale;
    // The batch goes in whole or not at all: with a bound of 256 and 250 waiting, 6 packets fit
    // and 7 give Full.
    if (packetList_.size() + packets.size() > maxQueuedPackets_) return Queued::Full;
    for (CPacket& packet : packets) packetList_.push_back(std::move(packet));
    return Queued::Ok;
}

}  // namespace hexolo
