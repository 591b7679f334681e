/*
 * Switches between the home, collection and ranking screens from a row of tabs. A tap either makes
 * the tapped tab say it is coming and changes nothing else, or restyles the tabs, opens the new
 * screen, closes the old one and then records the selection. The screens are reached through their
 * global instances, so a collection or ranking tab whose controller was not made cannot be opened.
 */
#include "meta/home/BottomPanelController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RangedRead.h"
#include "engine/ui/Image.h"
#include "meta/LevelFlow.h"
#include "meta/collection/CollectionController.h"
#include "meta/home/HomeController.h"
#include "meta/home/ItemBottom.h"
#include "net/account/UserController.h"
#include "net/tournament/RankController.h"

namespace hexolo {

BottomPanelController* BottomPanelController::Instance = nullptr;

namespace {

int32_t LevelUnlockTournament() {
    const UserController* user = UserController::GetInstance();
    return user != nullptr ? user->LevelUnlockTournament()
                           : UserController::DefaultLevelUnlockTournament;
}

}  // namespace

BottomPanelController::BottomPanelController() {
    // The first instance keeps the pointer; a later one leaves it alone, which is why the
    // destructor clears it just for its owner.
    if (Instance == nullptr) Instance = this;
}

BottomPanelController::~BottomPanelController() {
    if (Instance == this) Instance = nullptr;
}

// Matches on Id rather than on list position, and skips null entries; an unknown id gives null,
// which callers must check.
ItemBottom* BottomPanelController::Item(int32_t id) const {
    for (ItemBottom* item : ListItemBottom)
        if (item != nullptr && item->Id == id) return item;
    return nullptr;
}

void BottomPanelController::Start() {
    for (ItemBottom* item : ListItemBottom) {
        if (item == nullptr) continue;
        if (item->Id == IdSelect)
            item->ShowButton();
        else
            item->HideButton();
        if (item->MyImage != nullptr) item->MyImage->Tint = ListColor[item->Id == IdSelect ? 0 : 2];
    }
    // With an unlock level of 20, index 20 is the first that passes, which the home screen labels
    // LEVEL 21.
    if (CurrentLevel() >= LevelUnlockTournament()) ActiveButtonRank();
}

void BottomPanelController::ActiveButtonRank() {
    RankActive = true;
    ItemBottom* rank = Item(TabRank);
    if (rank != nullptr && rank->Icon != nullptr && !SpriteActive.empty())
        rank->Icon->Sprite = SpriteActive;
}

int32_t BottomPanelController::CurrentLevel() const {
    return LevelFlow::Instance != nullptr
               ? LevelFlow::Instance->LevelIndex()
               : ReadIntInRange(GetWorld().Store(), "CurrentLevel", 0, 0, LevelFlow::MaxLevel);
}

bool BottomPanelController::ScreenReady(int32_t id) {
    return id == TabHome || (id == TabCollection && CollectionController::Instance != nullptr) ||
           (id == TabRank && RankController::Instance != nullptr);
}

void BottomPanelController::OnButtonSelectItem(int32_t Id) {
    if (Id == IdSelect) return;
    ItemBottom* next = Item(Id);
    if (next == nullptr) return;
    // Refusal comes before any restyling, so the old tab stays selected. The level is checked
    // afresh on each tap, whatever RankActive says.
    if ((Id == TabRank && CurrentLevel() < LevelUnlockTournament()) || !ScreenReady(Id)) {
        next->ShowNoticeComming();
        return;
    }
    ItemBottom* previous = Item(IdSelect);
    next->ShowButton();
    if (previous != nullptr) previous->HideButton();
    for (ItemBottom* item : ListItemBottom) {
        if (item == nullptr || item->MyImage == nullptr) continue;
        // Going from tab 0 to 1 gives tab 1 colour 0, tab 0 colour 1 and tab 2 colour 2.
        const size_t colour = item == next ? 0 : item == previous ? 1 : 2;
        item->MyImage->Tint = ListColor[colour];
    }
    OpenScreen(Id);
    // IdSelect still names the old tab here, so it must change after this call.
    CloseScreen(IdSelect);
    IdSelect = Id;
}

void BottomPanelController::OpenScreen(int32_t id) {
    HomeController* home = HomeController::Instance;
    if (id == TabHome) {
        // Show(0) also turns the lives board back on, undoing what the other tabs do below.
        if (home != nullptr) home->Show(0);
        return;
    }
    // The collection and ranking screens cover the lives board.
    if (home != nullptr && home->BoardHeart != nullptr) home->BoardHeart->SetActive(false);
    if (id == TabCollection && CollectionController::Instance != nullptr)
        CollectionController::Instance->Show();
    if (id == TabRank && RankController::Instance != nullptr) RankController::Instance->Show();
}

void BottomPanelController::CloseScreen(int32_t id) {
    HomeController* home = HomeController::Instance;
    if (id == TabHome && home != nullptr) home->Hide([] {});
    if (id == TabCollection && CollectionController::Instance != nullptr)
        CollectionController::Instance->Hide();
    if (id == TabRank && RankController::Instance != nullptr) RankController::Instance->Hide();
}

}  // namespace hexolo
