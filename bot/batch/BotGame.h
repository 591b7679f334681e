#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bot/BotLevel.h"
#include "bot/CellQueue.h"
#include "bot/PlanSearch.h"
#include "engine/platform/Random.h"

namespace hexolo {

// One unattended game of the automatic player, entirely on data cells: the catalogue level is
// laid out, the tray dealt by the game's generator, and the bot plans the tray, picks one of the
// best plans at random and plays its placements as real moves (the game's own resolution, ice
// and wood breaking step by step, locks opening at their score), until the level is won or lost.
// Deals and draws come from the game's own seeded stream.
class BotGame {
  public:
    enum class Outcome { Playing, Won, Lost };
    // The colour table a batch deal uses in place of the number of tile materials.
    static constexpr int32_t MaterialCount = 9;

    explicit BotGame(uint64_t seed, int32_t algorithmType = 0);

    // LoadMap: catalogue level min(level, last) laid out and its first tray dealt. False, with
    // the reason, when the record, its map or the deal fails; the game is then not playable.
    bool LoadMap(int32_t level, std::string* error = nullptr);
    // A level record of one's own in place of the catalogue's (tests, the level designer).
    bool LoadRecord(int32_t level, std::string_view record, std::string* error = nullptr);

    // Plays until the game is won or lost: no plan at all is a loss with the score as it stands.
    Outcome Play();
    // One round: the plan search, the draw among the best plans, and the plan's placements
    // (stopping when one ends the game). False when there was no plan (the game is then lost).
    bool PlayPlan();
    // MoveBotInBot: one real move of tray slot `slot` onto `cell`; a cell that is not free takes
    // nothing. The tray is dealt again once used up; then the win, else the loss, is decided.
    void MoveBotInBot(uint8_t slot, CellIndex cell);
    // No ordinary empty cell is left.
    bool CheckLose() const;

    Outcome Result() const { return outcome_; }
    int32_t Score() const { return level_->Board.CurrentScore; }
    int32_t TargetScore() const { return level_->Board.TargetScore; }
    int32_t Moves() const { return level_->CountMove; }
    const BotLevel& Level() const { return *level_; }
    // The level to set up by hand (a tray of one's own, a score).
    BotLevel& Level() { return *level_; }
    const PlanResult& LastSearch() const { return search_.Result(); }

  private:
    // CreateNextDataBottomCell: the game's generator on the bot's board and tray.
    void CreateNextDataBottomCell();

    Random rng_;
    int32_t algorithmType_ = 0;
    std::optional<BotLevel> level_;
    PlanSearch search_;
    CellQueue queue_;
    Outcome outcome_ = Outcome::Playing;
};

}  // namespace hexolo
