#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// Diagnostics as plain text lines ("2026-12-22 23:59:01 INFO message") to stderr and, once
// opened, a log file. Safe to call from any thread. Nothing in the game depends on its output.
class Log {
  public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& error, std::string_view context);

    // Appends to the file; returns false (and logs an error) when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    static void SetEcho(bool enabled);
    // Tests collect every line (without the newline) here; nullptr stops collecting.
    static void SetCapture(std::vector<std::string>* lines);

  private:
    static void Write(std::string_view level, std::string_view message);
};

}  // namespace hexolo
