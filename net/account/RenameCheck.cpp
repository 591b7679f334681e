/*
 * Judges an edited name by UTF-8 characters and by bytes, since either limit can be the one
 * exceeded.
 */
#include "net/account/RenameCheck.h"

#include "net/protocol/Utf8.h"

namespace hexolo::RenameCheck {

Verdict Check(std::string_view text, std::string_view currentName) {
    // Comes first, so an unchanged name gets no length message even if it breaks the limits.
    if (text == currentName) return Verdict::Unchanged;
    const size_t characters = CountUtf8Characters(text);
    // Ten characters of three bytes each pass the first test but make 30 bytes, so they are too
    // long.
    if (characters > MaxCharacters || text.size() > MaxBytes) return Verdict::TooLong;
    if (characters < MinCharacters) return Verdict::TooShort;
    return Verdict::Send;
}

bool FitsLength(std::string_view text) {
    const size_t characters = CountUtf8Characters(text);
    return characters >= MinCharacters && characters <= MaxCharacters && text.size() <= MaxBytes;
}

const char* Message(Verdict verdict) {
    switch (verdict) {
        case Verdict::TooLong:
            return TooLongText;
        case Verdict::TooShort:
            return TooShortText;
        default:
            return "";
    }
}

}  // namespace hexolo::RenameCheck
