/*
 * Counts UTF-8 code points and uses that count to estimate text width without a font.
 */
#include "engine/ui/TextMeasurer.h"

namespace hexolo {

size_t Utf8Length(std::string_view utf8) {
    size_t n = 0;
    // Continuation bytes look like 10xxxxxx, so a two-byte letter counts once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float NullTextMeasurer::Width(std::string_view utf8, float fontSize, bool bold) const {
    return static_cast<float>(Utf8Length(utf8)) * fontSize * (bold ? 0.55f : 0.5f);
}

const NullTextMeasurer& NullTextMeasurer::Get() {
    static const NullTextMeasurer instance;
    return instance;
}

}  // namespace hexolo
