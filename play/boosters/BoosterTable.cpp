/*
 * Maps a booster id to its own counter in the wallet, so that callers can work with ids alone.
 */
#include "play/boosters/BoosterTable.h"

#include "meta/wallet/CurrencyManager.h"

namespace hexolo::BoosterTable {

int32_t CountOf(const CurrencyManager& wallet, int32_t id) {
    switch (id) {
        case Hammer:
            return wallet.CountSkillHammer;
        case Hand:
            return wallet.CountSkillHand;
        case Spawn:
            return wallet.CountSkillSpawn;
        default:
            // An unknown id reads as none owned, and AddCount ignores it.
            return 0;
    }
}

void AddCount(CurrencyManager& wallet, int32_t id, int32_t add) {
    switch (id) {
        case Hammer:
            // The wallet's setters take the change, not the new total.
            wallet.SetCountSkillHammer(add);
            break;
        case Hand:
            wallet.SetCountSkillHand(add);
            break;
        case Spawn:
            wallet.SetCountSkillSpawn(add);
            break;
        default:
            break;
    }
}

}  // namespace hexolo::BoosterTable
