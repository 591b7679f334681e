#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bot/batch/BatchRun.h"

namespace hexolo {

// What hexolo-bot is asked to do, from its command line.
struct BatchCommandLine {
    BatchOptions Batch;
    // The statistics lines are appended here; the table and the plot go beside it.
    std::filesystem::path Out = "data.txt";
    std::filesystem::path Csv;   // default: Out with the extension .csv
    std::filesystem::path Plot;  // default: Out with the extension .svg
    bool Progress = true;
    bool Help = false;

    static constexpr const char* Usage =
        "usage: hexolo-bot [options]\n"
        "  --levels A-B          the levels to play, both included (default 300-499)\n"
        "  --games N             games per level (default 10)\n"
        "  --seed S              seed of the run: the same seed gives the same statistics\n"
        "                        whatever the number of jobs (default 1)\n"
        "  --jobs J              games played at once (default: every core)\n"
        "  --rule search|runs    the receiving rule (algorithm_type 0 or 1; default search)\n"
        "  --out FILE            the statistics lines are appended to FILE (default data.txt)\n"
        "  --csv FILE            the per-level table (default: FILE of --out as .csv)\n"
        "  --plot FILE           the win rate by level as SVG (default: FILE of --out as .svg)\n"
        "  --no-progress         no progress bar on the terminal\n"
        "  --help                show this text\n";
};

// The command line read; nullopt with the reason for a bad or unknown flag.
std::optional<BatchCommandLine> ParseBatchCommandLine(const std::vector<std::string>& args,
                                                      int32_t cores, std::string* error);

}  // namespace hexolo
