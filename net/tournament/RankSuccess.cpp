/*
 * Shows and pays a season's reward in two stages: Show credits the coins and grants the lives at
 * once, and the claim button only hides the pop-up and plays the coin flight. Each call of Show
 * pays again, so the caller must make sure a season gets just one.
 */
#include "net/tournament/RankSuccess.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "net/NetHost.h"
#include "net/tournament/RankRewards.h"

namespace hexolo {

RankSuccess* RankSuccess::Instance = nullptr;

RankSuccess::RankSuccess() {
    if (Instance == nullptr) Instance = this;
}

RankSuccess::~RankSuccess() {
    if (Instance == this) Instance = nullptr;
}

void RankSuccess::Show(int32_t rank) {
    Panel::Show();
    if (TextRank != nullptr) TextRank->SetText("RANK " + std::to_string(rank));
    const RankReward reward = RankRewards::ForRank(rank);
    if (ObjectTime != nullptr) ObjectTime->SetActive(reward.Minutes > 0);
    NetHost* host = NetHost::Instance;
    if (host != nullptr && reward.Coins > 0) host->CreditCoinsInFlight(reward.Coins);
    if (TextTime != nullptr) TextTime->SetText(std::to_string(reward.Minutes));
    if (TextCoin != nullptr) TextCoin->SetText(std::to_string(reward.Coins));
    CountCoin = reward.Coins;
    // Ranks 11 to 20 pass 0 minutes here, whereas a zero coin credit is skipped.
    if (host != nullptr) host->GrantInfiniteLives(reward.Minutes);
}

void RankSuccess::OnButtonClaim() {
    Object* from = TextCoin != nullptr ? &TextCoin->Owner() : nullptr;
    // Copied before hiding, so the callback doesn't depend on CountCoin staying unchanged.
    const int32_t coins = CountCoin;
    Hide([coins, from] {
        if (coins > 0 && NetHost::Instance != nullptr)
            NetHost::Instance->FlyInCoins(coins, from, 1.f);
    });
}

}  // namespace hexolo
