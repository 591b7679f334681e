#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "net/protocol/CPacket.h"
#include "net/protocol/messages/Message.h"

namespace hexolo {

// Routes each received packet to the handler registered for its message type; types with no
// handler are consumed without effect. Runs on the frame loop.
class PacketDispatcher {
  public:
    using Handler = std::function<void(CPacket&)>;

    // The handler for message type id (replacing an earlier one). It gets the packet with its
    // read position at 0.
    void Register(int32_t id, Handler handler);

    // A handler of one decoded message. A packet whose fields would run past the payload
    // buffer is malformed and goes to onMalformed (when given) instead.
    template <class Message>
    void On(std::function<void(const Message&)> handler, Handler onMalformed = {}) {
        Register(Message::Id, [handler = std::move(handler),
                               onMalformed = std::move(onMalformed)](CPacket& packet) {
            if (std::optional<Message> message = ReadMessage<Message>(packet)) {
                handler(*message);
            } else if (onMalformed) {
                onMalformed(packet);
            }
        });
    }

    // False when no handler is registered for the packet's type.
    bool Dispatch(CPacket& packet) const;

  private:
    std::unordered_map<int32_t, Handler> handlers_;
};

}  // namespace hexolo
