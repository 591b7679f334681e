#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/store/SqliteStore.h"

namespace hexolo {

// Scratch files go under $HEXOLO_TEST_TMP. Run by hand, the program uses the folder CTest would
// have given it: tmp/ next to the test program.
inline std::filesystem::path TestTmpRoot() {
    if (const char* root = std::getenv("HEXOLO_TEST_TMP"); root != nullptr && *root != '\0') {
        return root;
    }
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "tmp";
}

// An empty folder of the running test's own.
inline std::filesystem::path MakeTestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    const std::filesystem::path dir = TestTmpRoot() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens a store file that must be whole: nothing set aside, nothing recovered.
inline std::unique_ptr<SqliteStore> OpenClean(const std::filesystem::path& file) {
    StoreOpenReport report;
    auto store = SqliteStore::Open(file, &report);
    EXPECT_NE(store, nullptr) << report.Message;
    EXPECT_FALSE(report.Recovered) << report.Message;
    return store;
}

// Keeps log lines off stderr and collects them for the test.
class ScopedLogCapture {
  public:
    ScopedLogCapture() {
        Log::SetEcho(false);
        Log::SetCapture(&lines_);
    }
    ~ScopedLogCapture() {
        Log::SetCapture(nullptr);
        Log::SetEcho(true);
    }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const {
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace hexolo
