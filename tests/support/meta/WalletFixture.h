/*
 * Gives tests a wallet, a lives popup and an ad controller wired to bare labels and objects.
 * Nothing is made until Build is called, so a test can first put progress in the store or move the
 * clock; until then the three pointers are null. The time helpers turn minutes into the seconds
 * the clock works in.
 */
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/lives/BuyHeart.h"
#include "meta/wallet/CurrencyManager.h"
#include "services/ads/PluginController.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {

// A wallet, the lives popup and the ad controller, with labels, a coin counter and a layer for
// flying items. Build() makes them; the first frame runs their Start.
class WalletFixture : public WorldFixture {
  protected:
    // All three controllers share one object. Their fields are filled in before the closing Step,
    // because that first frame runs Start.
    void Build() {
        Object* controllers = world().CreateObject("Controllers");
        wallet = controllers->AddComponent<CurrencyManager>(world().Store(), world().Clock());
        lives = controllers->AddComponent<BuyHeart>();
        plugin = controllers->AddComponent<PluginController>();
        wallet->TextCoin = Label("TextCoin");
        wallet->TextHeart = Label("TextHeart");
        wallet->ObjectInfi = world().CreateObject("Infi");
        wallet->CoinReceive = world().CreateObject("CoinReceive");
        // The two receivers get distinct positions away from the origin, so a test can tell from
        // an item's position which one it flew to.
        wallet->CoinReceive.Get()->SetPosition({4, 9, 0});
        wallet->HammerReceive = world().CreateObject("TextSkillHammer");
        wallet->HammerReceive.Get()->SetPosition({-3, -8, 0});
        wallet->StarParent = world().CreateObject("StarLayer");
        wallet->spritesEffect = {"coin", "hammer", "refresh", "hand"};

        Object* popup = world().CreateObject("PopupHeart");
        lives->Group = popup->AddComponent<CanvasGroup>();
        // The popup starts both transparent and inactive, as a closed one.
        lives->Group->Alpha = 0;
        popup->SetActive(false);
        lives->Cost = 100;
        lives->TextCost = Label("TextCost");
        lives->TextTimeGetHeart = Label("TextTimeGetHeart");
        lives->ButtonBuyByCoin = world().CreateObject("ButtonBuy")->AddComponent<Button>();
        // One heart per possible life, so the list's length follows MaxHeart if that changes.
        for (int i = 0; i < CurrencyManager::MaxHeart; ++i)
            lives->Hearts.push_back(world().CreateObject("Heart" + std::to_string(i), popup));
        Step();
    }

    Text* Label(std::string name) {
        return world().CreateObject(std::move(name))->AddComponent<Text>();
    }

    void AdvanceMinutes(int64_t minutes) { clock.AdvanceSeconds(minutes * 60); }
    // The stored date-time `minutes` before the clock's time.
    std::string MinutesAgo(int64_t minutes) const {
        // For 90 minutes the text lies 5400 seconds before the clock's present time; a negative
        // argument gives a time ahead of it.
        return FormatDateTime(FromSeconds(ToSeconds(clock.Now()) - minutes * 60));
    }

    CurrencyManager* wallet = nullptr;
    BuyHeart* lives = nullptr;
    PluginController* plugin = nullptr;
};

}  // namespace hexolo::testing
