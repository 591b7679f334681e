#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/Panel.h"
#include "net/protocol/messages/TournamentMessages.h"
#include "net/tournament/ItemRank.h"

namespace hexolo {

class Object;
class ScrollRect;
class Text;

// The rank screen: the season's remaining time, the podium of the top three, the list of up to
// 50 players, the player's own row pinned below it, the loading spinner and the info panel.
class RankController : public Panel {
  public:
    static constexpr size_t ListRows = 50;
    static constexpr float SpinnerSpeed = 20.f;    // degrees per second, clockwise
    static constexpr float SpinnerTimeout = 15.f;  // seconds
    static constexpr float ScrollTime = 0.2f;
    static constexpr float RowGap = 12.f;  // between list rows

    static RankController* Instance;

    Text* TextTimeRemain = nullptr;
    // What the screen says while it has no season to show (offline, between seasons).
    Text* TextWait = nullptr;
    std::vector<ItemRank*> Items;  // the list's rows
    std::array<ItemRank*, 3> Top3{};
    ItemRank* RankMe = nullptr;
    RankLooks Looks;
    hexolo::ScrollRect* ScrollRect = nullptr;
    Object* ImageRotate = nullptr;  // the loading spinner
    Object* PopupInfo = nullptr;
    Object* CoinIcon = nullptr;  // where coins won here fly to
    Text* TextCoin = nullptr;

    RankController();
    ~RankController() override;

    void Start() override;
    void Update(float dt) override;

    // Starts a login, waits for it (as long as it takes) and asks for the list; the rows stay
    // hidden until it comes. Once faded in, the ended season's reward is claimed if due.
    void Show() override;
    void DoneShow() override;
    void ShowRank(const std::vector<UserRankData>& ranks, const UserRankData& rankMe);
    // The own row (and its list row and podium place) after a rename.
    void UpdateRankMe();
    // The player's avatar on the own row, its list row and its podium place.
    void UpdateAvatar();
    void ShowLoading();
    void HideLoading();
    bool IsLoading() const;
    void OnButtonInfo();
    void OnButtonCloseInfo();
    void OnButtonShowReAvatar();
    void OnButtonShowRename();
    // The own name field's edit ended: the rename check.
    void Rename();
    // The remaining time, or the waiting text while no season shows.
    void ShowTime(const std::string& timeRemain);

    bool WaitingForLogin() const { return waitRoutine_ != 0; }

  private:
    Routine WaitLoginThenRequest();
    void HideRows();
    void ScrollTo(const ItemRank& row);
    // The list row and podium place of the player's rank (null when outside them).
    ItemRank* MyListRow() const;
    ItemRank* MyPodium() const;

    RoutineId waitRoutine_ = 0;
    float loadingTime_ = 0;
};

}  // namespace hexolo
