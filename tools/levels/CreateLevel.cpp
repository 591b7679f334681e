/*
 * Runs the level generator: it shows a catalogue level or a random new board, edits cells by
 * click, writes the board as a record and has it rated by automatic play. Keys read in Update set
 * the click mode or start an action, and pointer presses go through CellAt to ClickCell. The board
 * on show is ListCellMap with MapId, ScoreTarget, CountColor and SizeX, and Record turns these
 * into the text that writing and rating both use. A rating belongs to one such text, so a new
 * board or an edit that changes the text drops it.
 */
#include "tools/levels/CreateLevel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/BoardLayout.h"
#include "board/BoardText.h"
#include "board/CellLane.h"
#include "board/catalogue/LevelHexa.h"
#include "board/catalogue/LevelRecord.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"
#include "bot/batch/LevelRating.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "services/ads/PluginController.h"
#include "tools/ToolFile.h"
#include "tools/ToolPick.h"
#include "tools/levels/CellEdits.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelRecordCheck.h"

namespace hexolo {

CreateLevel* CreateLevel::Instance = nullptr;

namespace {

// Labels are optional: a null one is skipped, so the tool also works without its screen.
void SetLabel(Text* label, std::string text) {
    if (label != nullptr) label->SetText(std::move(text));
}

}  // namespace

CreateLevel::CreateLevel() {
    Instance = this;
}

CreateLevel::~CreateLevel() {
    // A newer generator may have taken over Instance, and then it must stay.
    if (Instance == this) Instance = nullptr;
    // Game is used only while it is still the current GameController, because the controller may
    // be destroyed before this tool and leave the pointer dangling.
    if (Game != nullptr && GameController::Instance == Game) Game->LevelGeneratorPresent = false;
}

void CreateLevel::Start() {
    if (Game != nullptr) Game->LevelGeneratorPresent = true;
    LoadMap();
}

void CreateLevel::OnEnable() {
    // Paired with RemoveHandler in OnDisable, so presses arrive only while the tool is enabled.
    GetWorld().GetInput().AddHandler(this);
}

void CreateLevel::OnDisable() {
    GetWorld().GetInput().RemoveHandler(this);
}

// The tests are separate ifs, so keys pressed in the same frame all act, in this order, and the
// last mode set wins. T comes after the keys that change the board, so it rates the new one.
// ShowRating runs each frame to pick up the progress of the games.
void CreateLevel::Update(float /*dt*/) {
    const Input& input = GetWorld().GetInput();
    if (input.DeveloperKeyDown(Key::R)) SetRemove();
    if (input.DeveloperKeyDown(Key::Z)) SetIceStep(1);
    if (input.DeveloperKeyDown(Key::X)) SetWoodStep(1);
    if (input.DeveloperKeyDown(Key::A)) SetIceStep(-1);
    if (input.DeveloperKeyDown(Key::S)) SetWoodStep(-1);
    if (input.DeveloperKeyDown(Key::N)) CreateTextLevel();
    if (input.DeveloperKeyDown(Key::B)) CreateMap();
    if (input.DeveloperKeyDown(Key::LeftControl)) ShowNextLevel();
    if (input.DeveloperKeyDown(Key::T)) RateLevel();
    ShowRating();
}

void CreateLevel::OnPointerDown(const PointerEvent& e) {
    if (CellLane* cell = CellAt(e.Position)) ClickCell(*cell);
}

// --- Modes ---------------------------------------------------------------------------------

void CreateLevel::ShowStatus(std::string text) {
    SetLabel(TextStatus, std::move(text));
}

void CreateLevel::SetRemove() {
    // The ice and wood steps keep their values here, which does no harm because ClickCell tests
    // Remove first.
    Remove = true;
    ShowStatus("Remove");
}

void CreateLevel::SetIceStep(int32_t step) {
    // Clearing the other modes matters: ClickCell tests Remove, then wood, then ice, so a leftover
    // wood step would hide the ice step.
    Remove = false;
    AddWood = 0;
    AddIce = step;
    ShowStatus("Add Ice: " + std::to_string(step));
}

void CreateLevel::SetWoodStep(int32_t step) {
    Remove = false;
    AddIce = 0;
    AddWood = step;
    ShowStatus("Add Wood: " + std::to_string(step));
}

// --- Boards --------------------------------------------------------------------------------

void CreateLevel::Say(const std::string& message) {
    SetLabel(TextMessage, message);
}

void CreateLevel::ShowInfo() {
    SetLabel(TextInfo, "Map " + std::to_string(MapId) + ",  target " + std::to_string(ScoreTarget) +
                           ",  " + std::to_string(CountColor) + " colours");
}

void CreateLevel::RemoveBoard() {
    if (ParentCell != nullptr) {
        // The loop runs over a copy of the child list, so it does not depend on the parent's own
        // list while the children are destroyed.
        const std::vector<Object*> cells = ParentCell->Children();
        for (Object* cell : cells) GetWorld().Destroy(cell);
    }
    // The tiles go with their cells; the pool keeps the parked ones for the next board.
    ListCellMap.clear();
}

void CreateLevel::LayOut(const MapRecord& map) {
    SizeX = map.SizeX;
    SizeY = map.SizeY;
    // The result is indexed by row, then column. The lambda makes each cell under ParentCell,
    // which is where RemoveBoard and CellAt look for them.
    ListCellMap = BoardLayout::LayOut(
        SizeX, SizeY, map.Values, BoardLayout::SpaceX, BoardLayout::SpaceY,
        [this](std::string name) { return CellMap(GetWorld(), ParentCell, std::move(name)); });
}

void CreateLevel::LoadMap() {
    const auto& levels = LevelHexa::ListLevel();
    if (levels.empty()) return;
    // CurrentLevel counts from 0 and the label adds 1. A value past the end falls back to the last
    // level: with 10 levels, 10 becomes 9.
    CurrentLevel = std::clamp(CurrentLevel, 0, static_cast<int32_t>(levels.size()) - 1);
    RemoveBoard();
    ForgetRating();
    SetLabel(TextLevel, "Level " + std::to_string(CurrentLevel + 1));

    std::string error;
    // Both parsers report through error. The map is looked up only when the level was read and its
    // map id lies within the list.
    const auto level = ParseLevel(levels[static_cast<size_t>(CurrentLevel)], &error);
    const auto& maps = MapHexa::ListMap();
    std::optional<MapRecord> map;
    if (level && level->MapId >= 0 && static_cast<size_t>(level->MapId) < maps.size())
        map = ParseMap(maps[static_cast<size_t>(level->MapId)], &error);
    if (!level || !map) {
        Say("Level " + std::to_string(CurrentLevel + 1) + " cannot be read: " + error);
        Log::Error("CreateLevel: level " + std::to_string(CurrentLevel) + ": " + error);
        return;
    }
    MapId = level->MapId;
    ScoreTarget = level->TargetScore;
    CountColor = level->MinCountColor;
    LayOut(*map);
    for (const CellRecord& record : level->Cells) {
        // A record for a slot the map lacks is skipped before indexing, since there is no cell
        // object there to apply it to.
        if (!map->HasCell(record.H)) continue;
        BoardLayout::ApplyCellRecord(*ListCellMap[static_cast<size_t>(map->RowOf(record.H))]
                                                 [static_cast<size_t>(map->ColOf(record.H))],
                                     record);
    }
    ShowInfo();
    Say("");
}

void CreateLevel::ShowNextLevel() {
    // May step past the end; LoadMap clamps it, so on the last level this loads the same level
    // again.
    CurrentLevel += 1;
    LoadMap();
}

void CreateLevel::CreateMap() {
    const auto maps = static_cast<int>(MapHexa::ListMap().size());
    CreateMapOn(GetWorld().Rng().Range(0, maps));
}

void CreateLevel::CreateMapOn(int32_t mapId) {
    const auto& maps = MapHexa::ListMap();
    // The checks here and the parse below come before RemoveBoard, so a bad id or an unreadable
    // map leaves the present board and its rating alone.
    if (Game == nullptr || mapId < 0 || static_cast<size_t>(mapId) >= maps.size()) return;
    const auto map = ParseMap(maps[static_cast<size_t>(mapId)]);
    if (!map) return;
    Random& rng = GetWorld().Rng();
    RemoveBoard();
    ForgetRating();
    MapId = mapId;
    // The target is chosen from the whole grid, slots without a cell included, while the colour
    // count below uses real cells only. A 5 x 5 map with 6 slots missing gives 25 here and 19
    // there.
    const LevelGenerator::Target target =
        LevelGenerator::ChooseTarget(map->SizeX * map->SizeY, rng);
    ScoreTarget = target.ScoreTarget;
    LayOut(*map);
    int32_t space = map->CellCount();
    CountColor = LevelGenerator::ColourCount(space);

    // Every random choice here draws from the world's one generator, so reordering these steps
    // changes the board a given seed produces. Watch cells come first, then lock cells, then the
    // stacks, with the same space variable handed through all three.
    LevelGenerator generator(*Game, ListCellMap, SizeX, SizeY, rng);
    generator.AddWatchCells(LevelGenerator::WatchDraws(SizeX, SizeY, rng), space);
    generator.AddLockCells(target.Reserve, space);
    generator.AddStacks(space, target.Reserve, CountColor);

    SetLabel(TextLevel, "New level");
    ShowInfo();
    Say("");
}

CellLane* CreateLevel::CellAt(Vec2 screen) const {
    return ToolPick::CellAt(GetWorld(), ParentCell, screen);
}

void CreateLevel::ClickCell(CellLane& cell) {
    if (Game == nullptr) return;
    // The record is taken before the edit only when there is a rating to lose. Comparing it
    // afterwards keeps the rating when a click changes nothing, for example a step of -1 on an
    // ordinary cell, where clamp(0 - 1, 0, 3) is 0, or wood refused over a stack.
    const std::string before = rating_ != nullptr ? Record() : std::string();
    if (Remove) {
        CellEdits::Clear(*Game, cell);
    } else if (AddWood != 0) {
        if (!CellEdits::StepWood(*Game, cell, AddWood))
            Say("Wood goes on an empty cell: remove the stack first (R)");
    } else if (AddIce != 0) {
        CellEdits::StepIce(*Game, cell, AddIce);
    }
    if (rating_ != nullptr && Record() != before) ForgetRating();
}

// --- Output --------------------------------------------------------------------------------

std::string CreateLevel::Record() const {
    return BoardLevelString(MapId, ScoreTarget, CountColor, SizeX, ListCellMap);
}

std::string CreateLevel::CreateTextLevel() {
    const std::string record = Record();
    // A board that fails the check is logged but not written: the result is empty, and LastText
    // and LastWriteOk keep the values of the previous write.
    if (const auto problem = LevelRecordCheck::Problem(record)) {
        Say("Not written: " + *problem);
        Log::Error("CreateLevel: not written, " + *problem + ": " + record);
        return {};
    }
    const std::string line = ToolFile::QuotedEntry(record);
    // Logged before the file is touched, so the line can still be taken from the log when the
    // append fails. In that case the line is also returned, and LastWriteOk tells the failure.
    Log::Info(line);
    LastText = line;
    const ToolFile::Result result = ToolFile::AppendLine(DataFolder, OutputFile, line);
    LastWriteOk = result.Ok;
    Say(result.Message);
    if (!result.Ok) Log::Error("CreateLevel: " + result.Message);
    SetLabel(TextWritten, line);
    return line;
}

// --- Rating --------------------------------------------------------------------------------

bool CreateLevel::RateLevel() {
    const std::string record = Record();
    // The same check as for writing. It returns before rating_ is touched, so a refusal starts
    // nothing and stops nothing.
    if (const auto problem = LevelRecordCheck::Problem(record)) {
        Say("Not rated: " + *problem);
        return false;
    }
    // Rule 0 is used when there is no PluginController.
    const int32_t rule =
        PluginController::Instance != nullptr ? PluginController::Instance->algorithm_type : 0;
    rating_.reset();  // a rating under way stops before the new one starts
    // The rating gets the record text, not the live cells. Its seed is drawn anew each time, so
    // two ratings of one board may differ.
    rating_ = std::make_unique<LevelRating>(record, CurrentLevel, RatingGames,
                                            GetWorld().Rng().NextU32(), rule);
    // Must be reset for each new rating, or ShowRating would return at once and never show the
    // result.
    ratingShown_ = false;
    Log::Info("CreateLevel: rating " + record);
    Say("Rating: the automatic player plays " + std::to_string(RatingGames) + " games");
    ShowRating();
    return true;
}

void CreateLevel::ForgetRating() {
    // Without a rating the label is left untouched, so callers need not check first.
    if (rating_ == nullptr) return;
    rating_.reset();
    ratingShown_ = false;
    SetLabel(TextRating, "");
}

void CreateLevel::ShowRating() {
    // After the result has been shown once, later frames stop here. Otherwise each frame would log
    // it again and overwrite newer messages.
    if (rating_ == nullptr || ratingShown_) return;
    if (!rating_->Finished()) {
        SetLabel(TextRating, "Rating " + std::to_string(rating_->Done()) + "/" +
                                 std::to_string(rating_->Games()));
        return;
    }
    // Set before the failure branch, so that a failed rating is reported only once too.
    ratingShown_ = true;
    const LevelStats& stats = rating_->Stats();
    if (stats.Failed) {
        SetLabel(TextRating, "Not rated");
        Say("Not rated: " + stats.Error);
        Log::Error("CreateLevel: not rated, " + stats.Error);
        return;
    }
    // Rates are fractions from 0 to 1, rounded to whole percents: 0.346 gives 34.6 and shows as
    // 35.
    const auto percent = [](double rate) { return std::to_string(std::lround(rate * 100)); };
    const LevelStats::Interval ci = stats.WinRateInterval();
    SetLabel(TextRating, "Win " + percent(stats.WinRate()) + "%");
    std::string summary = "Won " + std::to_string(stats.CountWin) + " of " +
                          std::to_string(stats.Games()) + " (95% " + percent(ci.Low) + "-" +
                          percent(ci.High) + "%)";
    // With no lost game there is no losing score to average, so that part is left out.
    if (stats.CountLose > 0)
        summary += "; mean losing score " + std::to_string(std::lround(stats.MeanScoreLose())) +
                   " of " + std::to_string(stats.TargetScore);
    Say(summary);
    Log::Info("CreateLevel: rated " + stats.RecordLine());
}

}  // namespace hexolo
