/*
 * Runs the home screen: it shows the saved progress, keeps the wallet and lives readouts current
 * and hands over to a level, a picture or another feature. Launch reads the saved picture count
 * before anything is drawn from it, and Show refreshes the labels on each return. UnlockPicture
 * counts finished pictures and so doubles as the index of the open one, while IndexPicture follows
 * the carousel. Leaving for a level, the collection or a drawing goes through Hide, whose action
 * opens the next screen; the very first start skips that step.
 */
#include "meta/home/HomeController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RangedRead.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScroll.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/NoticeIcon.h"
#include "meta/LevelFlow.h"
#include "meta/daily/DailyRewardController.h"
#include "meta/collection/CollectionController.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/lives/BuyHeart.h"
#include "meta/settings/SoundController.h"
#include "meta/streak/StreakController.h"
#include "meta/wallet/CurrencyManager.h"
#include "meta/wheel/WheelSpinController.h"
#include "services/ads/PluginController.h"

namespace hexolo {

HomeController* HomeController::Instance = nullptr;

namespace {

constexpr const char* kUnlockPictureKey = "UnlockPicture";
constexpr const char* kFirstOpenKey = "FirstOpen";
const Vec3 kDrawNoticeAt{300, 100, 0};

void PlayClick() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Ratios may pass 1: 33 finished pictures over a CollectionSize of 30 give 1.1, which the clamp
// shows as a full ring.
void SetFill(Image* ring, float amount) {
    if (ring != nullptr) ring->FillAmount = std::clamp(amount, 0.f, 1.f);
}

}  // namespace

HomeController::HomeController() {
    if (Instance == nullptr) Instance = this;
    TimeShowPopup = FadeTime;
}

HomeController::~HomeController() {
    if (Instance == this) Instance = nullptr;
}

std::string HomeController::PercentText(int32_t currentPoint, int32_t maxPoint) {
    // Widened to 64 bits before the multiplication, since 30,000,000 points times 100 would
    // overflow 32. The division drops the fraction: 2 of 3 gives 66, so 100 appears when the last
    // point is done.
    const int64_t percent = maxPoint == 0 ? 0 : static_cast<int64_t>(currentPoint) * 100 / maxPoint;
    return std::to_string(percent) + "%";
}

int32_t HomeController::CurrentLevel() const {
    return LevelFlow::Instance != nullptr
               ? LevelFlow::Instance->LevelIndex()
               : ReadIntInRange(GetWorld().Store(), "CurrentLevel", 0, 0, LevelFlow::MaxLevel);
}

// With every picture finished UnlockPicture equals the count and is no valid page, so the page now
// shown is kept.
int32_t HomeController::HomePage() const {
    return UnlockPicture < PictureCount() ? UnlockPicture : IndexPicture;
}

void HomeController::ReadPictures() {
    // UnlockPicture may equal the count, which means all finished, but IndexPicture must stay a
    // valid position: with 5 pictures and 5 stored, they become 5 and 4. An empty list leaves
    // IndexPicture at 0, hence the range checks elsewhere.
    UnlockPicture = IndexPicture = std::max(0, GetWorld().Store().GetInt(kUnlockPictureKey, 0));
    if (UnlockPicture >= PictureCount()) IndexPicture = std::max(0, PictureCount() - 1);
    MoveDrawNotice();
}

void HomeController::MoveDrawNotice() {
    // With all pictures finished the badge stays where it was, and Update keeps it hidden.
    if (NoticeDraw == nullptr || UnlockPicture >= PictureCount()) return;
    const PictureDraw* picture = ListPicture[static_cast<size_t>(UnlockPicture)];
    if (picture == nullptr || picture->ButtonDraw == nullptr) return;
    Object* button = &picture->ButtonDraw->Owner();
    Object& badge = NoticeDraw->Owner();
    // Moved before it is placed, because the position below is relative to the new parent.
    badge.SetParent(button, false);
    if (RectTransform* rect = badge.GetComponent<RectTransform>())
        rect->SetAnchoredPosition({kDrawNoticeAt.x, kDrawNoticeAt.y});
    else
        badge.SetLocalPosition(kDrawNoticeAt);
}

void HomeController::Launch() {
    ReadPictures();
    if (CollectionController::Instance != nullptr) CollectionController::Instance->CheckNotice();
    ShowLabels();
    KeyValueStore& store = GetWorld().Store();
    if (store.GetInt(kFirstOpenKey, 0) == 0) {
        // Set before the level opens, so the next start takes the usual route.
        store.SetInt(kFirstOpenKey, 1);
        SetShown(BoardHeart, false);
        Owner().SetActive(false);
        PlayLevel();
        return;
    }
    if (ScrollSnapRect != nullptr) {
        ScrollSnapRect->StartingPage = HomePage();
        ScrollSnapRect->SetPage(HomePage(), false);
    }
    Show(0);
}

void HomeController::ShowLabels() {
    if (TextLevel != nullptr) TextLevel->SetText("LEVEL " + std::to_string(CurrentLevel() + 1));
    CheckButton();
    SetFillCollection(static_cast<float>(UnlockPicture) / CollectionSize);
    ShowIndexPicture();
    ShowTextProcess();
}

void HomeController::SetFeaturesShown(bool shown) {
    SetShown(TopPanel, shown);
    SetShown(BottomPanel, shown);
    SetShown(ListButton, shown);
}

void HomeController::Show(int32_t game) {
    ++CountShow;
    if (PluginController::Instance != nullptr) PluginController::Instance->HideBanner();
    if (SoundController::Instance != nullptr) SoundController::Instance->ShowHomeMusic();
    // Switched on by itself because the play button and the other tabs switch it off apart from
    // its parent, the top panel.
    SetShown(BoardHeart, true);
    SetFeaturesShown(true);
    ShowLabels();
    Panel::Show();
    const CurrencyManager* wallet = CurrencyManager::Instance;
    // Back from one of the first two levels with 100 pencils or more, the player goes straight on
    // to the first picture. Panel::Show has already run, so ShowDraw can leave by the normal Hide.
    if (game == 1 && CurrentLevel() <= 1 && wallet != nullptr &&
        wallet->PencilCollect >= FirstDrawPencils)
        ShowDraw(0);
}

void HomeController::DoneShow() {
    // Returns the carousel to the open picture, which may have changed since the last visit.
    if (ScrollSnapRect != nullptr) ScrollSnapRect->SetPage(HomePage());
}

void HomeController::Hide(std::function<void()> actionDone) {
    // The home screen always leaves at once; the action (if any) runs a frame later.
    Panel::Hide(actionDone ? std::move(actionDone) : [] {});
}

void HomeController::Update(float /*dt*/) {
    // The wallet is read on every update, so spending and winning need no call to this screen.
    const CurrencyManager* wallet = CurrencyManager::Instance;
    const int32_t pencils = wallet != nullptr ? wallet->PencilCollect : 0;
    if (TextPencil != nullptr) TextPencil->SetText(std::to_string(pencils));
    if (TextCoin != nullptr && wallet != nullptr) TextCoin->SetText(std::to_string(wallet->Coin));
    if (NoticeDraw != nullptr) {
        // Strictly more than the limit: 200 pencils hide the badge, 201 show it.
        if (UnlockPicture < PictureCount() && pencils > DrawNoticePencils)
            NoticeDraw->Show();
        else
            NoticeDraw->Hide();
    }
    const PictureDraw* shown =
        IndexPicture < PictureCount() ? ListPicture[static_cast<size_t>(IndexPicture)] : nullptr;
    // The tag marks a page that is open or already passed and still not fully coloured; pages past
    // UnlockPicture and an empty list hide it.
    SetShown(CountFill, UnlockPicture >= IndexPicture && shown != nullptr && !shown->IsFinished());
    ShowLives();
}

void HomeController::ShowLives() {
    const CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    if (TextHeart != nullptr)
        TextHeart->SetText(wallet->IsInfiHeart ? "+" : std::to_string(wallet->Heart));
    if (TextHeartTime == nullptr) return;
    if (wallet->IsInfiHeart) {
        TextHeartTime->SetText("UNLIMITED");
    } else if (wallet->Heart >= CurrencyManager::MaxHeart || BuyHeart::Instance == nullptr) {
        TextHeartTime->SetText("FULL");
    } else {
        // What is left is the refill time less the seconds since TimeGetHeart: 100 seconds in,
        // RefillSeconds minus 100.
        const int64_t passed =
            ToSeconds(GetWorld().Clock().Now()) - ToSeconds(BuyHeart::Instance->TimeGetHeart);
        TextHeartTime->SetText(BuyHeart::FormatCountdown(BuyHeart::RefillSeconds - passed));
    }
}

void HomeController::PlayLevel() {
    if (PluginController::Instance != nullptr) PluginController::Instance->ShowBanner();
    if (LevelFlow::Instance != nullptr) LevelFlow::Instance->ShowLevel(CurrentLevel());
    if (SoundController::Instance != nullptr) SoundController::Instance->ShowDrawAndGameMusic();
    // The bar is not a child of the home object, so hiding home would leave it on screen without
    // this line.
    SetShown(BottomPanel, false);
}

void HomeController::OnButtonPlay() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClickPlay();
    const CurrencyManager* wallet = CurrencyManager::Instance;
    const bool noLives = wallet != nullptr && !wallet->IsInfiHeart && wallet->Heart <= 0;
    // A non-zero CacheGame lets the player in even with no lives; otherwise home stays up and
    // BuyHeart opens.
    if (noLives && GetWorld().Store().GetInt("CacheGame", 0) == 0) {
        if (BuyHeart::Instance != nullptr) BuyHeart::Instance->Show();
        return;
    }
    SetShown(BoardHeart, false);
    Hide([this] { PlayLevel(); });
}

void HomeController::OnButtonHeart() {
    const CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr || wallet->Heart == CurrencyManager::MaxHeart) return;
    PlayClick();
    if (BuyHeart::Instance != nullptr) BuyHeart::Instance->Show();
}

void HomeController::OnButtonCollection() {
    PlayClick();
    SetFeaturesShown(false);
    Hide([] {
        if (CollectionController::Instance != nullptr) CollectionController::Instance->Show();
    });
}

// The streak, the wheel and the daily reward open over the home screen.
void HomeController::OnButtonStreak() {
    PlayClick();
    if (StreakController::Instance != nullptr) StreakController::Instance->Show();
}

void HomeController::OnButtonSpin() {
    PlayClick();
    if (WheelSpinController::Instance != nullptr) WheelSpinController::Instance->Show();
}

void HomeController::OnButtonDailyReward() {
    PlayClick();
    if (DailyRewardController::Instance != nullptr) DailyRewardController::Instance->Show();
}

void HomeController::ShowDraw(int32_t index) {
    // Finished pictures may be reopened: with UnlockPicture 3 of 10, indexes 0 to 3 pass and 4 is
    // refused.
    if (index > UnlockPicture || index < 0 || index >= PictureCount()) return;
    SetFeaturesShown(false);
    Hide([index] {
        if (PluginController::Instance != nullptr) PluginController::Instance->ShowBanner();
        if (DrawController::Instance != nullptr) DrawController::Instance->Show(index);
    });
}

void HomeController::IncreaseUnlockPicture() {
    UnlockPicture += 1;
    SetFillCollection(static_cast<float>(UnlockPicture) / CollectionSize);
    if (CollectionController::Instance != nullptr) CollectionController::Instance->CheckNotice();
    GetWorld().Store().SetInt(kUnlockPictureKey, UnlockPicture);
    // With 5 pictures, going from 4 to 5 leaves the badge and IndexPicture on the last picture.
    // The scroll itself moves later, in DoneShow.
    if (UnlockPicture < PictureCount()) {
        MoveDrawNotice();
        IndexPicture = UnlockPicture;
    }
    ShowIndexPicture();
    ShowTextProcess();
}

// Neither this nor PrevPicture changes IndexPicture; the page callback does, and these two bring
// the arrows and percentage in line.
void HomeController::NextPicture() {
    CheckButton();
    ShowTextProcess();
}

void HomeController::PrevPicture() {
    CheckButton();
    ShowTextProcess();
}

void HomeController::OnPageChanged(int32_t page) {
    IndexPicture = page;
    ShowIndexPicture();
    NextPicture();
}

void HomeController::ShowIndexPicture() {
    for (int32_t i = 0; i < PictureCount(); ++i) {
        PictureDraw* picture = ListPicture[static_cast<size_t>(i)];
        if (picture == nullptr) continue;
        // One neighbour on each side is shown as well, ready for a swipe: page 4 shows 3, 4 and 5,
        // page 0 shows 0 and 1.
        if (i >= IndexPicture - 1 && i <= IndexPicture + 1)
            picture->Show();
        else
            picture->Hide();
    }
}

void HomeController::ShowTextProcess() {
    if (TextProcess == nullptr || IndexPicture >= PictureCount()) return;
    const PictureDraw* picture = ListPicture[static_cast<size_t>(IndexPicture)];
    if (picture != nullptr)
        TextProcess->SetText(PercentText(picture->CurrentPoint, picture->MaxPoint));
}

void HomeController::CheckButton() {
    // With no pictures this compares 0 with -1, so both arrows are off.
    if (ButtonNext != nullptr) ButtonNext->Interactable = IndexPicture < PictureCount() - 1;
    if (ButtonPrev != nullptr) ButtonPrev->Interactable = IndexPicture > 0;
}

void HomeController::SetFillSpin(float amount) {
    SetFill(FillSpin, amount);
}

void HomeController::SetFillStreak(float amount) {
    SetFill(FillStreak, amount);
}

void HomeController::SetFillCollection(float amount) {
    SetFill(FillCollection, amount);
}

}  // namespace hexolo
