/*
 * Maps a final rank to its reward through fixed bands, where Pays and the last paying band share
 * FirstUnpaidRank and so end together.
 */
#include "net/tournament/RankRewards.h"

namespace hexolo::RankRewards {

RankReward ForRank(int32_t rank) {
    if (rank == 1) return {200, 60};
    if (rank == 2) return {160, 30};
    if (rank == 3) return {120, 15};
    if (rank >= 4 && rank <= 10) return {60, 10};
    if (rank >= 11 && rank < FirstUnpaidRank) return {20, 0};
    return {};
}

bool Pays(int32_t rank) {
    return rank >= 1 && rank < FirstUnpaidRank;
}

}  // namespace hexolo::RankRewards
