/*
 * Formats messages as UTC-stamped lines and passes each to whichever sinks are on: standard error,
 * a file and an in-memory list. Info and Error both go through Write, where one mutex keeps lines
 * whole and guards the switches. Write filters nothing, so callers must pass peer text through
 * LogSafe themselves.
 */
#include "server/log/ServerLog.h"

#include <ctime>
#include <iostream>

namespace hexolo::server {
namespace {

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc);
    return buffer;
}

}  // namespace

void ServerLog::Info(std::string_view message) {
    Write("INFO", message);
}

void ServerLog::Error(std::string_view message) {
    Write("ERROR", message);
}

void ServerLog::Write(std::string_view level, std::string_view message) {
    std::string line = Timestamp();
    line += ' ';
    line += level;
    line += ' ';
    line += message;
    std::lock_guard lock(mutex_);
    if (echo_) std::cerr << line << '\n';
    // Flushed per line so that a crash does not lose lines still in the buffer.
    if (file_.is_open()) file_ << line << '\n' << std::flush;
    if (capturing_) captured_.push_back(std::move(line));
}

bool ServerLog::OpenFile(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    // The old file is closed first, so a failed open leaves no log file.
    file_.close();
    file_.clear();
    file_.open(file, std::ios::out | std::ios::app);
    return file_.is_open();
}

void ServerLog::SetEcho(bool enabled) {
    std::lock_guard lock(mutex_);
    echo_ = enabled;
}

void ServerLog::StartCapture() {
    std::lock_guard lock(mutex_);
    capturing_ = true;
}

std::vector<std::string> ServerLog::CapturedLines() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

std::string LogSafe(std::string_view text, size_t maxLength) {
    std::string safe;
    for (char c : text) {
        // With maxLength 4, "abcdef" becomes "abcd..." while "abcd" stays as it is.
        if (safe.size() == maxLength) {
            safe += "...";
            break;
        }
        safe += (c >= 0x21 && c <= 0x7E) ? c : '?';
    }
    return safe;
}

}  // namespace hexolo::server
