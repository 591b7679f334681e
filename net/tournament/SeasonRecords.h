#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hexolo {

class KeyValueStore;

// Tournament scores earned but not yet accepted by the server, oldest first, kept in the store
// so that neither a lost connection nor a closed app loses them.
class ScoreOutbox {
  public:
    static constexpr const char* Key = "TournamentScoreOutbox";
    // More reports than this waiting are not kept (a long time offline).
    static constexpr size_t MaxScores = 200;

    explicit ScoreOutbox(KeyValueStore& store) : store_(store) {}

    std::vector<int> Scores() const;
    // False (and nothing kept) when the outbox is full.
    bool Add(int32_t score);
    // The oldest score, now answered by the server.
    void RemoveOldest();

  private:
    KeyValueStore& store_;
};

// The ended seasons whose reward has been paid, so that none is paid twice.
class ClaimedSeasons {
  public:
    static constexpr const char* Key = "TournamentClaimedSeasons";
    // The newest ones are kept; season ids only grow.
    static constexpr size_t MaxSeasons = 64;

    explicit ClaimedSeasons(KeyValueStore& store) : store_(store) {}

    bool Contains(int32_t seasonId) const;
    void Add(int32_t seasonId);

  private:
    KeyValueStore& store_;
};

}  // namespace hexolo
