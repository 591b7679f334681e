/*
 * Appends a record line to a tool's output file and turns the outcome into a message for the
 * screen, naming the first step that failed.
 */
#include "tools/ToolFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace hexolo::ToolFile {

namespace {

Result Failed(std::string_view fileName, const std::string& why) {
    return {false, "Could not write " + std::string(fileName) + ": " + why};
}

}  // namespace

std::string QuotedEntry(std::string_view text) {
    return "\"" + std::string(text) + "\",";
}

Result AppendLine(const std::filesystem::path& folder, std::string_view fileName,
                  std::string_view line) {
    if (folder.empty()) return Failed(fileName, "no data folder");
    const std::filesystem::path path = folder / fileName;
    // Binary append puts the bytes at the end as they are, with no line-break conversion.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return Failed(fileName, std::strerror(errno));
    const std::string text = std::string(line) + "\n";
    // A short write counts as a failure. errno is saved right after the write and the flush
    // because the calls that follow may overwrite it, and fclose runs even after a failure so that
    // the handle is released.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeError = errno;
    const bool flushed = written && std::fflush(file) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) return Failed(fileName, std::strerror(writeError));
    if (!flushed) return Failed(fileName, std::strerror(flushError));
    if (!closed) return Failed(fileName, std::strerror(errno));
    return {true, "Written to " + std::string(fileName)};
}

}  // namespace hexolo::ToolFile
