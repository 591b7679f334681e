#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/BoardPools.h"
#include "board/CellLane.h"
#include "board/Materials.h"
#include "board/Neighbours.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "meta/LevelFlow.h"
#include "play/merge/MergeResolver.h"

namespace hexolo {

class World;
class Object;
class Camera;
class Text;
class Image;
class CanvasGroup;
class ClearEffects;
class ResultController;
class NotificationTarget;
class NotificationNewBooster;
class NotificationNewTile;
class NotificationSkill;
class PopupReplay;
class TutorialController;
class KeyValueStore;
class EffectEat;
class CellHexa;

// The level controller: owns the running level's board, tray, score, booster modes and the
// in-game screen, from the load to the result. The scene (GameScene) fills in the holders,
// templates, looks and widgets before the first level is shown.
class GameController : public Component, public LevelFlow {
  public:
    static GameController* Instance;

    static constexpr int32_t TargetFrameRate = 60;
    static constexpr float LevelCameraSize = 4.8f;
    static constexpr float DefaultSpaceX = 0.675f;
    static constexpr float DefaultSpaceY = 0.8f;
    static constexpr int32_t MaxLoadAttempts = 10;
    static constexpr float ResultDelay = 1.5f;
    static constexpr float CanvasFadeTime = 0.3f;
    static constexpr float SettingFadeTime = 0.2f;
    static constexpr int32_t ReviveClears = 4;
    static constexpr float TraySlideDistance = 4.f;
    static constexpr float TraySlideTime = 0.2f;
    static constexpr int32_t TutorialRow = 2;
    static constexpr int32_t TutorialColumn = 2;
    static constexpr float HandOffScreenX = 10000.f;
    // Levels whose first visit announces a booster: hammer, swap (hand), refresh (spawn).
    static constexpr int32_t LevelUnlockHammer = 2;
    static constexpr int32_t LevelUnlockHand = 4;
    static constexpr int32_t LevelUnlockSpawn = 7;
    static constexpr int32_t LevelNoticeIce = 49;
    static constexpr int32_t LevelNoticeWood = 39;

    // --- Level -------------------------------------------------------------------------------
    int32_t CurrentLevel = 0;
    int32_t MapId = 0;
    int32_t TargetScore = 0;
    int32_t MinCountColor = 0;
    int32_t SizeX = 0;
    int32_t SizeY = 0;
    float SpaceX = DefaultSpaceX;
    float SpaceY = DefaultSpaceY;
    CellGrid ListCellMap;
    int32_t CurrentScore = 0;
    int32_t CountMove = 0;
    int32_t CountLoseStreak = 0;
    int32_t CountWood = 0;
    int32_t CountIce = 0;
    bool IsPlaying = false;
    int32_t CountErrorLoadMap = 0;
    // The level string the running board was built from (catalogue record or save).
    std::string CurrentRecord;
    // Where a fresh level's record comes from; the catalogue by the selection rule unless a
    // tool puts another source in.
    std::function<std::string(int32_t level)> LevelRecordSource;
    // Set while the level generator tool is present: lock and watch icons then keep their turn.
    bool LevelGeneratorPresent = false;

    // --- Scene: board ------------------------------------------------------------------------
    Object* ParentCell = nullptr;
    Object* CanvasWorld = nullptr;
    std::function<CellLane*(World&, Object* parent, std::string name)> CellMap;
    std::array<CellLane*, 3> BottomCell{};
    Object* FreeCellParent = nullptr;
    BoardPools Pools;
    std::vector<Materials> ListCellMaterial;
    std::vector<Color> ListColor;
    MaterialRef MaterialActiveLane, MaterialDeactiveLane, MaterialTutorial, MaterialLock;
    Object* EffectEnd = nullptr;
    ClearEffects* Clears = nullptr;  // a clear's burst and points
    // The burst at the score bar as each pencil lands, and the holder its copies go under.
    std::function<Object*(World&, Object* parent)> ParticlePrefab;
    Object* ParticleParent = nullptr;
    std::array<Object*, ReviveClears> ListEffectRevival{};

    // --- Scene: screens ----------------------------------------------------------------------
    CanvasGroup* Group = nullptr;
    CanvasGroup* CanvasSetting = nullptr;
    Text* TextLevel = nullptr;
    Text* TextScore = nullptr;
    Image* FillScore = nullptr;
    Object* SkillHammer = nullptr;
    Object* SkillHand = nullptr;
    Object* SkillSpawn = nullptr;
    Object* LockSkillHammer = nullptr;
    Object* LockSkillHand = nullptr;
    Object* LockSkillSpawn = nullptr;
    Text* TextSkillHammer = nullptr;
    Text* TextSkillSpawn = nullptr;
    Text* TextSkillHand = nullptr;
    NotificationTarget* NotifyTarget = nullptr;
    NotificationNewBooster* NotifyNewBooster = nullptr;
    NotificationNewTile* NotifyNewTile = nullptr;
    NotificationSkill* NotifySkill = nullptr;
    class PopupReplay* PopupReplay = nullptr;
    ResultController* Result = nullptr;

    // --- Modes -------------------------------------------------------------------------------
    bool UseHammer = false;
    bool UseHand = false;
    // The stack the swap has picked up; the hammer keeps its own target (hammerTarget_).
    Handle<CellLane> LaneHexaByHand;
    bool showSettingGame = false;
    std::function<void()> actionDoneHide;

    // --- Input ------------------------------------------------------------------------------
    float spaceTouchY = -1.2f;
    float spaceZ = -1.f;
    float MinSafeArea = -16000.f;
    float MaxSafeArea = -17000.f;
    float touchY = 0.5f;
    int32_t cellId = -1;
    bool IsDragLane = false;
    int32_t selectId = -1;
    Vec3 startPos;
    bool IsDragMap = false;
    Vec3 startPosMap;
    float timeTouch = 0;
    Handle<CellLane> cellLaneActive;
    // The eat-effect template (a factory) and every effect made from it.
    std::function<EffectEat*(World&, Object* parent)> EffectEatTemplate;
    Object* EffectEatParent = nullptr;
    std::vector<Handle<EffectEat>> PoolEffectEat;
    std::vector<Color> ListColorEat;

    // Merge and clear resolution of the running board (queues, running delay, preview marks).
    MergeResolver Merge;

    // Creation: the first controller becomes Instance and sets the frame rate and multi-touch;
    // every controller reads the stored level.
    explicit GameController(World& world);
    ~GameController() override;

    void Update(float dt) override;

    // --- Lifecycle ---------------------------------------------------------------------------
    void ShowLevel(int32_t Level) override;
    void NextLevel() override;
    void RestartLevel() override;
    void LoadMap();
    void SetTextScore();
    bool CheckWin() const { return CurrentScore >= TargetScore; }
    void ShowResult(bool isWin);
    // Revive after a loss: clears up to four stacks and resumes play.
    void SaveLife() override;
    // The board is full after a placement: play stops, a life is spent.
    void LoseLevel();
    int32_t LevelIndex() const override { return CurrentLevel; }
    int32_t LevelScore() const override { return CurrentScore; }

    // --- Save --------------------------------------------------------------------------------
    // Set while the save holds a board that a booster changed before the first placement.
    static constexpr const char* CacheBoosterKey = "CacheBooster";
    bool HaveCache() const;
    void SetCache(bool cache) override;
    // The board as a level string and the tray in its own short form, as the save keeps them.
    std::string BoardSaveString() const;
    std::string TraySaveString() const;

    // --- Tray --------------------------------------------------------------------------------
    bool CheckCreateDataBottomCell() const;
    void CreateNextDataBottomCell();
    void ShowBottomCell();
    void ShowCellDone();
    bool CheckLose() const;

    // --- In-game screen ----------------------------------------------------------------------
    void ShowCanvas();
    void HideCanvas(std::function<void()> actionDone) override;
    void OnButtonHome();
    void OnButtonReset();
    void OnButtonSetting();
    void ShowSetting();
    void HideSetting();
    void MoveSetting();

    // --- Touch input and placement -----------------------------------------------------------
    void PointerDown(const Vec3& mousePosition);
    void PointerDrag(const Vec3& mousePosition);
    void PointerUp(const Vec3& mousePosition);
    EffectEat* GetAEffectEat();
    void ClearEffectEat();
    void IncreaseSizeCam(float value);
    // Camera size for a board turned to sector t (0..6) of 60 degrees.
    static float CameraSizeForSector(int32_t t);

    // --- Merge -------------------------------------------------------------------------------
    int32_t CheckCellNear() { return Merge.CheckCellNear(); }
    int32_t CheckCellNearTest() { return Merge.CheckCellNearTest(); }
    void SetScore(int32_t AddScore);
    // Writes the open level (board, tray, score, moves) to the store after a move.
    void SaveGame();
    // A booster changed the board or the tray: the save and the booster's count (`spend`) are
    // written as one unit, also before the first placement.
    void SaveBoosterUse(const std::function<void()>& spend);

    // A pencil has reached the score bar: a copy of ParticlePrefab bursts there.
    void ShowEffectPencil();
    // A cleared run's burst and points over its cell (MergeContext::ShowClear).
    void ShowClear(const CellLane& cell, int32_t colorId, int32_t count, float delay);

    // --- Automatic player --------------------------------------------------------------------
    enum class BotMove { Placed, NotFree, Refused };
    // One step of the automatic player: tray slot `Id` onto the live cell at (row, column)
    // through the ordinary placement, without the tutorial's steps. Refused (nothing happens)
    // while the level is not playing, a booster mode is on, a stack is being dragged or the slot
    // is empty. A cell that is not free takes nothing, but the loss test and the save still run;
    // a loss here spends no life and sends no event.
    BotMove MoveBot(int32_t Id, int32_t row, int32_t column);

    // --- Tutorial ----------------------------------------------------------------------------
    void ShowTutorialLane(int32_t step);

    // --- Board services (what the cells ask of the level) ------------------------------------
    const Materials& GetMaterialFromColor(int32_t ColorId) const;
    // Parks a cell's tile objects, inactive, under FreeCellParent and empties its data.
    void ClearCell(CellLane& cell);
    // Parks one tile, inactive and with no queued moves, under FreeCellParent.
    void ParkTile(CellHexa* tile);
    // Every cell of the board, rows in order, columns in order.
    std::vector<CellLane*> BoardCells() const;

    // --- Boosters ----------------------------------------------------------------------------
    static constexpr float HammerSwingTime = 0.2f;
    static constexpr float HammerHideDelay = 0.2f;
    // The impact effect plays once; it is put away this long after the blow lands.
    static constexpr float HammerEffectTime = 0.6f;
    Handle<Object> HammerObject;
    Handle<Object> EffectHammer;
    class BuySkill* BuySkill = nullptr;
    void OnButtonSkillHammer();
    void OnButtonSkillHand();
    void OnButtonSkillSpawn();
    void ActiveHammer();
    void StopHammer();
    void ActiveHand();
    void StopHand();
    // The modes' pointer hooks: the hammer blow on release; the swap pick, drag and drop.
    void HammerPointerUp(const Vec3& p);
    void HandPointerDown(const Vec3& p);
    void HandPointerDrag(const Vec3& p);
    void HandPointerUp(const Vec3& p);
    // End of the hammer swing: the target's tiles go, the impact effect plays. Nothing when no
    // swing is under way.
    void DoneHammer();
    // Leaves the hammer and swap modes and hides their hint, spending nothing.
    void EndBoosterModes();
    // The cell under a hammer swing still under way (its data gone, its tiles not yet); or null.
    const CellLane* HammerTarget() const { return hammerSwinging_ ? hammerTarget_.Get() : nullptr; }
    // The cell that owns the collider under screen point `p`, tray slots included; or null.
    CellLane* CellUnderPointer(const Vec3& p) const;
    // --- end of Boosters ---------------------------------------------------------------------

  private:
    class Host;
    class MergeHost;
    // The level stops taking moves (won, lost or left): touches and booster modes end with it.
    void StopPlay();
    // A held stack goes home; the hover tint, the eat marks and the drop preview go.
    void EndTouch();
    // A tray stack goes home and back to its resting look.
    void ReturnHeldStack(CellLane& slot);
    void UntintActiveCell();
    // A new board starts unturned, with no snap or zoom animation left from the last one.
    void ResetBoardTurn();
    void WinLevel();
    void DragStack(const Vec3& p);
    void RotateBoard(const Vec3& p);
    void DropStack();
    void DropStackAndSave();
    void EndRotation();
    // A tap (a press released where it began) on a watch cell offers its rewarded ad.
    void TapWatchCell(const Vec3& p);
    // A tray stack onto a free board cell and what follows it; the tutorial's steps at level 0
    // unless a bot places it.
    void PlaceStack(CellLane* slot, CellLane* target, bool tutorialSteps = true);
    void RefreshPreview(CellLane* slot, CellLane* cell);
    Camera* MainCamera() const;
    Vec3 pressAt_;  // where the board was pressed

    // Steps 4 on of the load; throws on a malformed record or a missing cell.
    void BuildLevel();
    // After the last failed attempt: home, with a message, instead of a board with nothing on it.
    void LeaveUnloadedLevel();
    // Shows or locks a booster button; false when its first-visit notice now waits.
    bool BoosterGate(int32_t level, Object* button, Object* lock);
    void LayOutBoard(int32_t sizeX, int32_t sizeY, const std::vector<int32_t>& slots);
    void FillTutorialTray();
    void FillTrayFromSave(const std::string& text);
    void ParkUntrackedTiles();
    void RefreshBoosterLabels();
    Routine ShowResultLater(bool isWin);
    Routine HideCanvasLater();
    KeyValueStore& Store() const;

    World& world_;
    bool saveDiscarded_ = false;  // a failed attempt of this load dropped a save
    // The cell under the hammer's swing; its tiles go when the swing lands.
    Handle<CellLane> hammerTarget_;
    bool hammerSwinging_ = false;
    // A booster changed the board before the first placement of this level.
    bool changedBeforeMove_ = false;
    // The copies of ParticlePrefab made so far; one that has played out is used again.
    std::vector<Handle<Object>> pencilEffects_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<MergeHost> mergeHost_;
};

}  // namespace hexolo
