/*
 * Builds JSON by appending to one string, while a stack remembers for each open container whether
 * something has been written in it. Keys and values alike pass through BeforeValue, which decides
 * whether a comma is due; a key also raises a flag so that its value gets none. Text goes through
 * Escape, which asks Utf8Length which bytes may be copied as they stand. Nesting is not checked:
 * the caller pairs each Begin with its End and writes one value after each key.
 */
#include "sim/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace hexolo {

// For {"a":1,"b":2}, the key "a" finds the object empty and marks it used, the 1 only clears the
// key flag, and the key "b" finds the object used and so adds the comma.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) out_ += ',';
        empty_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    // Pushed after BeforeValue, which has to judge the comma by the enclosing container and not by
    // the new one.
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // Needs a matching Begin, as popping an empty vector is undefined behaviour.
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    out_ += Escape(key);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Float(double value) {
    BeforeValue();
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    char buf[32];
    // Keeps six significant digits, so 1234567 comes out as 1.23457e+06; whole numbers that must
    // stay exact belong in Int.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    out_ += buf;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    out_ += Escape(value);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i] (no overlong forms, no surrogates, nothing
// past U+10FFFF); 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    // The usual range of a second byte; four lead bytes narrow it below, while later bytes keep
    // the full range.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Checked before any following byte is read, so a sequence cut off at the end of the text is
    // refused without reading past it.
    if (i + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

}  // namespace

// Answers are valid UTF-8 whatever the input was: a byte that does not start a well-formed
// sequence becomes U+FFFD.
std::string JsonWriter::Escape(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const char ch = text[i];
        // Plain char may be signed, and a byte such as 0xC3 would then be negative and fail the
        // test below.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            const size_t length = Utf8Length(text, i);
            if (length == 0) {
                out += "\\ufffd";
                // Only one byte is skipped, so good text after a broken sequence survives: E2 82
                // 41 gives two replacements and then "A".
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace hexolo
