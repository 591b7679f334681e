#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/CCommon.h"

namespace hexolo {

// One message of the ranking protocol: an 8-byte header (Length, Id; signed 32-bit,
// little-endian) and a payload of fixed-width fields written and read in sequence.
//
// The payload behaves as a zero-filled buffer of MAX_BUFFER_LENGTH bytes: reading past the
// bytes written or received gives zeros (a short reply reads 0 and empty text), and latches
// Short(). A read that would leave the buffer gives 0 or empty and latches Overrun(); a write
// that would not fit writes nothing and latches Overflow(). Nothing ever runs past memory.
class CPacket {
  public:
    CPacket() = default;

    // A fresh message of type id with an empty payload.
    void Create(int32_t id);
    // Id -1, empty payload, read position 0, errors cleared.
    void Clear();

    int32_t Id() const { return id_; }
    // Length of the whole frame including its header: 8 for an empty payload.
    int32_t Length() const { return HEADER + BufferLength(); }
    int32_t BufferLength() const { return static_cast<int32_t>(buffer_.size()); }
    std::span<const uint8_t> PacketBuffer() const { return buffer_; }

    void WriteInt(int32_t value);
    void WriteDouble(double value);
    // Fixed-width text of maxLength bytes, zero-padded, cut when longer. WriteString stores
    // ASCII (other characters become '?'); WriteStringUTF stores UTF-8, cut at a character
    // boundary so that a field never ends in half a character.
    void WriteString(std::string_view value, int32_t maxLength);
    void WriteStringUTF(std::string_view value, int32_t maxLength);

    int32_t Pos() const { return pos_; }
    void SetPos(int32_t pos) { pos_ = pos; }
    int32_t ReadInt();
    double ReadDouble();
    // One byte as 0-255.
    int32_t ReadByte();
    // All maxLength bytes, decoded as UTF-8 (invalid bytes become U+FFFD), ending before the
    // first zero. The position always advances by maxLength.
    std::string ReadString(int32_t maxLength);
    // The field's bytes up to the first zero, undecoded (for validating what a peer sent).
    std::string ReadRawString(int32_t maxLength);
    int32_t ReadIntAt(int32_t pos);
    double ReadDoubleAt(int32_t pos);
    std::string ReadStringAt(int32_t pos, int32_t maxLength);

    // A read went past the payload that was written or received (zeros were read).
    bool Short() const { return short_; }
    // A read would have left the payload buffer; the message is malformed.
    bool Overrun() const { return overrun_; }
    // A write did not fit into the payload buffer and was dropped.
    bool Overflow() const { return overflow_; }

    // The frame as it goes on the wire.
    std::vector<uint8_t> ToFrame() const;
    // A received message; false (and an empty packet) when the payload is too long.
    bool Assign(int32_t id, std::span<const uint8_t> payload);

  private:
    static constexpr int32_t HEADER = CCommon::HEADER_LENGTH;
    static constexpr int32_t CAPACITY = CCommon::MAX_BUFFER_LENGTH;

    // Room for width more bytes, or nullptr (and Overflow) when they do not fit.
    uint8_t* Extend(int32_t width);
    // Start of width readable bytes at the read position, advancing it; nullptr on overrun.
    // Bytes past the payload are served from a zero block.
    const uint8_t* Take(int32_t width);
    void WriteText(std::string_view encoded, int32_t maxLength);

    int32_t id_ = -1;
    int32_t pos_ = 0;
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> scratch_;
    bool short_ = false;
    bool overrun_ = false;
    bool overflow_ = false;
};

}  // namespace hexolo
