/*
 * Keeps one handler per message type in a hash map and rewinds each packet before its handler
 * reads it.
 */
#include "net/connection/PacketDispatcher.h"

namespace hexolo {

void PacketDispatcher::Register(int32_t id, Handler handler) {
    handlers_[id] = std::move(handler);
}

bool PacketDispatcher::Dispatch(CPacket& packet) const {
    const auto found = handlers_.find(packet.Id());
    if (found == handlers_.end()) return false;
    packet.SetPos(0);
    found->second(packet);
    return true;
}

}  // namespace hexolo
