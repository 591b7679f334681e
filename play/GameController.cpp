/*
 * Loads a level and sets up everything its play starts from. LoadMap passes the booster gates,
 * resets the turn and camera, and has BuildLevel replace the board and tray from either the save
 * or the level source. BuildLevel reports bad data by throwing; LoadMap catches that, drops the
 * save and tries again up to a limit. HaveCache decides which source a build reads and SetCache
 * changes that answer, so the order of these calls around a load matters. Old tiles are parked
 * under a holder rather than destroyed at once, and a later load clears them out.
 */
#include "play/GameController.h"
#include "play/GameControllerMergeHost.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/BoardLayout.h"
#include "board/CellHexa.h"
#include "board/catalogue/LevelHexa.h"
#include "board/catalogue/LevelRecord.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RangedRead.h"
#include "engine/ui/Text.h"
#include "meta/home/BottomPanelController.h"
#include "meta/progress/ProgressMessages.h"
#include "meta/streak/StreakController.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/account/UserController.h"
#include "play/GameControllerHost.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationNewTile.h"
#include "play/notices/NotificationTarget.h"
#include "play/save/SaveCheck.h"
#include "play/tutorial/TutorialController.h"
#include "services/ads/PluginController.h"
#include "services/analytics/AnalyticsController.h"

namespace hexolo {

GameController* GameController::Instance = nullptr;

namespace {

void LogEvent(const std::string& name) {
    if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->LogEvent(name);
}

int32_t LevelUnlockTournament() {
    UserController* user = UserController::GetInstance();
    return user != nullptr ? user->LevelUnlockTournament()
                           : UserController::DefaultLevelUnlockTournament;
}

void ActiveButtonRank() {
    if (BottomPanelController::Instance != nullptr)
        BottomPanelController::Instance->ActiveButtonRank();
}

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

GameController::GameController(World& world)
    : world_(world),
      host_(std::make_unique<Host>(*this)),
      mergeHost_(std::make_unique<MergeHost>(*this)) {
    Merge.SetContext(*mergeHost_);
    // A later controller leaves the shared pointers and the world's settings alone, but still gets
    // its own hosts, stored level and record source.
    if (Instance == nullptr) {
        Instance = this;
        world.SetTargetFrameRate(TargetFrameRate);
        world.GetInput().SetMultiTouchEnabled(false);
        BoardHost::Instance = host_.get();
        LevelFlow::Instance = this;
    }
    CurrentLevel = ReadIntInRange(world.Store(), "CurrentLevel", 0, 0, MaxLevel);
    LevelRecordSource = [](int32_t level) { return std::string(LevelHexa::RecordForLevel(level)); };
}

GameController::~GameController() {
    // Only the controller that registered itself may clear the shared pointers, and each hook is
    // cleared only while it still points here, so one that has since been replaced survives.
    if (Instance != this) return;
    Instance = nullptr;
    if (BoardHost::Instance == host_.get()) BoardHost::Instance = nullptr;
    if (LevelFlow::Instance == this) LevelFlow::Instance = nullptr;
}

KeyValueStore& GameController::Store() const {
    return world_.Store();
}

void GameController::Update(float /*dt*/) {
    // Development shortcut: skip to the next level (not stored).
    if (world_.GetInput().DeveloperKeyDown(Key::Space)) {
        CurrentLevel = AddClamped(CurrentLevel, 1, 0, MaxLevel);
        if (CurrentLevel >= LevelUnlockTournament()) ActiveButtonRank();
        RestartLevel();
    }
    if (IsPlaying) RefreshBoosterLabels();
}

// Runs on each frame of play and reads the wallet directly, so a count changed elsewhere shows up
// without a call. A count of zero reads "+".
void GameController::RefreshBoosterLabels() {
    const CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    const auto show = [](Text* label, int32_t count) {
        if (label != nullptr) label->SetText(count == 0 ? "+" : std::to_string(count));
    };
    show(TextSkillHammer, wallet->CountSkillHammer);
    show(TextSkillSpawn, wallet->CountSkillSpawn);
    show(TextSkillHand, wallet->CountSkillHand);
}

void GameController::ShowLevel(int32_t Level) {
    CurrentLevel = std::clamp(Level, 0, MaxLevel);
    LoadMap();
}

// Loads CurrentLevel as it stands; the number has to be moved on before this call.
void GameController::NextLevel() {
    LoadMap();
}

void GameController::RestartLevel() {
    // The dropped save, the new level's load and the streak's lost rank land together.
    Store().WriteBatch([this] {
        // Must come before LoadMap: with the save still marked as valid, the load would resume the
        // old board instead of starting afresh.
        SetCache(false);
        LoadMap();
        if (StreakController::Instance != nullptr) StreakController::Instance->DownRankStreak();
    });
}

// Above `level` the button is simply shown and below it the lock is. Only at exactly `level` can
// the notice hold up the load, and only once, by a stored flag such as "UnlockBooster4".
bool GameController::BoosterGate(int32_t level, Object* button, Object* lock) {
    const bool unlocked = CurrentLevel >= level;
    SetShown(button, unlocked);
    SetShown(lock, !unlocked);
    if (CurrentLevel != level) return true;
    const std::string flag = "UnlockBooster" + std::to_string(level);
    if (Store().GetInt(flag, 0) != 0) return true;
    // Stored before the notice opens. Its closing leads back through this gate, which must then
    // find the flag set, or the notice would open again and the level would never load.
    Store().SetInt(flag, 1);
    if (NotifyNewBooster == nullptr) return true;
    // The notice calls LoadMap again when it closes.
    NotifyNewBooster->Show(level);
    return false;
}

void GameController::LoadMap() {
    EndBoosterModes();
    // A gate that returns false ends the load before the board is touched. The gates after it are
    // not run this time; the load that follows the notice sets their buttons.
    if (!BoosterGate(LevelUnlockHammer, SkillHammer, LockSkillHammer)) return;
    if (!BoosterGate(LevelUnlockHand, SkillHand, LockSkillHand)) return;
    if (!BoosterGate(LevelUnlockSpawn, SkillSpawn, LockSkillSpawn)) return;

    if (NotifyNewTile != nullptr) {
        if (CurrentLevel == LevelNoticeIce) NotifyNewTile->Show(NotificationNewTile::TypeIce);
        if (CurrentLevel == LevelNoticeWood) NotifyNewTile->Show(NotificationNewTile::TypeWood);
    }

    ResetBoardTurn();
    if (Camera* camera = world_.MainCamera()) camera->OrthographicSize = LevelCameraSize;
    if (PluginController::Instance != nullptr) PluginController::Instance->TimeCountBreak = 0;
    showSettingGame = false;

    // Read before the build, because SetCache(false) in the handler below makes HaveCache answer
    // false.
    const bool fromSave = HaveCache();
    try {
        BuildLevel();
    } catch (const std::exception& error) {
        // Counts across the nested attempts, since only a finished build sets it back to zero.
        // With a limit of 10, failures 1 to 9 try again and the tenth gives up.
        CountErrorLoadMap += 1;
        Log::Exception(error, "LoadMap level " + std::to_string(CurrentLevel) + " attempt " +
                                  std::to_string(CountErrorLoadMap));
        SetCache(false);
        // Kept in a member because the retry is a new call whose own `fromSave` is false; the
        // attempt that finally succeeds still has to know that a save was lost.
        saveDiscarded_ = saveDiscarded_ || fromSave;
        if (CountErrorLoadMap < MaxLoadAttempts) {
            LoadMap();  // the save is gone, so this attempt reads the catalogue
            return;
        }
        Log::Error("LoadMap gave up after " + std::to_string(CountErrorLoadMap) + " attempts");
        // Raises only the flag. The move count and booster mark were zeroed just above, so
        // HaveCache stays false and a new load won't resume the bad save.
        SetCache(true);
        saveDiscarded_ = false;
        LeaveUnloadedLevel();
        return;
    }
    // The moves of a save that could not be read are gone: the player hears why the level
    // starts again.
    if (std::exchange(saveDiscarded_, false) && ProgressMessages::Instance != nullptr)
        ProgressMessages::Instance->Tell(ProgressMessages::LevelRestarted);
}

void GameController::ResetBoardTurn() {
    IsDragMap = false;
    world_.Tweens().Cancel(static_cast<const Component*>(this));  // the snap's zoom
    if (ParentCell == nullptr) return;
    // The snap animation has to end before the rotation is reset, or it would turn the board
    // again.
    world_.Tweens().Cancel(ParentCell);
    ParentCell->SetLocalRotation(Quat::Identity());
}

void GameController::BuildLevel() {
    if (CanvasWorld != nullptr) CanvasWorld->SetActive(true);
    // Nothing may keep hold of the old board: a hammer swing lands now, a held stack goes
    // home, the hover tint and the eat marks go before the cells they sit on.
    DoneHammer();
    EndTouch();
    IsPlaying = true;
    if (ParentCell != nullptr) {
        // A copy of the list, so destroying the children can't disturb the walk over them.
        const std::vector<Object*> previous = ParentCell->Children();
        for (Object* child : previous) world_.Destroy(child);
    }

    ListCellMap.clear();
    Merge.ForgetBoard();  // the drop preview and merge queues point at the old cells
    ParkUntrackedTiles();
    Pools.ResetTilePool();

    const bool resumed = HaveCache();
    if (resumed) {
        CurrentRecord = Store().GetString("DataLevelSave");
        // Checked before any saved value is used. The throw lands in LoadMap, which drops the
        // save, so the next attempt takes the fresh branch.
        if (!SaveCheck::Matches(Store(), CurrentRecord, Store().GetString("DataBottomSave")))
            throw std::runtime_error(
                "the saved level does not match its check: cut short or "
                "changed outside the game");
        // Within their ranges: the tray's colour steps divide by the lose streak, and the move
        // count and score only grow from here.
        CountMove = ReadIntInRange(Store(), "CountMove", 0, 0, MaxCounter);
        CurrentScore = ReadIntInRange(Store(), "ScoreTarget", 0, 0, MaxCounter);
        CountLoseStreak = ReadIntInRange(Store(), "CountLoseStreak", 0, 0, MaxCounter);
    } else {
        CurrentRecord = LevelRecordSource(CurrentLevel);
        CountMove = CurrentScore = CountLoseStreak = 0;
    }
    // HaveCache accepts a save with no moves only when the booster mark is set, so a resumed board
    // with a move count of zero must be one that a booster changed.
    changedBeforeMove_ = resumed && CountMove == 0;

    // Levels count from zero inside and from one on screen: CurrentLevel 0 reads "Level 1".
    if (TextLevel != nullptr) TextLevel->SetText("Level " + std::to_string(CurrentLevel + 1));

    std::string error;
    const auto level = ParseLevel(CurrentRecord, &error);
    if (!level) throw std::runtime_error("level record: " + error);
    MapId = level->MapId;
    TargetScore = level->TargetScore;
    MinCountColor = level->MinCountColor;

    if (NotifyTarget != nullptr) NotifyTarget->Show(CurrentLevel + 1, TargetScore);
    SetTextScore();

    const auto& maps = MapHexa::ListMap();
    // The id comes from the level record, which may be a saved string, so it is checked before it
    // indexes the map list.
    if (MapId < 0 || static_cast<size_t>(MapId) >= maps.size())
        throw std::runtime_error("no map " + std::to_string(MapId));
    const auto map = ParseMap(maps[static_cast<size_t>(MapId)], &error);
    if (!map) throw std::runtime_error("map record: " + error);
    // Set before LayOutBoard, which passes the spacing on to the layout.
    SpaceX = DefaultSpaceX;
    SpaceY = DefaultSpaceY;
    LayOutBoard(map->SizeX, map->SizeY, map->Values);

    // Counted afresh from the records on each build, so a resumed level counts just the ice and
    // wood that its save lists.
    CountWood = CountIce = 0;
    for (const CellRecord& record : level->Cells) {
        // The grid is indexed without a further test below, so a record that points at a slot the
        // map leaves empty has to stop the build here.
        if (!map->HasCell(record.H))
            throw std::runtime_error("cell record names no cell: " + std::to_string(record.H));
        CellLane* cell = ListCellMap[static_cast<size_t>(map->RowOf(record.H))]
                                    [static_cast<size_t>(map->ColOf(record.H))];
        BoardLayout::ApplyCellRecord(*cell, record);
        if (record.Kind == CellRecordKind::ICE) CountIce += 1;
        if (record.Kind == CellRecordKind::WOOD) CountWood += 1;
    }

    // The tray slots outlive the board, so unlike the board cells they are emptied and filled
    // again, not destroyed. This has to come before the new tray data is written.
    for (CellLane* slot : BottomCell)
        if (slot != nullptr) ClearCell(*slot);
    if (resumed) {
        FillTrayFromSave(Store().GetString("DataBottomSave"));
    } else if (CurrentLevel != 0) {
        CreateNextDataBottomCell();
    } else {
        FillTutorialTray();
    }
    ShowBottomCell();

    LogEvent("Play_Level_" + std::to_string(CurrentLevel));
    // Reset only once nothing more can fail in the build; any earlier and a level that fails each
    // time would be retried without end.
    CountErrorLoadMap = 0;
    // On a fresh level this alone does not make a save to resume: HaveCache also wants a move or
    // the booster mark, so an untouched level is read from its source again.
    SetCache(true);
}

void GameController::LayOutBoard(int32_t sizeX, int32_t sizeY, const std::vector<int32_t>& slots) {
    SizeX = sizeX;
    SizeY = sizeY;
    // The cells are made under ParentCell, which is what lets BuildLevel remove an old board by
    // destroying that holder's children.
    ListCellMap = BoardLayout::LayOut(
        SizeX, SizeY, slots, SpaceX, SpaceY,
        [this](std::string name) { return CellMap(world_, ParentCell, std::move(name)); });
}

// Sets a fixed tray for level 0 and needs all three slots in place. The tutorial points from the
// first slot to the board cell that ShowTutorialLane(0) leaves plain.
void GameController::FillTutorialTray() {
    BottomCell[0]->DataCell = {DataHexa(1, 5)};
    BottomCell[1]->DataCell = {DataHexa(0, 3), DataHexa(1, 5)};
    BottomCell[2]->DataCell = {DataHexa(1, 5)};
    CellLane* target = nullptr;
    // The row is tested before the column, as the second test reads that row. A board too small
    // for the target ends in the throw below, which LoadMap treats as a failed attempt.
    if (static_cast<size_t>(TutorialRow) < ListCellMap.size() &&
        static_cast<size_t>(TutorialColumn) < ListCellMap[TutorialRow].size())
        target = ListCellMap[TutorialRow][TutorialColumn];
    if (target == nullptr) throw std::runtime_error("tutorial board has no cell at (2, 2)");
    if (TutorialController* tutorial = TutorialController::Instance) {
        tutorial->CreatePoint(&BottomCell[0]->Owner(), &target->Owner());
        if (Object* handTut = tutorial->HandTut.Get()) {
            Vec3 hand = handTut->LocalPosition();
            hand.x = HandOffScreenX;
            handTut->SetLocalPosition(hand);
        }
    }
    ShowTutorialLane(0);
}

void GameController::ParkUntrackedTiles() {
    // Tiles parked before this load drop out of the fresh pool; destroy them rather than let
    // them pile up load after load. Pencils stay: their pool lives for the whole run.
    if (FreeCellParent == nullptr) return;
    const std::vector<Object*> parked = FreeCellParent->Children();
    // Pencils can sit under the same holder, so the CellHexa component is what tells a tile from
    // them.
    for (Object* object : parked)
        if (object->GetComponent<CellHexa>() != nullptr) world_.Destroy(object);
}

// Step 0 leaves only the cell at (2, 2) plain and step 1 only the one at (2, 3), with the rest in
// the tutorial look. Any other step makes the whole board plain, which ends the guidance.
void GameController::ShowTutorialLane(int32_t step) {
    for (CellLane* cell : BoardCells()) {
        const bool plain = (step == 0 && cell->x == TutorialRow && cell->y == TutorialColumn) ||
                           (step == 1 && cell->x == TutorialRow && cell->y == TutorialColumn + 1) ||
                           (step != 0 && step != 1);
        if (plain)
            cell->DeactiveLane();
        else
            cell->TutorialLane();
    }
}

std::vector<CellLane*> GameController::BoardCells() const {
    std::vector<CellLane*> cells;
    // Slots that the map leaves out are null in the grid; they are skipped, so callers can use
    // each pointer without a test.
    for (const auto& row : ListCellMap)
        for (CellLane* cell : row)
            if (cell != nullptr) cells.push_back(cell);
    return cells;
}

void GameController::ParkTile(CellHexa* tile) {
    if (tile == nullptr) return;
    // A parked tile keeps none of its queued moves: they belong to the stack it has left.
    tile->ClearActions();
    tile->Owner().SetActive(false);
    if (FreeCellParent != nullptr) tile->Owner().SetParent(FreeCellParent);
}

void GameController::ClearCell(CellLane& cell) {
    // The tiles are parked while the cell still lists them; after ClearData they could no longer
    // be reached from here.
    for (CellHexa* tile : cell.ListHexaObject) ParkTile(tile);
    cell.ClearData();
}

const Materials& GameController::GetMaterialFromColor(int32_t ColorId) const {
    // An unknown colour throws instead of falling back to another material: with 8 materials, ids
    // 0 to 7 pass while -1 and 8 throw.
    if (ColorId < 0 || static_cast<size_t>(ColorId) >= ListCellMaterial.size())
        throw std::out_of_range("no tile colour " + std::to_string(ColorId));
    return ListCellMaterial[static_cast<size_t>(ColorId)];
}

// The flag alone is not enough, as it is raised at the end of each load. There must also be a
// stored move, or a booster used before the first one.
bool GameController::HaveCache() const {
    if (Store().GetInt("CacheGame", 0) != 1) return false;
    return Store().GetInt("CountMove", 0) != 0 || Store().GetInt(CacheBoosterKey, 0) == 1;
}

void GameController::SetCache(bool cache) {
    KeyValueStore& store = Store();
    // Written as one unit, so the flag can't be stored without the zeroed counters. The saved
    // board and tray strings stay in the store, but BuildLevel reads them only when HaveCache says
    // so.
    store.WriteBatch([&] {
        store.SetInt("CacheGame", cache ? 1 : 0);
        if (cache) return;
        store.SetInt("ScoreTarget", 0);
        store.SetInt("CountMove", 0);
        store.SetInt(CacheBoosterKey, 0);
    });
}

}  // namespace hexolo
