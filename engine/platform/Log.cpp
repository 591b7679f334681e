/*
 * Turns each message into one timestamped line and hands it to stderr, an append-mode file and a
 * caller's vector, whichever are switched on. The public logging calls all end in Write, which
 * formats before locking and then holds the mutex over all the outputs, so lines from different
 * threads never interleave. The settings calls change the same shared state under the same mutex.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

namespace hexolo {
namespace {

struct LogState {
    std::mutex Mutex;
    bool Echo = true;
    std::vector<std::string>* Capture = nullptr;
    std::ofstream File;
};

// Built on first use, so logging already works while other globals are still being constructed.
LogState& State() {
    static LogState state;
    return state;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write("INFO", message);
}

void Log::Error(std::string_view message) {
    Write("ERROR", message);
}

void Log::Exception(const std::exception& error, std::string_view context) {
    std::string message(context);
    message += ": ";
    message += error.what();
    Write("EXCEPTION", message);
}

void Log::Write(std::string_view level, std::string_view message) {
    std::string line = Timestamp();
    line += ' ';
    line += level;
    line += ' ';
    line += message;

    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    if (state.Echo) std::cerr << line << '\n';
    // Flushed per line so the last words before a crash reach the file.
    if (state.File.is_open()) state.File << line << '\n' << std::flush;
    // Comes last because it moves the line away. The vector belongs to the caller and must outlive
    // the capture.
    if (state.Capture != nullptr) state.Capture->push_back(std::move(line));
}

bool Log::OpenFile(const std::filesystem::path& file) {
    LogState& state = State();
    {
        std::lock_guard lock(state.Mutex);
        state.File.close();
        // close() sets the fail bit when no file was open; clearing it gives the next file a fresh
        // start.
        state.File.clear();
        state.File.open(file, std::ios::out | std::ios::app);
        if (state.File.is_open()) return true;
    }
    // Runs after the inner block has released the mutex: Error locks it again through Write, and
    // it is not recursive.
    Error("cannot open log file " + file.string());
    return false;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    state.File.close();
}

void Log::SetEcho(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Echo = enabled;
}

void Log::SetCapture(std::vector<std::string>* lines) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Capture = lines;
}

}  // namespace hexolo
