/*
 * Fills one line of the ranking screen, be it a list row, a podium place or the player's own
 * pinned row. Show picks the looks by comparing account ids and then sets texts, coin and avatar,
 * while ShowTop, ShowMe and Clear touch fewer parts. Parts that are null are skipped, which lets
 * one class serve layouts that lack some of them. Looks and RankColor must be set before Show,
 * which reads them for pictures and tints.
 */
#include "net/tournament/ItemRank.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/account/AvatarPicture.h"
#include "net/account/UserController.h"
#include "net/tournament/RankRewards.h"

namespace hexolo {

namespace {

// The last rank ShowMe writes as a number: 50 gives "50" and 51 gives "50+".
constexpr int32_t kListRows = 50;

void SetText(Text* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

bool ItemRank::IsMe(const UserRankData& data) {
    const UserController* user = UserController::GetInstance();
    if (user == nullptr) return false;
    const std::string me = user->UserId();
    // Without the empty test, a player with no stored id would match an entry whose id is empty.
    return !me.empty() && data.UserId == me;
}

void ItemRank::Paint(Image* image, const RankPicture& picture) {
    if (image == nullptr) return;
    image->Sprite = picture.Sprite;
    image->Tint = picture.Tint;
}

void ItemRank::ApplyLooks(bool me, int32_t rank) {
    if (Looks == nullptr) return;
    Paint(ImageBoard, me ? Looks->SpriteBoardMe : Looks->SpriteBoardNormal);
    Paint(ImageCup, me ? Looks->SpriteCupMe : Looks->SpriteCupNormal);
    Paint(ImageCoin, me ? Looks->SpriteCoinMe : Looks->SpriteCoinNormal);
    const Color colour = me ? Looks->ColorMe : Looks->ColorNormal;
    if (TextName != nullptr) TextName->Tint = colour;
    // Set in both cases, so a row that showed rank 4 and then shows rank 2 gets its laid-out
    // colour back.
    if (TextRank != nullptr) TextRank->Tint = rank >= 4 ? colour : RankColor;
}

void ItemRank::Show(const UserRankData& data) {
    const int32_t rank = data.GetRank();
    ApplyLooks(IsMe(data), rank);
    SetAvatar(data.AvatarId);
    const RankReward reward = RankRewards::ForRank(rank);
    SetText(TextCoin, reward.Coins > 0 ? std::to_string(reward.Coins) : std::string());
    // The picture follows Pays and the text follows the coin amount, so the two answers of
    // RankRewards have to agree, or a coin would stand without a number.
    if (ImageCoin != nullptr) ImageCoin->Owner().SetActive(RankRewards::Pays(rank));
    SetText(TextRank, std::to_string(rank));
    SetName(data.RealName);
    SetText(TextCup, std::to_string(data.Score));
}

void ItemRank::ShowTop(const UserRankData& data) {
    if (Filled != nullptr) Filled->SetActive(true);
    SetAvatar(data.AvatarId);
    SetName(data.RealName);
    SetText(TextCup, std::to_string(data.Score));
}

void ItemRank::ShowMe(int32_t Rank, const std::string& RealName, int32_t Score) {
    // No rank yet (no list has come): a dash rather than a rank of 0.
    SetText(TextRank, Rank > kListRows ? "50+" : Rank < 1 ? "-" : std::to_string(Rank));
    SetName(RealName);
    SetText(TextCup, std::to_string(Score));
}

void ItemRank::Clear() {
    SetName("");
    SetText(TextCup, "");
    // ShowTop switches this on again when a later list fills the place.
    if (Filled != nullptr) Filled->SetActive(false);
}

void ItemRank::SetName(const std::string& name) {
    // The editable field takes precedence: when it is set, TextName is left untouched.
    if (InputField != nullptr) {
        InputField->SetText(name);
    } else {
        SetText(TextName, name);
    }
}

void ItemRank::SetAvatar(int32_t avatarId) {
    if (ImageAvatar != nullptr) ImageAvatar->SetAvatar(avatarId);
}

}  // namespace hexolo
