/*
 * Keeps the player's balances in memory, writes changes through to a key-value store, and flies
 * reward items to their on-screen counters. A coin reward takes two steps: SetPrefabCoin stores it
 * as in flight, then PlayReceiveCoinEffect launches pooled StarEffect items, whose landings call
 * SetTextCoin to move the amount into the shown balance. Lives add a timed unlimited mode, which
 * SetInfiHeart starts and Update ends once the expiry has passed.
 */
#include "meta/wallet/CurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RangedRead.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/lives/BuyHeart.h"
#include "meta/wallet/StarEffect.h"

namespace hexolo {

CurrencyManager* CurrencyManager::Instance = nullptr;

namespace {

constexpr const char* kCoinKey = "CurrencyCoin";
constexpr const char* kInfiHeartKey = "TimeInfiHeart";

}  // namespace

CurrencyManager::CurrencyManager(KeyValueStore& store, WallClock& clock)
    : store_(store), clock_(clock) {
    if (Instance == nullptr) Instance = this;
    // Every balance is read within its range, so that no later credit can overflow it.
    const auto balance = [this](const char* key, int32_t defaultValue) {
        return ReadIntInRange(store_, key, defaultValue, 0, MaxCounter);
    };
    Coin = balance(kCoinKey, 0);
    CoinPiggy = balance("CurrencyCoinPiggy", 0);
    PencilCollect = balance("PencilCollect", 0);
    CountSkillHammer = balance("CountSkillHammer", 1);
    CountSkillSpawn = balance("CountSkillSpawn", 1);
    CountSkillHand = balance("CountSkillHand", 1);
    CountWin = balance("CountWin", 0);
    Heart = ReadIntInRange(store_, "Heart", MaxHeart, 0, MaxHeart);
    if (auto expiry = ParseDateTime(store_.GetString(kInfiHeartKey, ""))) {
        TimeInfiHeart = *expiry;
        IsInfiHeart = ToSeconds(*expiry) > ToSeconds(clock_.Now());
    }
    SetTextCoin(0);
}

CurrencyManager::~CurrencyManager() {
    if (Instance == this) Instance = nullptr;
}

void CurrencyManager::Start() {
    // The scene sets the labels and the badge after creating the wallet.
    ShowCoin();
    ShowInfiBadge();
}

void CurrencyManager::Update(float dt) {
    if (!IsInfiHeart) return;
    TimeUpdate += dt;
    if (TimeUpdate <= LabelRefreshTime) return;
    TimeUpdate = 0;
    UpdateInfiHeart();
}

// Coins.

void CurrencyManager::WriteCoin() {
    store_.SetInt(kCoinKey, StoredCoin());
}

void CurrencyManager::ShowCoin() {
    if (TextCoin != nullptr) TextCoin->SetText(std::to_string(Coin));
}

// Balances stay within 0..MaxCounter: a credit past the top is capped, and the stored coin balance
// (shown coins plus those in flight) is capped as a whole.

void CurrencyManager::SetCoin(int32_t addCoin) {
    Coin = AddClamped(Coin, addCoin, 0, MaxCounter - coinInFlight_);
    WriteCoin();
    ShowCoin();
}

// Leaves Coin and its label as they are. With Coin at 100, a credit of 30 stores 130; when a coin
// worth 1 lands, SetTextCoin makes that 101 shown and 29 in flight, still 130.
void CurrencyManager::SetPrefabCoin(int32_t addCoin) {
    coinInFlight_ = AddClamped(coinInFlight_, addCoin, 0, MaxCounter - Coin);
    WriteCoin();
}

// Moves an amount from in flight to shown. The sum stays the same as long as that much was
// credited before, which is why the store is not written here.
void CurrencyManager::SetTextCoin(int32_t AddPoint) {
    Coin = AddClamped(Coin, AddPoint);
    if (coinInFlight_ > 0) coinInFlight_ = std::max(0, coinInFlight_ - AddPoint);
    coinInFlight_ = std::min(coinInFlight_, MaxCounter - Coin);
    ShowCoin();
}

void CurrencyManager::SetCoinPiggy(int32_t addCoin) {
    CoinPiggy = AddClamped(CoinPiggy, addCoin);
    store_.SetInt("CurrencyCoinPiggy", CoinPiggy);
}

void CurrencyManager::SetPencilCollect(int32_t addCoin) {
    PencilCollect = AddClamped(PencilCollect, addCoin);
    store_.SetInt("PencilCollect", PencilCollect);
}

// Boosters.

void CurrencyManager::AddCount(const char* key, int32_t& count, int32_t& pending, int32_t add,
                               bool stored) {
    // Each side is clamped against the other, so the stored sum stays within 0 to MaxCounter. With
    // count 1, a stored credit of 3 makes pending 3 and writes 4; using one then makes count 0 and
    // writes 3. Pending is not folded into count here: the next wallet constructed reads the sum
    // as its count.
    if (stored)
        pending = AddClamped(pending, add, -count, MaxCounter - count);
    else
        count = AddClamped(count, add, -pending, MaxCounter - pending);
    store_.SetInt(key, count + pending);
}

void CurrencyManager::SetCountSkillHammer(int32_t add) {
    AddCount("CountSkillHammer", CountSkillHammer, pendingHammer_, add, false);
}
void CurrencyManager::SetCountSkillSpawn(int32_t add) {
    AddCount("CountSkillSpawn", CountSkillSpawn, pendingSpawn_, add, false);
}
void CurrencyManager::SetCountSkillHand(int32_t add) {
    AddCount("CountSkillHand", CountSkillHand, pendingHand_, add, false);
}
void CurrencyManager::SetPrefabHammer(int32_t addCoin) {
    AddCount("CountSkillHammer", CountSkillHammer, pendingHammer_, addCoin, true);
}
void CurrencyManager::SetPrefabSpawn(int32_t addCoin) {
    AddCount("CountSkillSpawn", CountSkillSpawn, pendingSpawn_, addCoin, true);
}
void CurrencyManager::SetPrefabHand(int32_t addCoin) {
    AddCount("CountSkillHand", CountSkillHand, pendingHand_, addCoin, true);
}

void CurrencyManager::SetCountWin(int32_t add) {
    CountWin = AddClamped(CountWin, add);
    store_.SetInt("CountWin", CountWin);
}

void CurrencyManager::ResetCountWin() {
    CountWin = 0;
    store_.SetInt("CountWin", CountWin);
}

// Lives.

void CurrencyManager::SetHeart(int32_t add) {
    // A free spend also clears the record of the previous one, or GiveBackHeart would return a
    // life that an earlier loss took.
    if (add < 0 && IsInfiHeart) {
        heartSpent_ = 0;
        return;
    }
    // Tested before Heart changes, since a full stock cannot be recognised afterwards. With no
    // BuyHeart instance, the current time is stored under its key instead.
    if (Heart == MaxHeart) {
        if (BuyHeart::Instance != nullptr)
            BuyHeart::Instance->StartGetLiveHeart();
        else
            store_.SetString(BuyHeart::MarkKey, FormatDateTime(clock_.Now()));
    }
    const int32_t before = Heart;
    Heart = AddClamped(Heart, add, 0, MaxHeart);
    // Records what the clamp let through: a spend of 1 from 1 life records 1, from 0 lives records
    // 0. Credits leave the record as it is.
    if (add < 0) heartSpent_ = before - Heart;
    store_.SetInt("Heart", Heart);
    ShowHeart();
}

void CurrencyManager::GiveBackHeart() {
    const int32_t spent = std::exchange(heartSpent_, 0);
    if (spent > 0) SetHeart(spent);
}

void CurrencyManager::ShowHeart() {
    if (TextHeart != nullptr)
        TextHeart->SetText(std::to_string(Heart) + "/" + std::to_string(MaxHeart));
}

bool CurrencyManager::InfiHeartRunning(const DateTime& now) const {
    return IsInfiHeart && ToSeconds(now) < ToSeconds(TimeInfiHeart);
}

void CurrencyManager::SetInfiHeart(float Time) {
    const DateTime now = clock_.Now();
    // With 10 minutes still running, a grant of 30 ends 40 minutes from now; with none running it
    // ends in 30. Fractions are rounded to whole seconds, so 0.5 gives 30 seconds.
    const DateTime base = InfiHeartRunning(now) ? TimeInfiHeart : now;
    const auto seconds = static_cast<int64_t>(std::llround(static_cast<double>(Time) * 60.0));
    TimeInfiHeart = FromSeconds(ToSeconds(base) + seconds);
    store_.SetString(kInfiHeartKey, FormatDateTime(TimeInfiHeart));
    IsInfiHeart = true;
    ShowInfiBadge();
}

void CurrencyManager::ShowInfiBadge() {
    if (ObjectInfi != nullptr) ObjectInfi->SetActive(IsInfiHeart);
}

void CurrencyManager::UpdateInfiHeart() {
    const DateTime now = clock_.Now();
    if (!InfiHeartRunning(now)) {
        IsInfiHeart = false;
        ShowHeart();
        ShowInfiBadge();
        return;
    }
    if (TextHeart == nullptr) return;
    const int64_t left = ToSeconds(TimeInfiHeart) - ToSeconds(now);
    const int64_t hours = left / 3600 % 24;  // days are not shown
    const int64_t minutes = left / 60 % 60;
    const int64_t seconds = left % 60;
    // With 3725 seconds left the label reads "1h 2m"; with 125 left it reads "2m 5s".
    TextHeart->SetText(hours == 0 ? std::to_string(minutes) + "m " + std::to_string(seconds) + "s"
                                  : std::to_string(hours) + "h " + std::to_string(minutes) + "m");
}

// Fly-in effects.

bool CurrencyManager::CanFly(const Object* destination) const {
    return destination != nullptr && (StarParent == nullptr || StarParent->ActiveInHierarchy());
}

Object* CurrencyManager::CoinDestination() const {
    for (const Handle<Object>& screen : CoinReceiveScreens)
        if (Object* counter = screen.Get(); counter != nullptr && counter->ActiveInHierarchy())
            return counter;
    return CoinReceive.Get();
}

// Unless Purchase is set, expects Count to have been credited through SetPrefabCoin already:
// landing coins change the shown balance and write nothing to the store.
void CurrencyManager::PlayReceiveCoinEffect(int32_t Count, bool Purchase, Object* tfStart,
                                            float Scale) {
    Object* destination = CoinDestination();
    if (!CanFly(destination)) {
        // Nothing to fly with: the coins land at once rather than never.
        if (!Purchase && Count > 0) SetTextCoin(Count);
        return;
    }
    Fly(Count, Purchase, tfStart, destination, SpriteCoin, &StarEffect::MoveCurve, Scale);
}

// Unlike the coin version this needs no fallback: the amount handed to the item is not paid out by
// StarEffect::Land, so a skipped flight changes no count. The spawn and hand versions work the
// same way.
void CurrencyManager::PlayReceiveHammerEffect(int32_t Count, bool Purchase, Object* tfStart) {
    if (CanFly(HammerReceive.Get()))
        Fly(Count, Purchase, tfStart, HammerReceive.Get(), SpriteHammer,
            &StarEffect::MoveCurveHammer, 1);
}

void CurrencyManager::PlayReceiveSpawnEffect(int32_t Count, bool Purchase, Object* tfStart) {
    if (CanFly(SpawnReceive.Get()))
        Fly(Count, Purchase, tfStart, SpawnReceive.Get(), SpriteSpawn, &StarEffect::MoveCurveSpawn,
            1);
}

void CurrencyManager::PlayReceiveHandEffect(int32_t Count, bool Purchase, Object* tfStart) {
    if (CanFly(HandReceive.Get()))
        Fly(Count, Purchase, tfStart, HandReceive.Get(), SpriteHand, &StarEffect::MoveCurveHand, 1);
}

void CurrencyManager::Fly(int32_t count, bool purchase, Object* start, Object* destination,
                          size_t sprite, Launch launch, float sizeFactor) {
    // Caps the number of items, not the reward. For 50 coins, 20 items fly: 19 carry 1 and the
    // last carries 50 - 20 + 1 = 31. A count of zero or less launches nothing.
    const int32_t n = std::min(count, MaxFlyItems);
    if (n <= 0) return;
    const Vec3 from = start != nullptr ? start->Position() : Vec3::Zero();
    const Vec3 to = destination->Position();
    for (int32_t i = 0; i < n; ++i) {
        StarEffect* star = GetAStar();
        if (star->Icon != nullptr && sprite < spritesEffect.size())
            star->Icon->Sprite = spritesEffect[sprite];
        Object& item = star->Owner();
        item.SetLocalScale(item.LocalScale() * sizeFactor);
        // Must come before the launch, which reads the item's position as the start of its flight.
        item.SetPosition(from);
        // The last item carries the rest, so the amounts add up to count.
        const int32_t amount = purchase ? 0 : (i < n - 1 ? 1 : count - n + 1);
        (star->*launch)(to, amount);
    }
}

// An inactive item is free: StarEffect::Land deactivates it on arrival. Expired entries in Stars
// are passed over and stay in the list.
StarEffect* CurrencyManager::GetAStar() {
    for (const auto& weak : Stars) {
        const std::shared_ptr<Object> item = weak.lock();
        if (item == nullptr || item->ActiveSelf() || item->IsDestroyed()) continue;
        auto* star = item->GetComponent<StarEffect>();
        if (star == nullptr) continue;
        item->SetActive(true);
        // A recycled coin item still holds its old amount, and MoveCurveHammer and its siblings do
        // not reset it; without this line a booster item would pay coins on landing.
        star->AddCoin = 0;
        return star;
    }
    World& world = GetWorld();
    StarEffect* star = StarPrefab ? StarPrefab(world, StarParent) : nullptr;
    if (star == nullptr) star = world.CreateObject("Star", StarParent)->AddComponent<StarEffect>();
    star->Owner().SetActive(true);
    star->AddCoin = 0;
    Stars.push_back(star->Owner().Weak());
    return star;
}

}  // namespace hexolo
