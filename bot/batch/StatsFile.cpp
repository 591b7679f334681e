/*
 * Writes text to disk and reports a failure as false plus a reason, which is dropped when the
 * caller passes a null error.
 */
#include "bot/batch/StatsFile.h"

#include <fstream>
#include <system_error>

namespace hexolo::StatsFile {

namespace {

bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
}

}  // namespace

bool AppendLine(const std::filesystem::path& file, std::string_view line, std::string* error) {
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) return Fail(error, "cannot open " + file.string() + " for appending");
    out << line << '\n';
    // Flushed before the check, because a write error that surfaced only in the destructor would
    // go unreported.
    out.flush();
    if (!out) return Fail(error, "cannot write to " + file.string());
    return true;
}

bool WriteWhole(const std::filesystem::path& file, std::string_view text, std::string* error) {
    std::filesystem::path temp = file;
    temp += ".part";
    {
        // The inner block closes the stream before the rename, since Windows by default refuses to
        // rename a file that is still open.
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        if (!out) return Fail(error, "cannot open " + temp.string() + " for writing");
        out << text;
        out.flush();
        if (!out) return Fail(error, "cannot write to " + temp.string());
    }
    std::error_code ec;
    // Replaces an existing file of that name; both names lie in the same directory.
    std::filesystem::rename(temp, file, ec);
    if (ec) return Fail(error, "cannot rename " + temp.string() + ": " + ec.message());
    return true;
}

}  // namespace hexolo::StatsFile
