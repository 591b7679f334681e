#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo::server {

// The server's log: "2026-12-24 13:09:13 INFO message" lines to stderr and, once opened, a
// file. Safe from any thread. Lines name accounts by id only: never a password, a hash or a
// display name.
class ServerLog {
  public:
    void Info(std::string_view message);
    void Error(std::string_view message);

    bool OpenFile(const std::filesystem::path& file);
    void SetEcho(bool enabled);
    // Keeps every line from now on, for tests to read back.
    void StartCapture();
    std::vector<std::string> CapturedLines() const;

  private:
    void Write(std::string_view level, std::string_view message);

    mutable std::mutex mutex_;
    bool echo_ = true;
    std::ofstream file_;
    bool capturing_ = false;
    std::vector<std::string> captured_;
};

// Text that came from a peer, made safe for a log line: printable ASCII only, at most
// maxLength characters.
std::string LogSafe(std::string_view text, size_t maxLength = 16);

}  // namespace hexolo::server
