/*
 * Collects stream bytes in one buffer and hands out whole packets from its front. Next only moves
 * start_ past a frame, and Feed later erases the bytes taken, so draining several frames shifts no
 * memory. Both check the length at the front, so a bad one is noticed as early as possible.
 */
#include "net/protocol/FrameCutter.h"

#include "net/protocol/ByteOrder.h"

namespace hexolo {
namespace {

// One read's worth of bytes on top of an incomplete frame; more means Next() is not drained.
constexpr size_t kMaxBuffered = 2 * static_cast<size_t>(CCommon::MAX_BUFFER_LENGTH);
constexpr size_t kIdleCapacity = 1024;

}  // namespace

bool FrameCutter::Feed(std::span<const uint8_t> bytes) {
    if (broken_) return false;
    if (start_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    if (buffer_.size() + bytes.size() > kMaxBuffered) {
        broken_ = true;
        return false;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    CheckFrontHeader();
    return !broken_;
}

void FrameCutter::CheckFrontHeader() {
    // The length alone fills the first 4 bytes, so a bad one breaks the stream before the id has
    // arrived.
    if (Buffered() < 4) return;
    const int32_t length = LoadLeInt32(buffer_.data() + start_);
    if (length < MIN_FRAME || length > MAX_FRAME) broken_ = true;
}

std::optional<CPacket> FrameCutter::Next() {
    if (broken_ || Buffered() < static_cast<size_t>(MIN_FRAME)) return std::nullopt;
    const uint8_t* front = buffer_.data() + start_;
    const int32_t length = LoadLeInt32(front);
    if (Buffered() < static_cast<size_t>(length)) return std::nullopt;

    CPacket packet;
    packet.Assign(LoadLeInt32(front + 4),
                  std::span(front + MIN_FRAME, static_cast<size_t>(length - MIN_FRAME)));
    start_ += static_cast<size_t>(length);
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
        // An idle connection keeps no large buffer.
        if (buffer_.capacity() > kIdleCapacity) buffer_.shrink_to_fit();
    }
    // Looks at the frame behind this one. If its length is bad, the current packet is still
    // returned, and the next call gives nothing.
    CheckFrontHeader();
    return packet;
}

void FrameCutter::Reset() {
    buffer_.clear();
    start_ = 0;
    broken_ = false;
}

}  // namespace hexolo
