#pragma once

#include <cstddef>
#include <string_view>

namespace hexolo {

// The check both editable name fields (the rank screen's own row, the settings panel) run on
// an edited name before it is sent to the server.
namespace RenameCheck {

inline constexpr size_t MinCharacters = 3;
inline constexpr size_t MaxCharacters = 10;
// The name's field on the wire; a longer name would arrive cut.
inline constexpr size_t MaxBytes = 20;
inline constexpr const char* TooLongText = "Name must not exceed 10 characters!";
inline constexpr const char* TooShortText = "Name must have 3 or more characters!";

enum class Verdict { Unchanged, TooLong, TooShort, Send };

// Unchanged when the text is the current name; TooLong over 10 characters or over 20 bytes;
// TooShort under 3 characters; else Send.
Verdict Check(std::string_view text, std::string_view currentName);
// 3 to 10 characters and at most 20 bytes.
bool FitsLength(std::string_view text);
// The message for TooLong and TooShort; empty for the others.
const char* Message(Verdict verdict);

}  // namespace RenameCheck
}  // namespace hexolo
