#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/protocol/CPacket.h"

namespace hexolo {

// Cuts a received byte stream into frames. A frame's Length counts its 8-byte header, so it
// lies between 8 and MAX_BUFFER_LENGTH; a header with any other length cannot be framed and
// breaks the stream for good (the connection must be dropped).
//
// Feed the bytes of each read, then take frames with Next() until it gives none, before the
// next Feed: at most one frame's worth of bytes is kept between reads.
class FrameCutter {
  public:
    static constexpr int32_t MIN_FRAME = CCommon::HEADER_LENGTH;
    static constexpr int32_t MAX_FRAME = CCommon::MAX_BUFFER_LENGTH;

    // Appends received bytes; false when the stream is broken.
    bool Feed(std::span<const uint8_t> bytes);
    // The oldest complete frame not taken yet, or nothing.
    std::optional<CPacket> Next();

    bool Broken() const { return broken_; }
    // Bytes received and not yet cut into frames.
    size_t Buffered() const { return buffer_.size() - start_; }
    // Forgets everything, including a broken stream (a new connection).
    void Reset();

  private:
    // Checks the header at the front once its length is readable.
    void CheckFrontHeader();

    std::vector<uint8_t> buffer_;
    size_t start_ = 0;
    bool broken_ = false;
};

}  // namespace hexolo
