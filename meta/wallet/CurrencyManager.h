#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/platform/WallClock.h"

namespace hexolo {

class KeyValueStore;
class Object;
class StarEffect;
class Text;
class World;

// The wallet: every balance the player carries between levels, each written through to the
// store as it changes, plus the fly-in effect that carries a reward to its counter.
//
// Coin is the displayed balance. Coins credited with SetPrefabCoin are stored at once but only
// shown as their items land; until then they are held as in-flight coins, and every coin write
// stores the displayed balance plus those, so nothing credited is ever lost from the store.
class CurrencyManager : public Component {
  public:
    using StarTemplate = std::function<StarEffect*(World&, Object* parent)>;

    static constexpr int32_t MaxHeart = 5;
    static constexpr int32_t MaxFlyItems = 20;
    static constexpr float LabelRefreshTime = 1;  // seconds between infinite-lives label updates

    // Fly-in pictures, indexes into spritesEffect.
    static constexpr size_t SpriteCoin = 0;
    static constexpr size_t SpriteHammer = 1;
    static constexpr size_t SpriteSpawn = 2;
    static constexpr size_t SpriteHand = 3;

    static CurrencyManager* Instance;

    int32_t Heart = MaxHeart;
    int32_t Coin = 0;
    int32_t CoinPiggy = 0;
    int32_t PencilCollect = 0;
    int32_t CountSkillHammer = 1;
    int32_t CountSkillSpawn = 1;
    int32_t CountSkillHand = 1;
    int32_t CountWin = 0;

    // Scene values; each may be null and is then skipped.
    Text* TextCoin = nullptr;
    Text* TextHeart = nullptr;
    // Where items fly to, on other screens: weak, as those screens may go first.
    Handle<Object> CoinReceive;  // the coin counter flying coins travel to
    // The coin counters of the screens over the level (home, streak tower), the topmost first:
    // coins travel to the first of them that is on screen instead.
    std::vector<Handle<Object>> CoinReceiveScreens;
    // The booster count labels on the level screen, where booster items travel to.
    Handle<Object> HammerReceive;
    Handle<Object> SpawnReceive;
    Handle<Object> HandReceive;

    float TimeUpdate = 0;
    bool IsInfiHeart = false;
    DateTime TimeInfiHeart{};  // expiry; meaningful while IsInfiHeart
    Object* ObjectInfi = nullptr;

    // Makes one flying item; without one a bare item with no picture is made.
    StarTemplate StarPrefab;
    Object* StarParent = nullptr;            // the layer of flying items; the scene root when null
    std::vector<std::string> spritesEffect;  // coin, hammer, refresh, hand
    // Every item made so far; it only grows. Held weakly: a destroyed layer takes its items.
    std::vector<std::weak_ptr<Object>> Stars;

    // Reads every balance from the store and restores infinite lives.
    CurrencyManager(KeyValueStore& store, WallClock& clock);
    ~CurrencyManager() override;

    void Start() override;
    void Update(float dt) override;

    void SetCoin(int32_t addCoin);
    // Stores the credit now; the displayed balance follows as the fly-in's coins land.
    void SetPrefabCoin(int32_t addCoin);
    // Raises the displayed balance only; called by a landing coin.
    void SetTextCoin(int32_t AddPoint);
    void SetCoinPiggy(int32_t addCoin);
    void SetPencilCollect(int32_t addCoin);
    void SetCountSkillHammer(int32_t add);
    void SetCountSkillSpawn(int32_t add);
    void SetCountSkillHand(int32_t add);
    // Store a booster credit without touching the count held in memory.
    void SetPrefabHammer(int32_t addCoin);
    void SetPrefabSpawn(int32_t addCoin);
    void SetPrefabHand(int32_t addCoin);
    void SetCountWin(int32_t add);
    void ResetCountWin();

    // Lives: nothing is spent while lives are unlimited; the first life to leave a full stock
    // starts the refill clock.
    void SetHeart(int32_t add);
    // A revive: gives back what the latest spend really took, once. A loss during infinite
    // lives or from an empty stock took nothing, so nothing comes back.
    void GiveBackHeart();
    // Grants `Time` minutes of infinite lives, extending any that are running.
    void SetInfiHeart(float Time);

    // Items fly from tfStart (the world origin when null) to the counter. Unless Purchase (the
    // coins were already shown), the items together add Count to the displayed balance.
    void PlayReceiveCoinEffect(int32_t Count, bool Purchase, Object* tfStart, float Scale);
    // Booster items only animate; the caller has changed the count.
    void PlayReceiveHammerEffect(int32_t Count, bool Purchase, Object* tfStart);
    void PlayReceiveSpawnEffect(int32_t Count, bool Purchase, Object* tfStart);
    void PlayReceiveHandEffect(int32_t Count, bool Purchase, Object* tfStart);
    // A free item from the pool, activated; a new one when all are in flight.
    StarEffect* GetAStar();

    // The coin balance as stored: the displayed one plus the coins still in flight.
    int32_t StoredCoin() const { return Coin + coinInFlight_; }
    int32_t CoinInFlight() const { return coinInFlight_; }

  private:
    using Launch = void (StarEffect::*)(const Vec3&, int32_t);

    void WriteCoin();
    // count += add (or pending += add when `stored` only), then stores count + pending.
    void AddCount(const char* key, int32_t& count, int32_t& pending, int32_t add, bool stored);
    void ShowCoin();
    void ShowHeart();
    void ShowInfiBadge();
    void UpdateInfiHeart();
    bool InfiHeartRunning(const DateTime& now) const;
    // The coin counter on screen.
    Object* CoinDestination() const;
    // Whether items can fly to `destination` now: it is set and the item layer is live.
    bool CanFly(const Object* destination) const;
    void Fly(int32_t count, bool purchase, Object* start, Object* destination, size_t sprite,
             Launch launch, float sizeFactor);

    KeyValueStore& store_;
    WallClock& clock_;
    int32_t coinInFlight_ = 0;
    // Booster credits stored by SetPrefab*: kept in every later write of that count.
    int32_t pendingHammer_ = 0;
    int32_t pendingSpawn_ = 0;
    int32_t pendingHand_ = 0;
    int32_t heartSpent_ = 0;  // lives taken by the latest spend
};

}  // namespace hexolo
