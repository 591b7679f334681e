/*
 * Plays rating games one after another on a worker thread, which alone writes stats_ and hands it
 * to readers by setting finished_.
 */
#include "bot/batch/LevelRating.h"

#include <algorithm>

#include "bot/batch/BatchRun.h"

namespace hexolo {

LevelRating::LevelRating(std::string record, int32_t level, int32_t games, uint64_t seed,
                         int32_t algorithmType)
    : record_(std::move(record)),
      games_(std::max(0, games)),
      worker_([this, level, seed, algorithmType](std::stop_token stop) {
          Play(stop, level, seed, algorithmType);
      }) {}

void LevelRating::Play(std::stop_token stop, int32_t level, uint64_t seed, int32_t algorithmType) {
    stats_.Level = level;
    // Loading does not depend on the seed, so after one failed load the remaining games are not
    // tried.
    for (int32_t g = 0; g < games_ && !stats_.Failed && !stop.stop_requested(); ++g) {
        PlayRecordGame(stats_, level, record_, GameSeed(seed, level, g), algorithmType);
        done_.store(g + 1, std::memory_order_release);
    }
    // Set last, and also after a stop or a failed load, so fewer games than Games() may have been
    // played. The release store pairs with the acquire in Finished(): a reader that sees true also
    // sees the completed stats_.
    finished_.store(true, std::memory_order_release);
}

bool LevelRating::WaitFinished(std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!Finished() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Finished();
}

const LevelStats& LevelRating::Stats() const {
    static const LevelStats none;
    return Finished() ? stats_ : none;
}

}  // namespace hexolo
