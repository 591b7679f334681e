#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/Neighbours.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace hexolo {

class World;
class Object;
class Text;
class CellLane;
class GameController;
class LevelRating;
struct MapRecord;

// The level generator: shows catalogue levels, generates random ones on random maps, lets the
// author add and remove ice, wood and stacks by clicking cells, and appends the board as a level
// record to LevelCreate.txt in the data folder. Keys (developer mode): R clear mode, Z / A ice
// +1 / -1, X / S wood +1 / -1, N write, B generate, Left Control next catalogue level, T rate
// the board on show with the automatic player (RatingGames games in the background; the win
// rate shows beside the level's caption).
class CreateLevel : public Component, public PointerHandler {
  public:
    static CreateLevel* Instance;
    static constexpr const char* OutputFile = "LevelCreate.txt";
    static constexpr int32_t RatingGames = 20;

    Text* TextLevel = nullptr;
    Text* TextStatus = nullptr;
    // The board on show (map, target, colours), the last write or refusal, and the last record
    // written.
    Text* TextInfo = nullptr;
    Text* TextMessage = nullptr;
    Text* TextWritten = nullptr;
    // The automatic player's rating of the board on show: its progress, then the win rate.
    Text* TextRating = nullptr;

    int32_t MapId = 0;
    int32_t SizeX = 0;
    int32_t SizeY = 0;
    int32_t ScoreTarget = 0;
    int32_t CountColor = 0;
    int32_t CurrentLevel = 0;
    std::function<CellLane*(World&, Object* parent, std::string name)> CellMap;
    Object* ParentCell = nullptr;
    CellGrid ListCellMap;
    int32_t AddIce = 0;
    int32_t AddWood = 0;
    bool Remove = false;

    // Settings from the scene: the level controller that lends its tile pool and colours, and
    // the data folder the record file goes into.
    GameController* Game = nullptr;
    std::filesystem::path DataFolder;

    // The last record line made with N, and whether the file took it.
    std::string LastText;
    bool LastWriteOk = false;

    CreateLevel();
    ~CreateLevel() override;

    void Start() override;
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;

    // --- Modes (keys R, Z, X, A, S) --------------------------------------------------------
    void SetRemove();
    void SetIceStep(int32_t step);
    void SetWoodStep(int32_t step);

    // --- Boards ----------------------------------------------------------------------------
    // Shows catalogue level CurrentLevel (clamped to the last record).
    void LoadMap();
    // Left Control: the next catalogue level.
    void ShowNextLevel();
    // Generates a new level on a random map.
    void CreateMap();
    // The same on a chosen map.
    void CreateMapOn(int32_t mapId);
    // A click on a board cell in the current mode.
    void ClickCell(CellLane& cell);
    // The board cell under a screen pixel (y up), or null.
    CellLane* CellAt(Vec2 screen) const;

    // --- Output ----------------------------------------------------------------------------
    // The board on show as a level string.
    std::string Record() const;
    // Key N: the record as a quoted list entry, to the log and appended to the record file.
    // Returns the line (empty when the board's record was refused).
    std::string CreateTextLevel();

    // --- Rating (key T) --------------------------------------------------------------------
    // Starts rating the board on show (a rating under way is dropped); false, with the reason
    // on screen, when its record would not load in the game.
    bool RateLevel();
    // The rating of the board on show, under way or finished; null when there is none (none
    // asked for, or the board changed since).
    const LevelRating* Rating() const { return rating_.get(); }

  private:
    void RemoveBoard();
    void LayOut(const MapRecord& map);
    void ShowStatus(std::string text);
    void Say(const std::string& message);
    void ShowInfo();
    // The board on show changed: its rating no longer holds.
    void ForgetRating();
    // The rating's progress or result on the screen, once it has changed.
    void ShowRating();

    std::unique_ptr<LevelRating> rating_;
    bool ratingShown_ = false;  // the finished rating's result is on screen
};

}  // namespace hexolo
