/*
 * Runs the result screen from a level's end to the player's choice. Show picks the win panel or,
 * for a loss, the revive offer, which CloseSaveLife and CloseRestart swap with the lose panel. The
 * buttons then pass control back to LevelFlow to go on, restart, revive or leave, closing the
 * screen at once through Close or after Hide. Coins and lives go through CurrencyManager, and a
 * coin revive shares one store batch with its price.
 */
#include "meta/result/ResultController.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/LevelFlow.h"
#include "meta/lives/BuyHeart.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/account/UserController.h"
#include "net/messages/CPacketHandler.h"
#include "services/ads/PluginController.h"

namespace hexolo {

ResultController* ResultController::Instance = nullptr;

namespace {

void PlayClick() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

int32_t Score() {
    return LevelFlow::Instance != nullptr ? LevelFlow::Instance->LevelScore() : 0;
}

int32_t Level() {
    return LevelFlow::Instance != nullptr ? LevelFlow::Instance->LevelIndex() : 0;
}

void DropSavedLevel() {
    if (LevelFlow::Instance != nullptr) LevelFlow::Instance->SetCache(false);
}

}  // namespace

ResultController::ResultController() {
    if (Instance == nullptr) Instance = this;
    TimeShowPopup = FadeTime;
}

ResultController::~ResultController() {
    if (Instance == this) Instance = nullptr;
}

void ResultController::ShowPanels(bool win, bool lose, bool saveLife) {
    SetShown(ObjectWin, win);
    SetShown(ObjectLose, lose);
    SetShown(ObjectSaveLife, saveLife);
}

// The tournament counts a level's score once, however often restart is pressed.
void ResultController::ReportTournamentScore() {
    // Show clears the flag. A restart refused for lack of lives and then pressed again, or
    // followed by home, sends one score.
    if (scoreReported_) return;
    scoreReported_ = true;
    if (UserController* user = UserController::GetInstance()) user->UpdateScoreTournament(Score());
}

// The amounts are added on each call, so it must be called once per win; a score of 42 adds 42
// pencils.
void ResultController::PayWin(int32_t score) {
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    wallet->SetCoin(WinCoins);
    wallet->SetCoinPiggy(WinPiggyCoins);
    wallet->SetPencilCollect(score);
}

void ResultController::Show(bool isWin) {
    IsWin = isWin;
    ++CountShow;
    scoreReported_ = false;
    Owner().SetActive(true);
    // WatchAddCoin hides this button once its advert has paid, so each new result brings it back.
    if (ButtonAddCoin != nullptr) ButtonAddCoin->Owner().SetActive(true);
    Group().Alpha = 0;
    Panel::Show();
    const int32_t score = Score();
    if (isWin) {
        // The rewards were paid with the win (PayWin); the servers hear of it now.
        ShowPanels(true, false, false);
        if (CPacketHandler::Instance != nullptr)
            CPacketHandler::Instance->RequestUpdateScore(Level());
        ReportTournamentScore();
    } else {
        // No score is sent yet: a revive may resume the level, so the report waits for restart or
        // home.
        ShowPanels(false, false, true);
    }
    // The pencils the level paid: its score for a win (PayWin), none for a loss.
    const int32_t paid = isWin ? score : 0;
    for (Text* label : {TextCollectPen, TextCollectPen2})
        if (label != nullptr) label->SetText(std::to_string(paid));
}

void ResultController::Update(float /*dt*/) {
    if (IsWin || ButtonSaveLife == nullptr) return;
    const CurrencyManager* wallet = CurrencyManager::Instance;
    // Checked on each update because coins may change while the offer is up; 99 coins leave it
    // disabled, 100 enable it.
    ButtonSaveLife->Interactable = wallet != nullptr && wallet->Coin >= ReviveCost;
}

void ResultController::Hide(std::function<void()> actionDone) {
    Panel::Hide(std::move(actionDone));
}

void ResultController::Close() {
    // A fade still running must not go on changing a closed screen.
    GetWorld().Tweens().Cancel(static_cast<const Component*>(this));
    if (Che != nullptr) Che->SetActive(false);
    Owner().SetActive(false);
}

void ResultController::NextLevel() {
    Close();
    if (LevelFlow::Instance != nullptr) LevelFlow::Instance->NextLevel();
}

void ResultController::ResetLevel() {
    Close();
    if (LevelFlow::Instance != nullptr) LevelFlow::Instance->RestartLevel();
}

void ResultController::SaveLife() {
    Close();
    // The revived board (saved by the level) and the life given back are one unit.
    GetWorld().Store().WriteBatch([] {
        if (LevelFlow::Instance != nullptr) LevelFlow::Instance->SaveLife();
        if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->GiveBackHeart();
    });
}

void ResultController::SaveLifeByCoin() {
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr || wallet->Coin < ReviveCost) return;
    PlayClick();
    // The price and what it buys land together.
    GetWorld().Store().WriteBatch([&] {
        wallet->SetCoin(-ReviveCost);
        // SaveLife opens a batch of its own inside this one, so WriteBatch has to allow nesting
        // for price, board and life to land together.
        SaveLife();
    });
}

void ResultController::SaveLifeByWatch() {
    PlayClick();
    if (PluginController::Instance == nullptr) return;
    // The advert may end after this screen is gone.
    PluginController::Instance->ShowRewarded([screen = Handle<ResultController>(this)] {
        if (ResultController* result = screen.Get()) result->SaveLife();
    });
}

void ResultController::CloseSaveLife() {
    PlayClick();
    ShowPanels(false, true, false);
}

void ResultController::CloseRestart() {
    PlayClick();
    ShowPanels(false, false, true);
}

// The save is dropped and the score sent before the lives check, so both have happened even when
// the lives popup stops the restart. The screen then stays up and restart can be pressed again.
// Without a wallet the lives check is passed.
void ResultController::OnButtonRestart() {
    PlayClick();
    DropSavedLevel();
    ReportTournamentScore();
    const CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet != nullptr && wallet->Heart <= 0) {
        if (BuyHeart::Instance != nullptr) BuyHeart::Instance->Show();
        return;
    }
    Hide([this] {
        // ResetLevel closes the screen before the level starts over; the break advert is asked for
        // last.
        ResetLevel();
        if (PluginController::Instance != nullptr) PluginController::Instance->ShowBreakAds();
    });
}

void ResultController::OnButtonHome() {
    PlayClick();
    DropSavedLevel();
    // A win was already reported by Show.
    if (!IsWin) ReportTournamentScore();
    Hide([this] {
        Close();
        LevelFlow* flow = LevelFlow::Instance;
        if (flow == nullptr) return;
        const PluginController* plugin = PluginController::Instance;
        // With next_game at 1, a low level index leads on to the next level instead of home: index
        // 2 continues, 3 leaves through HideCanvas.
        if (plugin != nullptr && plugin->next_game == 1 && Level() <= 2)
            flow->NextLevel();
        else
            flow->HideCanvas(nullptr);
    });
}

void ResultController::WatchAddCoin() {
    PlayClick();
    if (PluginController::Instance == nullptr) return;
    PluginController::Instance->ShowRewarded([screen = Handle<ResultController>(this)] {
        ResultController* result = screen.Get();
        if (result == nullptr) return;
        if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetCoin(AdvertCoins);
        if (result->ButtonAddCoin != nullptr) result->ButtonAddCoin->Owner().SetActive(false);
    });
}

}  // namespace hexolo
