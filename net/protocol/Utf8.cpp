/*
 * Splits text into UTF-8 characters with one strict decoder and builds checking, counting,
 * repairing, cutting and ASCII conversion on it. CharacterLength judges the bytes at one offset;
 * ForEachCharacter walks a whole text with it, while CutUtf8 runs its own loop because it has to
 * stop early. An invalid byte is stepped over singly, so decoding resumes at the very next byte
 * and the loops always advance.
 */
#include "net/protocol/Utf8.h"

#include <cstdint>

namespace hexolo {
namespace {

// Length of the valid character starting at text[at], or 0 when the bytes there are invalid.
size_t CharacterLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
    const size_t left = text.size() - at;
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t low = 0;
    uint32_t code = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so the two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, low = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, low = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, low = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a character cut off by the end of the
    // text is invalid rather than read past it.
    if (left < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    // Catches what the lead byte lets through: E0 80 80 decodes to 0, below 0x800, and ED A0 80
    // decodes to 0xD800, a surrogate.
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Calls visit(offset, length) for each character; length 0 marks one invalid byte.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = CharacterLength(text, at);
        visit(at, length);
        at += length == 0 ? 1 : length;
    }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    bool valid = true;
    ForEachCharacter(text, [&](size_t, size_t length) { valid = valid && length != 0; });
    return valid;
}

size_t CountUtf8Characters(std::string_view text) {
    size_t count = 0;
    ForEachCharacter(text, [&](size_t, size_t) { ++count; });
    return count;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](size_t at, size_t length) {
        if (length == 0) {
            // The replacement takes three bytes for one, so the result can outgrow the reserved
            // size.
            out += "\xEF\xBF\xBD";
        } else {
            out.append(text.substr(at, length));
        }
    });
    return out;
}

std::string_view CutUtf8(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t length = CharacterLength(text, end);
        const size_t step = length == 0 ? 1 : length;
        // For "a" followed by a three-byte character, a maxBytes of 4 keeps both and 3 keeps only
        // "a".
        if (end + step > maxBytes) break;
        end += step;
    }
    return text.substr(0, end);
}

std::string ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](size_t at, size_t length) { out += length == 1 ? text[at] : '?'; });
    return out;
}

}  // namespace hexolo
