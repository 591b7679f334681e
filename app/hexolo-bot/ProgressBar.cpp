/*
 * Turns a pair of counts into progress text on a C stream, timed from construction. Show redraws
 * one line on a terminal and prints occasional plain lines to a pipe or file; Finish comes after
 * the last Show and flushes what is left.
 */
#include "app/hexolo-bot/ProgressBar.h"

#include <string>

#include <unistd.h>

namespace hexolo {

namespace {

constexpr int kWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::FILE* out)
    : out_(out), terminal_(isatty(fileno(out)) != 0), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Show(int64_t done, int64_t total) {
    const double part = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Assumes the rest goes at the pace so far: 10 s at a quarter done gives 10 * 0.75 / 0.25 = 30
    // s. At zero there is no pace to divide by.
    const double left = part > 0 ? elapsed * (1 - part) / part : 0;
    if (!terminal_) {
        // lastTenth_ starts at -1, so the first call prints even at zero.
        const int tenth = static_cast<int>(part * 10);
        if (tenth == lastTenth_) return;
        lastTenth_ = tenth;
        std::fprintf(out_, "%lld/%lld games, %.0f s\n", static_cast<long long>(done),
                     static_cast<long long>(total), elapsed);
        return;
    }
    const int filled = static_cast<int>(part * kWidth);
    const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                            std::string(static_cast<size_t>(kWidth - filled), '.');
    // The carriage return does not erase, so the trailing spaces cover the tail of a longer
    // earlier line.
    std::fprintf(out_, "\r[%s] %lld/%lld games %3d %%  %.0f s, %.0f s to go   ", bar.c_str(),
                 static_cast<long long>(done), static_cast<long long>(total),
                 static_cast<int>(part * 100), elapsed, left);
    std::fflush(out_);
}

void ProgressBar::Finish() {
    if (terminal_) std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace hexolo
