#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace hexolo {

// A progress bar on one terminal line ("[#####.....]  1200/4000 games  30 %  12 s, 28 s to
// go"), redrawn in place; off a terminal, a plain line at every tenth of the way.
class ProgressBar {
  public:
    explicit ProgressBar(std::FILE* out);
    void Show(int64_t done, int64_t total);
    // Ends the bar's line.
    void Finish();

  private:
    std::FILE* out_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    int lastTenth_ = -1;
};

}  // namespace hexolo
