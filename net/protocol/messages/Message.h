#pragma once

#include <optional>

#include "net/protocol/CPacket.h"

namespace hexolo {

// Every message is a struct with its type (Id), its fields, Write (the one place that writes
// its payload) and static Read (the one place that reads it, from position 0).

template <class Message>
CPacket BuildPacket(const Message& message) {
    CPacket packet;
    packet.Create(Message::Id);
    message.Write(packet);
    return packet;
}

// The message read from a received packet, or nothing when its fields would run past the
// payload buffer (a malformed message). Fields missing from a short payload read 0 and empty.
template <class Message>
std::optional<Message> ReadMessage(CPacket& packet) {
    packet.SetPos(0);
    Message message = Message::Read(packet);
    if (packet.Overrun()) return std::nullopt;
    return message;
}

// The heartbeat, both directions: no payload.
struct HeartBeat {
    static constexpr int32_t Id = CCommon::MT_HEART_BEAT;
    void Write(CPacket&) const {}
    static HeartBeat Read(CPacket&) { return {}; }
};

}  // namespace hexolo
