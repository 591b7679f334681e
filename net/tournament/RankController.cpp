/*
 * Runs the ranking screen: opening it logs the player in, waits for the login and requests the
 * list, and ShowRank fills rows, podium and scroll position once a list is handed in. The player's
 * name, avatar, rank and score stay in UserController and are read afresh for each update.
 * UpdateRankMe and UpdateAvatar copy them to up to three places: the pinned row, the player's list
 * row and the podium. The class's own running state is the spinner's timer and the handle of the
 * login wait.
 */
#include "net/tournament/RankController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/NetHost.h"
#include "net/account/PopupReAvatar.h"
#include "net/account/PopupRename.h"
#include "net/account/UserController.h"

namespace hexolo {

RankController* RankController::Instance = nullptr;

namespace {

UserController* User() {
    return UserController::GetInstance();
}

void PlayClick() {
    if (NetHost::Instance != nullptr) NetHost::Instance->PlayClick();
}

}  // namespace

RankController::RankController() {
    if (Instance == nullptr) Instance = this;
}

RankController::~RankController() {
    // A second controller never takes over the role, so its destruction must not clear the first
    // one's entry.
    if (Instance == this) Instance = nullptr;
}

void RankController::Start() {
    // The listener captures this, so the field must not fire it after the controller is gone.
    if (RankMe != nullptr && RankMe->InputField != nullptr)
        RankMe->InputField->OnEndEdit.AddListener([this](const std::string&) { Rename(); });
}

void RankController::Update(float dt) {
    // Polled on each frame and ahead of the loading test, so the coin text keeps up whether or not
    // the spinner turns.
    if (TextCoin != nullptr && NetHost::Instance != nullptr)
        TextCoin->SetText(std::to_string(NetHost::Instance->ShownCoins()));
    // Passing this test also proves that ImageRotate is not null, which the lines below rely on.
    if (!IsLoading()) return;
    Vec3 turn = ImageRotate->LocalEulerAngles();
    turn.z -= SpinnerSpeed * dt;
    ImageRotate->SetLocalEulerAngles(turn);
    loadingTime_ += dt;
    // The spinner gives up by itself when no one hides it; ShowLoading restarts the time from 0.
    if (loadingTime_ > SpinnerTimeout) HideLoading();
}

// --- Showing -----------------------------------------------------------------------------------

void RankController::Show() {
    if (UserController* user = User()) user->Login();
    Panel::Show();
    // One wait at a time, however often the screen is opened.
    if (waitRoutine_ != 0) StopRoutine(waitRoutine_);
    waitRoutine_ = StartRoutine(WaitLoginThenRequest());
    // The old rows must be hidden before ShowTime, which decides whether to show the waiting text
    // by looking at the first row.
    HideRows();
    if (User() != nullptr) ShowTime(User()->GetTimeRemainTournament());
    UpdateRankMe();
    UpdateAvatar();
}

Routine RankController::WaitLoginThenRequest() {
    // One frame passes even when the player is already logged in, so Show has stored the handle
    // before it is cleared below.
    co_await NextFrame();
    UserController* user = User();
    while (user != nullptr && !user->IsLogined()) {
        co_await NextFrame();
        // Fetched anew after each wait, since the user controller may have gone during the frame;
        // a null ends the loop and no request is made.
        user = User();
    }
    // The wait is over, so a later Show has no routine left to stop.
    waitRoutine_ = 0;
    if (user != nullptr) user->RequestGetListRanks(true);
}

void RankController::DoneShow() {
    if (UserController* user = User()) user->RequestGetRewardTopOldSeason();
}

void RankController::HideRows() {
    for (ItemRank* row : Items)
        if (row != nullptr) row->Owner().SetActive(false);
}

void RankController::ShowRank(const std::vector<UserRankData>& ranks, const UserRankData& rankMe) {
    // The shorter of the two decides: 60 entries on 50 rows show 50, while 2 entries show 2 rows
    // and leave the third podium place to be cleared.
    const size_t shown = std::min(ranks.size(), Items.size());
    for (size_t i = 0; i < shown; ++i) {
        if (i < Top3.size() && Top3[i] != nullptr) Top3[i]->ShowTop(ranks[i]);
        Items[i]->Owner().SetActive(true);
        Items[i]->Show(ranks[i]);
    }
    for (size_t i = shown; i < Items.size(); ++i) Items[i]->Owner().SetActive(false);
    // A short list leaves podium places empty: nothing of an earlier list stays on them.
    for (size_t i = shown; i < Top3.size(); ++i)
        if (Top3[i] != nullptr) Top3[i]->Clear();
    if (ScrollRect != nullptr && ScrollRect->Content != nullptr && !Items.empty()) {
        const RectTransform* first = Items[0]->Owner().GetComponent<RectTransform>();
        // The distance from one row to the next. With rows 100 high and a RowGap of 10, three
        // shown rows make the content 330 high. This is set before ScrollTo so that scrolling
        // works on the new list's height.
        const float step = first != nullptr ? first->SizeDelta.y + RowGap : 0;
        ScrollRect->Content->SizeDelta.y = static_cast<float>(shown) * step;
    }
    // Rank is zero-based here and serves directly as the row index, so 4 means the fifth row. A
    // negative rank counts as 0 and leads to the first row; one beyond the shown rows leaves the
    // scroll position alone.
    const size_t mine = static_cast<size_t>(std::max(rankMe.Rank, 0));
    if (mine < shown) ScrollTo(*Items[mine]);
    if (TextWait != nullptr) TextWait->Owner().SetActive(false);
    // These two come after the rows are filled, so the player's current name and avatar replace
    // those the received entries carried.
    UpdateRankMe();
    UpdateAvatar();
}

void RankController::ScrollTo(const ItemRank& row) {
    const RectTransform* rect = row.Owner().GetComponent<RectTransform>();
    const RectTransform* view = ScrollRect->ViewRect();
    if (rect == nullptr || view == nullptr) return;
    // The content position that brings the row into the middle of the view, within the list.
    Vec2 target = ScrollRect->GetSnapToPositionToBringChildIntoView(*rect);
    target.x = ScrollRect->ContentPosition().x;
    // A snap position of 100 in a view 400 high gives -100, which is clamped to 0, so rows near
    // the top leave the list at its start.
    target.y = std::clamp(target.y - view->Size().y / 2, 0.f, ScrollRect->ScrollRange().y);
    const Vec2 from = ScrollRect->ContentPosition();
    hexolo::ScrollRect* scroll = ScrollRect;
    // Leftover movement or an earlier tween under the same key would compete with the new one for
    // the content position.
    scroll->StopMovement();
    GetWorld().Tweens().Cancel(static_cast<const void*>(scroll));
    // The content stands at from when t is 0, halfway at 0.5 and at target when t is 1. Both
    // points are captured by value because the tween outlives this call.
    GetWorld().Tweens().Value(
        static_cast<const void*>(scroll), 0, 1, ScrollTime,
        [scroll, from, target](float t) { scroll->SetContentPosition(from + (target - from) * t); },
        &scroll->Owner());
}

ItemRank* RankController::MyListRow() const {
    const UserController* user = User();
    const int32_t rank = user != nullptr ? user->Tournament().myRank() : 0;
    // The rank is 1-based, so rank 1 gives Items[0], and 0 stands for no rank or no user. The row
    // is found by rank alone and may be one that is hidden at the moment.
    if (rank < 1 || rank > static_cast<int32_t>(Items.size())) return nullptr;
    return Items[static_cast<size_t>(rank - 1)];
}

ItemRank* RankController::MyPodium() const {
    const UserController* user = User();
    const int32_t rank = user != nullptr ? user->Tournament().myRank() : 0;
    if (rank < 1 || rank > static_cast<int32_t>(Top3.size())) return nullptr;
    return Top3[static_cast<size_t>(rank - 1)];
}

void RankController::UpdateRankMe() {
    const UserController* user = User();
    if (user == nullptr || RankMe == nullptr) return;
    const std::string name = user->UserName();
    RankMe->ShowMe(user->Tournament().myRank(), name, user->Tournament().CurrentScore());
    // The list row and podium place are updated as well, so a new name shows without requesting
    // the list again.
    if (ItemRank* row = MyListRow()) row->SetName(name);
    if (ItemRank* podium = MyPodium()) podium->SetName(name);
}

void RankController::UpdateAvatar() {
    const UserController* user = User();
    if (user == nullptr) return;
    const int32_t avatar = user->AvatarId();
    if (RankMe != nullptr) RankMe->SetAvatar(avatar);
    if (ItemRank* row = MyListRow()) row->SetAvatar(avatar);
    if (ItemRank* podium = MyPodium()) podium->SetAvatar(avatar);
}

void RankController::ShowTime(const std::string& timeRemain) {
    if (TextTimeRemain != nullptr) TextTimeRemain->SetText(timeRemain);
    if (TextWait == nullptr) return;
    // The first row stands for the whole list: ShowRank activates it whenever there is at least
    // one entry, and HideRows deactivates it.
    const bool listShown = !Items.empty() && Items[0]->Owner().ActiveSelf();
    TextWait->Owner().SetActive(!listShown && !IsLoading());
    if (const UserController* user = User()) TextWait->SetText(user->GetWaitTimeRemainTournament());
}

// --- Spinner, info, pop-ups ----------------------------------------------------------------------

void RankController::ShowLoading() {
    // Without a spinner, IsLoading stays false and the waiting text is left as it was.
    if (ImageRotate == nullptr) return;
    ImageRotate->SetActive(true);
    loadingTime_ = 0;
    if (TextWait != nullptr) TextWait->Owner().SetActive(false);
}

void RankController::HideLoading() {
    // The waiting text stays hidden here; the next ShowTime decides whether it returns.
    if (ImageRotate != nullptr) ImageRotate->SetActive(false);
}

bool RankController::IsLoading() const {
    return ImageRotate != nullptr && ImageRotate->ActiveSelf();
}

void RankController::OnButtonInfo() {
    // The click sounds even when there is no pop-up to open.
    PlayClick();
    if (PopupInfo != nullptr) PopupInfo->SetActive(true);
}

void RankController::OnButtonCloseInfo() {
    PlayClick();
    if (PopupInfo != nullptr) PopupInfo->SetActive(false);
}

void RankController::OnButtonShowReAvatar() {
    PlayClick();
    if (PopupReAvatar::Instance != nullptr) PopupReAvatar::Instance->Show();
}

void RankController::OnButtonShowRename() {
    PlayClick();
    if (PopupRename::Instance != nullptr) PopupRename::Instance->Show();
}

// Run by the listener from Start when editing ends. It passes the text on as typed, without
// testing for an empty or unchanged name.
void RankController::Rename() {
    UserController* user = User();
    if (user == nullptr || RankMe == nullptr || RankMe->InputField == nullptr) return;
    // A refused name stays in the field as typed.
    user->Rename(RankMe->InputField->GetText());
}

}  // namespace hexolo
