/*
 * Reads the arguments from left to right into the batch settings. Two flags stand alone and the
 * others take the next argument as their value; a repeated flag keeps its last value. The first
 * bad argument ends the parse with a reason. File names that were not given are derived only after
 * the loop, so --out may come before or after the other flags.
 */
#include "bot/batch/BatchCommandLine.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace hexolo {

namespace {

constexpr int32_t kMaxGames = 1'000'000;
constexpr int32_t kMaxJobs = 1024;
constexpr int32_t kMaxLevel = 1'000'000;

template <class T>
std::optional<T> Number(std::string_view text, T min, T max) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with end short of
    // the text and is refused here. Empty text and numbers too big for T come back as an error
    // code.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<BatchCommandLine> Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<BatchCommandLine> ParseBatchCommandLine(const std::vector<std::string>& args,
                                                      int32_t cores, std::string* error) {
    BatchCommandLine line;
    // A core count of 0 still gives one job.
    line.Batch.Jobs = std::max(1, cores);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help") {
            // Parsing goes on, so a bad argument after --help still fails the call.
            line.Help = true;
            continue;
        }
        if (flag == "--no-progress") {
            line.Progress = false;
            continue;
        }
        if (i + 1 >= args.size()) return Fail(error, flag + " needs a value");
        const std::string& value = args[++i];
        if (flag == "--levels") {
            // "3-7" gives levels 3 to 7. "5" has no dash, so substr takes the whole text and both
            // ends are 5. "-3" and "3-" leave one side empty, which Number refuses.
            const size_t dash = value.find('-');
            const auto first =
                Number<int32_t>(std::string_view(value).substr(0, dash), 0, kMaxLevel);
            const auto last =
                dash == std::string::npos
                    ? first
                    : Number<int32_t>(std::string_view(value).substr(dash + 1), 0, kMaxLevel);
            if (!first || !last || *last < *first)
                return Fail(error, "bad --levels (A-B with 0 <= A <= B): " + value);
            line.Batch.FirstLevel = *first;
            line.Batch.LastLevel = *last;
        } else if (flag == "--games") {
            const auto games = Number<int32_t>(value, 0, kMaxGames);
            if (!games) return Fail(error, "bad --games: " + value);
            line.Batch.Games = *games;
        } else if (flag == "--seed") {
            const auto seed = Number<uint64_t>(value, 0, std::numeric_limits<uint64_t>::max());
            if (!seed) return Fail(error, "bad --seed: " + value);
            line.Batch.Seed = *seed;
        } else if (flag == "--jobs") {
            const auto jobs = Number<int32_t>(value, 1, kMaxJobs);
            if (!jobs) return Fail(error, "bad --jobs: " + value);
            line.Batch.Jobs = *jobs;
        } else if (flag == "--rule") {
            if (value != "search" && value != "runs")
                return Fail(error, "bad --rule (search or runs): " + value);
            line.Batch.AlgorithmType = value == "search" ? 0 : 1;
        } else if (flag == "--out") {
            line.Out = value;
        } else if (flag == "--csv") {
            line.Csv = value;
        } else if (flag == "--plot") {
            line.Plot = value;
        } else {
            return Fail(error, "unknown option " + flag);
        }
        // Matters for the file flags, as the number flags and --rule have already refused an empty
        // value. Without it an empty --csv or --plot would pass for one that was not given.
        if (value.empty()) return Fail(error, flag + " needs a value");
    }
    // An --out of "run.json" gives "run.csv" and "run.svg". If --out itself ends in ".csv", the
    // derived name equals it and the check below refuses the line unless --csv names another file.
    if (line.Csv.empty()) line.Csv = std::filesystem::path(line.Out).replace_extension(".csv");
    if (line.Plot.empty()) line.Plot = std::filesystem::path(line.Out).replace_extension(".svg");
    if (line.Csv == line.Out || line.Plot == line.Out || line.Csv == line.Plot)
        return Fail(error, "--out, --csv and --plot must name three different files");
    return line;
}

}  // namespace hexolo
