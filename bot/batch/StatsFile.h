#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hexolo {

// Where a batch puts its statistics: lines appended to the statistics file, and whole files
// (the table, the plot) written in one go.
namespace StatsFile {

// Appends `line` and a line break to `file`, creating it when it is missing and never cutting it
// short. False, with the reason, when it cannot be written.
bool AppendLine(const std::filesystem::path& file, std::string_view line, std::string* error);
// Writes `text` as the whole of `file`, through a file beside it that then takes its name, so a
// failed write leaves the old file whole.
bool WriteWhole(const std::filesystem::path& file, std::string_view text, std::string* error);

}  // namespace StatsFile
}  // namespace hexolo
