/*
 * Plays seeded games and folds their outcomes into per-level statistics. PlayTask runs one game
 * and returns a GameResult, and Add puts such a result into a LevelStats; single games and the
 * batch share both. RunBatch treats its games as one flat list of tasks that the threads draw from
 * a shared counter, and it sums the results only after the threads have been joined.
 */
#include "bot/batch/BatchRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "bot/batch/BotGame.h"

namespace hexolo {

namespace {

uint64_t Mix(uint64_t x) {
    // splitmix64's finaliser: neighbouring inputs give unrelated outputs.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

struct GameResult {
    bool Loaded = false;
    bool Won = false;
    int32_t Score = 0;
    int32_t Moves = 0;
    int32_t Target = 0;
    std::string Error;
};

// One game of catalogue level `level`, or of `record` when one is given.
GameResult PlayTask(int32_t level, uint64_t seed, int32_t algorithmType,
                    std::string_view record = {}) {
    GameResult r;
    BotGame game(seed, algorithmType);
    const bool loaded =
        record.empty() ? game.LoadMap(level, &r.Error) : game.LoadRecord(level, record, &r.Error);
    if (!loaded) return r;
    r.Loaded = true;
    r.Won = game.Play() == BotGame::Outcome::Won;
    r.Score = game.Score();
    r.Moves = game.Moves();
    r.Target = game.TargetScore();
    return r;
}

// A failed load adds neither a win nor a loss, so Games() counts only games that were played.
void Add(LevelStats& stats, const GameResult& r) {
    if (!r.Loaded) {
        stats.Failed = true;
        stats.Error = r.Error;
        return;
    }
    stats.TargetScore = r.Target;
    stats.AddGame(r.Won, r.Score, r.Moves);
}

}  // namespace

// Each number is mixed in before the next is XORed, so level 3, game 5 and level 5, game 3 do not
// meet as they would under a plain XOR. The casts keep a negative number from being sign-extended
// over the upper 32 bits.
uint64_t GameSeed(uint64_t seed, int32_t level, int32_t game) {
    return Mix(Mix(Mix(seed) ^ static_cast<uint32_t>(level)) ^ static_cast<uint32_t>(game));
}

void PlayBatchGame(LevelStats& stats, int32_t level, uint64_t seed, int32_t algorithmType) {
    Add(stats, PlayTask(level, seed, algorithmType));
}

void PlayRecordGame(LevelStats& stats, int32_t level, std::string_view record, uint64_t seed,
                    int32_t algorithmType) {
    Add(stats, PlayTask(level, seed, algorithmType, record));
}

void ReadBatchLevel(LevelStats& stats, int32_t level) {
    BotGame game(0);
    std::string error;
    if (game.LoadMap(level, &error)) {
        stats.TargetScore = game.TargetScore();
    } else {
        stats.Failed = true;
        stats.Error = error;
    }
}

std::vector<LevelStats> RunBatch(const BatchOptions& options,
                                 const std::function<void(int64_t, int64_t)>& progress) {
    const int32_t levels = std::max(0, options.LastLevel - options.FirstLevel + 1);
    const int32_t games = std::max(0, options.Games);
    std::vector<LevelStats> stats(static_cast<size_t>(levels));
    for (int32_t i = 0; i < levels; ++i) {
        stats[static_cast<size_t>(i)].Level = options.FirstLevel + i;
        // With no games there are no tasks, so the target or the load failure has to be read here.
        if (games == 0) ReadBatchLevel(stats[static_cast<size_t>(i)], options.FirstLevel + i);
    }
    const int64_t total = static_cast<int64_t>(levels) * games;
    std::vector<GameResult> results(static_cast<size_t>(total));
    // next++ hands each index to one thread, so a result slot has a single writer and needs no
    // lock; the joins make the results visible to the summing loop.
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    const auto work = [&] {
        for (int64_t task = next++; task < total; task = next++) {
            // With FirstLevel 300 and 10 games, task 23 is game 3 of level 302. When games is 0
            // there is no task, so nothing divides by zero.
            const int32_t level = options.FirstLevel + static_cast<int32_t>(task / games);
            const int32_t game = static_cast<int32_t>(task % games);
            results[static_cast<size_t>(task)] =
                PlayTask(level, GameSeed(options.Seed, level, game), options.AlgorithmType);
            ++done;
        }
    };
    // With a progress report the calling thread reports and every job plays; without one the
    // calling thread is one of the jobs.
    const int32_t jobs = std::max(1, options.Jobs);
    std::vector<std::thread> workers;
    // Four jobs mean four workers beside a reporting caller, or three workers plus the caller.
    for (int32_t j = progress ? 0 : 1; j < jobs; ++j) workers.emplace_back(work);
    if (progress) {
        while (done.load() < total) {
            progress(done.load(), total);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    } else {
        work();
    }
    for (std::thread& w : workers) w.join();
    if (progress) progress(total, total);
    // Each level's games in game order, so the sums never depend on who finished first.
    for (int64_t task = 0; task < total; ++task)
        Add(stats[static_cast<size_t>(task / games)], results[static_cast<size_t>(task)]);
    return stats;
}

}  // namespace hexolo
