/*
 * Keeps two integer lists in the key-value store. Nothing is cached: each change reads the whole
 * array, edits the copy and writes it back, so separate objects on one store agree.
 */
#include "net/tournament/SeasonRecords.h"

#include <algorithm>

#include "engine/store/KeyValueStore.h"

namespace hexolo {

std::vector<int> ScoreOutbox::Scores() const {
    return store_.GetIntArray(Key);
}

bool ScoreOutbox::Add(int32_t score) {
    std::vector<int> scores = Scores();
    // A full outbox refuses the new score and keeps the older ones, which are sent first.
    if (scores.size() >= MaxScores) return false;
    scores.push_back(score);
    store_.SetIntArray(Key, scores);
    return true;
}

void ScoreOutbox::RemoveOldest() {
    std::vector<int> scores = Scores();
    if (scores.empty()) return;
    scores.erase(scores.begin());
    store_.SetIntArray(Key, scores);
}

bool ClaimedSeasons::Contains(int32_t seasonId) const {
    const std::vector<int> seasons = store_.GetIntArray(Key);
    return std::find(seasons.begin(), seasons.end(), seasonId) != seasons.end();
}

void ClaimedSeasons::Add(int32_t seasonId) {
    std::vector<int> seasons = store_.GetIntArray(Key);
    if (std::find(seasons.begin(), seasons.end(), seasonId) != seasons.end()) return;
    seasons.push_back(seasonId);
    // Drops from the front: a 65th season pushes out the one added first.
    if (seasons.size() > MaxSeasons)
        seasons.erase(seasons.begin(), seasons.end() - static_cast<long>(MaxSeasons));
    store_.SetIntArray(Key, seasons);
}

}  // namespace hexolo
