/*
 * Keeps a message's payload in a growing vector that reads and writes share. Writes append through
 * Extend and ignore the read position; reads go through Take, which does the bounds checks and
 * advances the position. The typed methods only convert the bytes those two hand out, so the
 * limits and error flags are kept in one place.
 */
#include "net/protocol/CPacket.h"

#include <algorithm>

#include "net/protocol/ByteOrder.h"
#include "net/protocol/Utf8.h"

namespace hexolo {

void CPacket::Create(int32_t id) {
    Clear();
    id_ = id;
}

void CPacket::Clear() {
    id_ = -1;
    pos_ = 0;
    buffer_.clear();
    short_ = overrun_ = overflow_ = false;
}

uint8_t* CPacket::Extend(int32_t width) {
    // The sum is taken in 64 bits so that a huge width cannot wrap. With 8190 bytes present, a
    // 4-byte field would end at 8194 and is refused.
    if (width < 0 || BufferLength() + static_cast<int64_t>(width) > CAPACITY) {
        overflow_ = true;
        return nullptr;
    }
    const size_t at = buffer_.size();
    // The new bytes are zeros, which gives text its padding. Resizing may move the buffer, so the
    // returned pointer holds only until the next Extend.
    buffer_.resize(at + static_cast<size_t>(width), 0);
    return buffer_.data() + at;
}

void CPacket::WriteInt(int32_t value) {
    if (uint8_t* out = Extend(4)) StoreLeInt32(out, value);
}

void CPacket::WriteDouble(double value) {
    if (uint8_t* out = Extend(8)) StoreLeDouble(out, value);
}

void CPacket::WriteText(std::string_view encoded, int32_t maxLength) {
    uint8_t* out = Extend(maxLength);
    if (out == nullptr) return;
    // Text that fills the field exactly has no terminating zero.
    const size_t count = std::min(encoded.size(), static_cast<size_t>(maxLength));
    std::copy_n(encoded.begin(), count, out);
}

void CPacket::WriteString(std::string_view value, int32_t maxLength) {
    WriteText(ToAscii(value), maxLength);
}

void CPacket::WriteStringUTF(std::string_view value, int32_t maxLength) {
    const std::string valid = SanitizeUtf8(value);
    // A negative length would become enormous as size_t, so it is cut to 0 here; Extend then
    // refuses it and latches the overflow.
    WriteText(CutUtf8(valid, maxLength < 0 ? 0 : static_cast<size_t>(maxLength)), maxLength);
}

const uint8_t* CPacket::Take(int32_t width) {
    const int64_t start = pos_;
    const int64_t end = start + width;
    if (width < 0 || start < 0 || end > CAPACITY) {
        overrun_ = true;
        // Parking the position at the end makes later sequential reads of one byte or more fail
        // too, instead of decoding misaligned fields.
        pos_ = CAPACITY;
        return nullptr;
    }
    pos_ = static_cast<int32_t>(end);
    if (end <= BufferLength()) return buffer_.data() + start;
    // Past the received bytes the buffer reads as zeros.
    short_ = true;
    // With 6 bytes received, ReadInt at position 4 gets bytes 4 and 5 followed by two zeros. The
    // block is reused, so callers must decode it before the next Take.
    scratch_.assign(static_cast<size_t>(width), 0);
    if (start < BufferLength()) {
        std::copy(buffer_.begin() + start, buffer_.end(), scratch_.begin());
    }
    return scratch_.data();
}

int32_t CPacket::ReadInt() {
    const uint8_t* in = Take(4);
    return in == nullptr ? 0 : LoadLeInt32(in);
}

double CPacket::ReadDouble() {
    const uint8_t* in = Take(8);
    return in == nullptr ? 0.0 : LoadLeDouble(in);
}

int32_t CPacket::ReadByte() {
    const uint8_t* in = Take(1);
    return in == nullptr ? 0 : in[0];
}

std::string CPacket::ReadRawString(int32_t maxLength) {
    const uint8_t* in = Take(maxLength);
    if (in == nullptr) return {};
    // The search stops at the field's width, so a field without a zero yields all its bytes.
    const uint8_t* end = std::find(in, in + maxLength, uint8_t{0});
    return std::string(in, end);
}

std::string CPacket::ReadString(int32_t maxLength) {
    return SanitizeUtf8(ReadRawString(maxLength));
}

int32_t CPacket::ReadIntAt(int32_t pos) {
    pos_ = pos;
    return ReadInt();
}

double CPacket::ReadDoubleAt(int32_t pos) {
    pos_ = pos;
    return ReadDouble();
}

std::string CPacket::ReadStringAt(int32_t pos, int32_t maxLength) {
    pos_ = pos;
    return ReadString(maxLength);
}

std::vector<uint8_t> CPacket::ToFrame() const {
    // Length() counts the header: two ints make a frame of 16 bytes.
    std::vector<uint8_t> frame(static_cast<size_t>(Length()));
    StoreLeInt32(frame.data(), Length());
    StoreLeInt32(frame.data() + 4, id_);
    std::copy(buffer_.begin(), buffer_.end(), frame.begin() + HEADER);
    return frame;
}

bool CPacket::Assign(int32_t id, std::span<const uint8_t> payload) {
    // Cleared before the size check, so a refused payload leaves id -1 and nothing of the earlier
    // message.
    Clear();
    if (payload.size() > static_cast<size_t>(CAPACITY)) return false;
    id_ = id;
    buffer_.assign(payload.begin(), payload.end());
    return true;
}

}  // namespace hexolo
