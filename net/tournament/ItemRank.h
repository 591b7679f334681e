#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "net/protocol/messages/TournamentMessages.h"

namespace hexolo {

class AvatarPicture;
class Image;
class Object;
class InputField;
class Text;

// A picture of the rank screen: a sprite and its tint.
struct RankPicture {
    std::string Sprite;
    Color Tint = Color::White();
};

// How rows look, the player's own and the others'.
struct RankLooks {
    RankPicture SpriteBoardNormal, SpriteBoardMe;
    RankPicture SpriteCupNormal, SpriteCupMe;
    RankPicture SpriteCoinNormal, SpriteCoinMe;
    Color ColorNormal = Color::White();
    Color ColorMe = Color::White();
};

// One row of the ranking list, a podium place, or the player's own row pinned below the list.
// Any of its parts may be missing (a podium place has no coin, the own row a name field).
class ItemRank : public Component {
  public:
    Text* TextRank = nullptr;
    Text* TextName = nullptr;
    hexolo::InputField* InputField = nullptr;  // the own row's editable name
    Text* TextCup = nullptr;                   // the score
    Text* TextCoin = nullptr;
    AvatarPicture* ImageAvatar = nullptr;
    Image* ImageBoard = nullptr;
    Image* ImageCup = nullptr;
    Image* ImageCoin = nullptr;
    const RankLooks* Looks = nullptr;
    // What a podium place shows only while it holds an entry (its avatar and frame).
    Object* Filled = nullptr;
    // The rank number's colour as laid out (ranks 1-3 keep it).
    Color RankColor = Color::White();

    // Fills a list row from an entry: the player's row (by account id) gets the player's
    // pictures and colours; the coin text follows the reward table.
    void Show(const UserRankData& data);
    // A podium place: name, score and avatar.
    void ShowTop(const UserRankData& data);
    // The player's own row: "50+" past the list.
    void ShowMe(int32_t Rank, const std::string& RealName, int32_t Score);
    // Nothing shown (a podium place a short list leaves empty).
    void Clear();
    // The pictures and colours of the player's row (me) or another's, at `rank` (1-based).
    void ApplyLooks(bool me, int32_t rank);
    void SetName(const std::string& name);
    void SetAvatar(int32_t avatarId);

    // The entry is the player's: a stored id that is not empty and equals the entry's.
    static bool IsMe(const UserRankData& data);

  private:
    static void Paint(Image* image, const RankPicture& picture);
};

}  // namespace hexolo
