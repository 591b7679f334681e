// The automatic player's batch run without a window: every level of a range played a number of
// times on all cores, one statistics line per level appended to the output file, and beside it
// a table per level (CSV) and the win rate by level (SVG) for the level designer.
//
//   hexolo-bot [--levels A-B] [--games N] [--seed S] [--jobs J] [--rule search|runs]
//              [--out FILE] [--csv FILE] [--plot FILE] [--no-progress]
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/hexolo-bot/ProgressBar.h"
#include "bot/batch/BatchCommandLine.h"
#include "bot/batch/BatchRun.h"
#include "bot/batch/StatsCsv.h"
#include "bot/batch/StatsFile.h"
#include "bot/batch/WinRatePlot.h"

namespace {

using namespace hexolo;

bool WriteOutputs(const BatchCommandLine& line, const std::vector<LevelStats>& stats) {
    std::string error;
    for (const LevelStats& level : stats) {
        if (!StatsFile::AppendLine(line.Out, level.RecordLine(), &error)) {
            std::fprintf(stderr, "hexolo-bot: %s\n", error.c_str());
            return false;
        }
    }
    const std::string title = "Bot win rate by level, " + std::to_string(line.Batch.Games) +
                              " games each (seed " + std::to_string(line.Batch.Seed) + ", rule " +
                              (line.Batch.AlgorithmType == 0 ? "search" : "runs") + ")";
    if (!StatsFile::WriteWhole(line.Csv, StatsCsv(stats), &error) ||
        !StatsFile::WriteWhole(line.Plot, WinRatePlotSvg(stats, title), &error)) {
        std::fprintf(stderr, "hexolo-bot: %s\n", error.c_str());
        return false;
    }
    return true;
}

void Summary(const BatchCommandLine& line, const std::vector<LevelStats>& stats, double seconds) {
    int64_t wins = 0;
    int64_t games = 0;
    int failed = 0;
    for (const LevelStats& level : stats) {
        wins += level.CountWin;
        games += level.Games();
        failed += level.Failed ? 1 : 0;
    }
    std::fprintf(stderr, "%zu levels, %lld games on %d jobs in %.1f s: %lld won (%.1f %%)",
                 stats.size(), static_cast<long long>(games), line.Batch.Jobs, seconds,
                 static_cast<long long>(wins), games > 0 ? 100.0 * wins / games : 0.0);
    if (failed > 0) std::fprintf(stderr, ", %d levels failed to load", failed);
    std::fprintf(stderr, "\nstatistics appended to %s; table %s; plot %s\n", line.Out.c_str(),
                 line.Csv.c_str(), line.Plot.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::optional<BatchCommandLine> line = ParseBatchCommandLine(args, cores, &error);
    if (!line) {
        std::fprintf(stderr, "hexolo-bot: %s\n%s", error.c_str(), BatchCommandLine::Usage);
        return 2;
    }
    if (line->Help) {
        std::fputs(BatchCommandLine::Usage, stdout);
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    ProgressBar bar(stderr);
    const std::vector<LevelStats> stats =
        line->Progress
            ? RunBatch(line->Batch, [&bar](int64_t done, int64_t total) { bar.Show(done, total); })
            : RunBatch(line->Batch);
    if (line->Progress) bar.Finish();
    for (const LevelStats& level : stats)
        if (level.Failed)
            std::fprintf(stderr, "hexolo-bot: level %d failed to load: %s\n", level.Level,
                         level.Error.c_str());
    if (!WriteOutputs(*line, stats)) return 1;
    Summary(*line, stats,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
