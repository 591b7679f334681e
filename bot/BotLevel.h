#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bot/BotBoard.h"
#include "bot/PlanSearch.h"

namespace hexolo {

// A level as the bot plays it: the level values it copies, its flat board and its tray.
struct BotLevel {
    static constexpr float SpaceX = 0.675f;
    static constexpr float SpaceY = 0.8f;

    int32_t CurrentLevel = 0;
    int32_t MapId = 0;
    int32_t MinCountColor = 0;
    int32_t CountMove = 0;
    int32_t CountLoseStreak = 0;
    BotBoard Board;
    BotTray BottomCell{};

    explicit BotLevel(std::shared_ptr<const BotShape> shape) : Board(std::move(shape)) {}

    int32_t SizeX() const { return Board.Shape().SizeX(); }
    int32_t SizeY() const { return Board.Shape().SizeY(); }
    // "Level " and the level, the sizes and the pitches, for the debug log.
    std::string Summary() const;
};

// A level record ("MapId;TargetScore;MinCountColor;cells...") laid out on data cells: watch,
// lock, ice (with its frozen stack) and wood cells, and stacks; the level's ice and wood totals
// and its lock cells. The tray is left empty. nullopt and the reason when the record, its map or
// a cell record is bad.
std::optional<BotLevel> LoadLevelRecord(std::string_view record, std::string* error = nullptr);

}  // namespace hexolo
