/*
 * Converts integers and doubles to and from the byte layout that packet fields and frame headers
 * use; the wider and signed forms all build on the unsigned 32-bit pair.
 */
#pragma once

#include <bit>
#include <cstdint>

namespace hexolo {

// Little-endian integers and doubles, byte by byte, whatever the host's order.
inline void StoreLe32(uint8_t* out, uint32_t value) {
    // The lowest byte goes first: 0x12345678 is stored as 78 56 34 12.
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}

inline uint32_t LoadLe32(const uint8_t* in) {
    // Each byte is widened before its shift; left as a promoted int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
           static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

inline void StoreLe64(uint8_t* out, uint64_t value) {
    StoreLe32(out, static_cast<uint32_t>(value));
    StoreLe32(out + 4, static_cast<uint32_t>(value >> 32));
}

inline uint64_t LoadLe64(const uint8_t* in) {
    return static_cast<uint64_t>(LoadLe32(in)) | static_cast<uint64_t>(LoadLe32(in + 4)) << 32;
}

inline void StoreLeInt32(uint8_t* out, int32_t value) {
    StoreLe32(out, static_cast<uint32_t>(value));
}

inline int32_t LoadLeInt32(const uint8_t* in) {
    return static_cast<int32_t>(LoadLe32(in));
}

inline void StoreLeDouble(uint8_t* out, double value) {
    // The bit pattern is carried over unchanged, so NaN payloads and negative zero keep their
    // bits.
    StoreLe64(out, std::bit_cast<uint64_t>(value));
}

inline double LoadLeDouble(const uint8_t* in) {
    return std::bit_cast<double>(LoadLe64(in));
}

}  // namespace hexolo
