#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/connection/NetLog.h"

namespace hexolo::testing {

// An empty folder for the running test, under $HEXOLO_TEST_TMP (or tmp/ beside the program).
std::filesystem::path ScratchDir();

// Polls condition every millisecond; true once it holds, false after timeout.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// True when some line contains text.
bool AnyLineHas(const std::vector<std::string>& lines, std::string_view text);

// A connection log that keeps its lines; safe from the connection's thread.
class CaptureNetLog : public NetLog {
  public:
    void Info(std::string_view message) override { Add(message); }
    void Error(std::string_view message) override { Add(message); }
    std::vector<std::string> Lines() const;
    bool Has(std::string_view text) const { return AnyLineHas(Lines(), text); }

  private:
    void Add(std::string_view message);
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace hexolo::testing
