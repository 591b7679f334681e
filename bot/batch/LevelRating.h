#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "bot/batch/LevelStats.h"

namespace hexolo {

// A level record rated by the automatic player in the background: a number of batch games on
// a thread of its own, each seeded as the batch seeds game g of the level, so a seed gives the
// same rating every time. The caller polls Done() and, once Finished(), reads Stats(). Letting
// go of the rating stops it after the game under way.
class LevelRating {
  public:
    LevelRating(std::string record, int32_t level, int32_t games, uint64_t seed,
                int32_t algorithmType);
    LevelRating(const LevelRating&) = delete;
    LevelRating& operator=(const LevelRating&) = delete;

    const std::string& Record() const { return record_; }
    int32_t Games() const { return games_; }
    // Games played so far.
    int32_t Done() const { return done_.load(std::memory_order_acquire); }
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // Waits at most `limit` for the games to end; whether they have.
    bool WaitFinished(std::chrono::milliseconds limit) const;
    // The games' statistics; empty until Finished().
    const LevelStats& Stats() const;

  private:
    void Play(std::stop_token stop, int32_t level, uint64_t seed, int32_t algorithmType);

    const std::string record_;
    const int32_t games_;
    LevelStats stats_;  // the worker's until finished_, then read-only
    std::atomic<int32_t> done_{0};
    std::atomic<bool> finished_{false};
    std::jthread worker_;  // last: started once everything above exists
};

}  // namespace hexolo
