/*
 * Takes one game from a level record to a win or a loss. Loading lays out the board and deals a
 * tray; each round then searches for plans, draws one and plays its placements in turn.
 * MoveBotInBot redeals a used-up tray and settles the outcome, which ends the loop in Play. Deals
 * and the choice among plans draw from the same rng_, so the order of those draws is part of what
 * a seed reproduces.
 */
#include "bot/batch/BotGame.h"

#include <algorithm>

#include "board/catalogue/LevelHexa.h"
#include "bot/RealMove.h"
#include "play/tray/TrayGenerator.h"

namespace hexolo {

BotGame::BotGame(uint64_t seed, int32_t algorithmType)
    : rng_(seed), algorithmType_(algorithmType) {}

bool BotGame::LoadMap(int32_t level, std::string* error) {
    const auto& levels = LevelHexa::ListLevel();
    if (levels.empty()) {
        if (error != nullptr) *error = "the level catalogue is empty";
        return false;
    }
    // Past the catalogue the last level is played.
    const auto index =
        static_cast<size_t>(std::clamp<int32_t>(level, 0, static_cast<int32_t>(levels.size()) - 1));
    // The level number goes on unclamped: in a catalogue of 400 records, level 450 plays the
    // record at index 399 but keeps 450 as its CurrentLevel.
    return LoadRecord(level, levels[index], error);
}

bool BotGame::LoadRecord(int32_t level, std::string_view record, std::string* error) {
    // Cleared first, so a failed load leaves no level from an earlier load to play on.
    level_.reset();
    outcome_ = Outcome::Playing;
    std::optional<BotLevel> loaded = LoadLevelRecord(record, error);
    if (!loaded) return false;
    // Every colour must be one the deal's table knows, or a later deal would fail mid-game.
    for (size_t i = 0; i < loaded->Board.CellCount(); ++i) {
        for (const DataHexa& run : loaded->Board.At(static_cast<CellIndex>(i)).Runs()) {
            if (run.ColorId < TrayGenerator::ColourTableSize) continue;
            if (error != nullptr)
                *error = "colour " + std::to_string(run.ColorId) + " is outside the deal's table";
            return false;
        }
    }
    loaded->CurrentLevel = level;
    loaded->Board.AlgorithmType = algorithmType_;
    loaded->Board.Recording = false;
    level_ = std::move(loaded);
    CreateNextDataBottomCell();
    return true;
}

void BotGame::CreateNextDataBottomCell() {
    BotBoard& board = level_->Board;
    TrayGenerator::BoardTally tally;
    for (size_t i = 0; i < board.CellCount(); ++i) {
        const DataCellBot& cell = board.At(static_cast<CellIndex>(i));
        tally.Add(cell.RunCount, cell.Empty() ? nullptr : &cell.GetDataHexaTop());
    }
    const TrayGenerator::Tables tables = TrayGenerator::MakeTables(
        tally, level_->CountMove, level_->CountLoseStreak, level_->MinCountColor, MaterialCount);
    for (DataCellBot& slot : level_->BottomCell)
        slot.SetData(TrayGenerator::DrawStack(tables, rng_));
}

bool BotGame::CheckLose() const {
    return level_->Board.FreeCount() == 0;
}

// Needs a level that has loaded, since the outcome moves on only through rounds played on one.
BotGame::Outcome BotGame::Play() {
    while (outcome_ == Outcome::Playing) PlayPlan();
    return outcome_;
}

bool BotGame::PlayPlan() {
    if (!level_ || outcome_ != Outcome::Playing) return false;
    BotBoard& board = level_->Board;
    // Recording is on for the search alone; the real moves below run with it off.
    board.Recording = true;
    const PlanResult& result = search_.FindMoveBot(board, level_->BottomCell);
    board.Recording = false;
    if (result.Plans.empty()) {
        outcome_ = Outcome::Lost;
        return false;
    }
    const int rdGame = rng_.Range(0, static_cast<int>(result.Plans.size()));
    const BotPlan plan = result.Plans[static_cast<size_t>(rdGame)];
    for (uint8_t step = 0; step < plan.Steps && outcome_ == Outcome::Playing; ++step)
        MoveBotInBot(plan.Slots[step], plan.Cells[step]);
    return true;
}

void BotGame::MoveBotInBot(uint8_t slot, CellIndex cell) {
    // The win is decided first, so a move that reaches the target while filling the last free cell
    // still wins.
    if (PlayRealMove(*level_, slot, cell, queue_) &&
        level_->Board.CurrentScore >= level_->Board.TargetScore) {
        outcome_ = Outcome::Won;
        return;
    }
    const bool used = std::all_of(level_->BottomCell.begin(), level_->BottomCell.end(),
                                  [](const DataCellBot& s) { return s.Empty(); });
    if (used) CreateNextDataBottomCell();
    if (CheckLose()) outcome_ = Outcome::Lost;
}

}  // namespace hexolo
