#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hexolo {

// Where the tools keep what they write: one line appended per record to a file in the data
// folder, ready to paste into a catalogue.
namespace ToolFile {

struct Result {
    bool Ok = false;
    // For the screen: what happened, naming the file.
    std::string Message;
};

// The record as a quoted list entry: a double quote, the text, a double quote and a comma.
std::string QuotedEntry(std::string_view text);

// Appends `line` and a line break to `fileName` in `folder`, creating the file when it is missing
// and never truncating it, and flushes it before returning. `fileName` is the tool's own name,
// never outside input. Fails (and says why) with no folder or when the file cannot be written.
Result AppendLine(const std::filesystem::path& folder, std::string_view fileName,
                  std::string_view line);

}  // namespace ToolFile
}  // namespace hexolo
