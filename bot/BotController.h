#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bot/BotLevel.h"
#include "bot/CellQueue.h"
#include "bot/ParallelPlanSearch.h"
#include "bot/PlanSearch.h"
#include "bot/batch/LevelStats.h"
#include "engine/core/Component.h"
#include "play/GameController.h"

namespace hexolo {

// The automatic player for developers. Key Z (developer mode) plays the running level one
// placement per press: the first press copies the board and tray, searches the best plans for
// the tray, picks one at random and plays its first placement; the next presses play the rest
// of it. A plan is made again when the level changed or the board or tray no longer is what the
// plan expects. Space starts a batch run of unattended games on data cells, one line of
// statistics per level appended to data.txt in the data folder; never two at once.
class BotController : public Component {
  public:
    static BotController* Instance;

    static constexpr int32_t FirstBatchLevel = 300;
    static constexpr int32_t LastBatchLevel = 499;
    // The batch routine's pauses: after each level's line, and every fifth game.
    static constexpr float LevelPause = 5.f;
    static constexpr float GamePause = 1.f;
    static constexpr const char* StatsFileName = "data.txt";
    static constexpr int32_t MaxSearchThreads = 8;

    // What a Z press did. NoLevel: no level is being played.
    enum class Press { Planned, Stepped, Waiting, NoPlan, NoLevel };

    explicit BotController(std::filesystem::path dataFolder = {});
    ~BotController() override;

    void Update(float dt) override;

    // --- One move (key Z) ----------------------------------------------------------------------
    // A Z press: plans when needed, then schedules the next placement of the plan for the next
    // frame (GameController::MoveBot). Waiting while the last one has not been played yet.
    Press PressZ();
    // Plans the running level's tray anew without placing anything; the next press plays the
    // plan's first placement. False when there is no level or no plan.
    bool PlanAnew();
    // The plan being played, and the search that found it.
    const std::optional<BotPlan>& CurrentPlan() const { return plan_; }
    const PlanResult& LastSearch() const;
    // The row and column of the plan's placement `step`.
    std::pair<int32_t, int32_t> PlanCell(uint8_t step) const;
    bool StepPending() const { return stepPending_; }
    // What the last placement of a bot step gave.
    std::optional<GameController::BotMove> LastMove() const { return lastMove_; }

    // --- Batch (key Space) ----------------------------------------------------------------------
    // StartLoopBot: starts the batch routine unless one is running; false when one was.
    bool StartLoopBot();
    bool BatchRunning() const { return batchRunning_; }
    // The lines the routine has written so far.
    const std::vector<std::string>& BatchLines() const { return batchLines_; }

    int32_t CurrentLevel = -1;  // the level the plan was made on
    int32_t countId = 0;        // the next placement of the plan; 0 with none under way
    int32_t rdGame = 0;         // the plan's index among the best ones
    int32_t CountLoopPlay = 10;
    int32_t loopId = 0;
    // Levels of a batch run (both included).
    int32_t BatchFirst = FirstBatchLevel;
    int32_t BatchLast = LastBatchLevel;

  private:
    // The live board and tray are still what the plan expects before placement countId.
    bool PlanHolds(const GameController& game) const;
    // The board before each placement of the plan, as the game's rules leave it.
    void ExpectSteps(const BotLevel& start);
    Routine MoveBot(float TimeDelay, uint8_t slot, int32_t row, int32_t column);
    Routine LoopBot(uint64_t seed);

    std::filesystem::path dataFolder_;
    // Made at the first plan: the search on up to MaxSearchThreads threads.
    std::unique_ptr<ParallelPlanSearch> search_;
    const PlanResult* lastSearch_ = nullptr;  // in search_
    CellQueue queue_;
    std::optional<BotPlan> plan_;
    std::vector<BotLevel> expected_;
    bool planReady_ = false;  // planned by PlanAnew, first placement not played yet
    bool stepPending_ = false;
    std::optional<GameController::BotMove> lastMove_;
    bool batchRunning_ = false;
    std::vector<std::string> batchLines_;
};

}  // namespace hexolo
