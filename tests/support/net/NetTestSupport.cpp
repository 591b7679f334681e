/*
 * Helpers for network tests: a scratch folder per test, polling for a condition, and a log that
 * can be searched. The log is written from a connection's thread and read from the test's, so both
 * sides take its mutex.
 */
#include "tests/support/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace hexolo::testing {

std::filesystem::path ScratchDir() {
    std::filesystem::path root;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("HEXOLO_TEST_TMP"); env != nullptr && *env != '\0') {
        root = env;
    } else {
        root = std::filesystem::canonical("/proc/self/exe").parent_path() / "tmp";
    }
    // Works only inside a running test; elsewhere there is no current test info.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        // Parameterised names hold slashes: "Sizes/Grid.Fits/0" becomes the single folder
        // "Sizes_Grid.Fits_0".
        if (c == '/') c = '_';
    }
    const std::filesystem::path dir = root / name;
    // Clears what an earlier run left, so a second call in the same test also wipes the first
    // call's files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tried before the deadline, so it is checked at least once even with a zero
    // timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool AnyLineHas(const std::vector<std::string>& lines, std::string_view text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> CaptureNetLog::Lines() const {
    // The copy is made under the lock, so the caller can search it while new lines arrive.
    std::lock_guard lock(mutex_);
    return lines_;
}

void CaptureNetLog::Add(std::string_view message) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(message);
}

}  // namespace hexolo::testing
