/*
 * Reads the whole log into memory and checks it the way SQLite would replay it. The header's
 * checksum seeds a chain that runs through the frames; the first frame with foreign salts or a
 * wrong sum ends the valid part. Frames from there on are searched for commits carrying the
 * header's salts. A log that cannot be opened or is shorter than a header yields the default,
 * undamaged result.
 */
#include "engine/store/WalCheck.h"

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

namespace hexolo {

namespace {

constexpr uint32_t kMagicLittle = 0x377f0682;  // checksums over little-endian words
constexpr uint32_t kMagicBig = 0x377f0683;     // ... over big-endian words
constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;

uint32_t BigEndian(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint32_t LittleEndian(const unsigned char* p) {
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[1]) << 8 | p[0];
}

// SQLite's log checksum: a running pair of sums over 32-bit words taken two at a time.
struct Checksum {
    // Governs only the words being summed; the stored sums are big-endian in either case, as
    // Matches reads them.
    bool bigEndian = false;
    uint32_t s1 = 0;
    uint32_t s2 = 0;

    void Add(const unsigned char* bytes, size_t size) {
        // Takes eight bytes a step and ignores a shorter tail. The sizes passed here, 24, 8 and
        // the page size, are multiples of eight.
        for (size_t i = 0; i + 8 <= size; i += 8) {
            const uint32_t x0 = bigEndian ? BigEndian(bytes + i) : LittleEndian(bytes + i);
            const uint32_t x1 = bigEndian ? BigEndian(bytes + i + 4) : LittleEndian(bytes + i + 4);
            // The order matters, since s2 uses the new s1. From zero, words 1 and 2 give s1 = 1
            // and s2 = 3; words 3 and 4 then give 7 and 14. Overflow wraps, as the format expects.
            s1 += x0 + s2;
            s2 += x1 + s1;
        }
    }
    bool Matches(const unsigned char* stored) const {
        return BigEndian(stored) == s1 && BigEndian(stored + 4) == s2;
    }
};

}  // namespace

WalCheck WalCheck::Inspect(const std::filesystem::path& wal) {
    WalCheck result;
    std::ifstream in(wal, std::ios::binary);
    if (!in) return result;
    const std::vector<unsigned char> log((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    if (log.size() < kHeaderSize) return result;  // nothing was ever committed to it

    const unsigned char* header = log.data();
    const uint32_t magic = BigEndian(header);
    const uint32_t pageSize = BigEndian(header + 8);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, but 1000 & 999 is
    // 992.
    const bool pageSizeOk =
        pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    Checksum sum{magic == kMagicBig};
    sum.Add(header, 24);
    const size_t frameSize = kFrameHeaderSize + (pageSizeOk ? pageSize : 0);
    // Division drops a partly written last frame: with 4096-byte pages, 10000 bytes hold (10000 -
    // 32) / 4120 = 2 frames.
    const size_t frames = pageSizeOk ? (log.size() - kHeaderSize) / frameSize : 0;
    if ((magic != kMagicLittle && magic != kMagicBig) || !pageSizeOk || !sum.Matches(header + 24)) {
        // SQLite ignores the whole log. Whether it held commits cannot be told without its salts.
        result.Damaged = log.size() > kHeaderSize;
        if (result.Damaged) result.Reason = "the write-ahead log's header is damaged";
        return result;
    }

    const uint32_t salt1 = BigEndian(header + 16);
    const uint32_t salt2 = BigEndian(header + 20);
    const auto frameAt = [&](size_t i) { return log.data() + kHeaderSize + i * frameSize; };
    const auto ours = [&](const unsigned char* frame) {
        return BigEndian(frame + 8) == salt1 && BigEndian(frame + 12) == salt2;
    };
    size_t valid = 0;
    for (; valid < frames; ++valid) {
        const unsigned char* frame = frameAt(valid);
        if (!ours(frame)) break;
        Checksum next = sum;
        // The sum covers the first eight header bytes and the page, not the salts, which is why
        // those are compared separately.
        next.Add(frame, 8);
        next.Add(frame + kFrameHeaderSize, pageSize);
        if (!next.Matches(frame + 16)) break;
        sum = next;
    }
    // Past the first bad frame, a commit of this generation is a committed change SQLite drops.
    for (size_t i = valid; i < frames; ++i) {
        const unsigned char* frame = frameAt(i);
        // A nonzero database size at offset 4 marks a commit frame. The search includes the
        // failing frame itself, which may be a commit.
        if (ours(frame) && BigEndian(frame + 4) != 0) ++result.LostCommits;
    }
    if (result.LostCommits > 0) {
        result.Damaged = true;
        result.Reason = "the write-ahead log is damaged at frame " + std::to_string(valid + 1) +
                        "; " + std::to_string(result.LostCommits) +
                        " committed change(s) after it cannot be read back";
    }
    return result;
}

}  // namespace hexolo
