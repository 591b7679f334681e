/*
 * Drives the bot in two independent ways. A Z press goes through PressZ, which checks the current
 * plan against a fresh copy of the live level, plans anew if it no longer fits, and leaves one
 * placement to the MoveBot routine. Space starts LoopBot, which plays whole games on data cells
 * and spreads them over frames. stepPending_ and batchRunning_ keep each routine from being
 * started twice at once.
 */
#include "bot/BotController.h"

#include <algorithm>
#include <thread>

#include "bot/LiveCopy.h"
#include "bot/RealMove.h"
#include "bot/batch/BatchRun.h"
#include "bot/batch/StatsFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "services/ads/PluginController.h"

namespace hexolo {

BotController* BotController::Instance = nullptr;

BotController::BotController(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {
    // The first controller made stays the instance; a later one neither replaces it nor clears it
    // when destroyed.
    if (Instance == nullptr) Instance = this;
}

BotController::~BotController() {
    if (Instance == this) Instance = nullptr;
}

void BotController::Update(float /*dt*/) {
    const Input& input = GetWorld().GetInput();
    if (input.DeveloperKeyDown(Key::Z)) PressZ();
    if (input.DeveloperKeyDown(Key::Space)) StartLoopBot();
}

bool BotController::PlanAnew() {
    // The old plan goes first, so each early return below leaves no plan under way.
    plan_.reset();
    expected_.clear();
    planReady_ = false;
    countId = 0;
    GameController* game = GameController::Instance;
    if (game == nullptr) return false;
    std::string error;
    std::optional<BotLevel> level = LoadMapFromGame(*game, &error);
    if (!level) {
        Log::Error("bot: cannot copy the level: " + error);
        return false;
    }
    Log::Info(level->Summary());
    CurrentLevel = game->CurrentLevel;
    if (search_ == nullptr) {
        const auto cores = static_cast<int32_t>(std::thread::hardware_concurrency());
        // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into
        // one thread and 16 cores into 8.
        search_ = std::make_unique<ParallelPlanSearch>(std::clamp(cores, 1, MaxSearchThreads));
    }
    const PlanResult& result = search_->FindMoveBot(level->Board, level->BottomCell);
    // Points into search_, so it lasts only as long as that object, while the chosen plan below is
    // copied out.
    lastSearch_ = &result;
    if (result.Plans.empty()) return false;
    const auto count = static_cast<int32_t>(result.Plans.size());
    rdGame = GetWorld().Rng().Range(0, count);
    Log::Info("count: " + std::to_string(count) + " -- rd: " + std::to_string(rdGame));
    plan_ = result.Plans[static_cast<size_t>(rdGame)];
    ExpectSteps(*level);
    planReady_ = true;
    return true;
}

void BotController::ExpectSteps(const BotLevel& start) {
    expected_.clear();
    expected_.push_back(start);
    // Stops before the last placement, since no later step needs the board after it: a plan of 3
    // steps gives 3 boards, the start and those after steps 0 and 1.
    for (uint8_t step = 0; step + 1 < plan_->Steps; ++step) {
        BotLevel next = expected_.back();
        PlayRealMove(next, plan_->Slots[step], plan_->Cells[step], queue_);
        expected_.push_back(std::move(next));
    }
}

const PlanResult& BotController::LastSearch() const {
    static const PlanResult none;
    return lastSearch_ != nullptr ? *lastSearch_ : none;
}

std::pair<int32_t, int32_t> BotController::PlanCell(uint8_t step) const {
    if (!plan_ || expected_.empty() || step >= plan_->Steps) return {-1, -1};
    const BotShape& shape = expected_.front().Board.Shape();
    return {shape.Row(plan_->Cells[step]), shape.Column(plan_->Cells[step])};
}

bool BotController::PlanHolds(const GameController& game) const {
    if (!plan_ || static_cast<size_t>(countId) >= expected_.size()) return false;
    std::optional<BotLevel> live = LoadMapFromGame(game);
    if (!live) return false;
    const BotLevel& want = expected_[static_cast<size_t>(countId)];
    // The same map laid out again gives a shape of its own: compare the cells, not the shapes.
    if (live->Board.CellCount() != want.Board.CellCount()) return false;
    // SameState includes the score, so a changed score drops the plan even when the cells match.
    return live->Board.SameState(want.Board) && live->BottomCell == want.BottomCell;
}

BotController::Press BotController::PressZ() {
    // The pending placement is not on the live board yet, so comparing now would wrongly reject
    // the plan.
    if (stepPending_) return Press::Waiting;
    GameController* game = GameController::Instance;
    if (game == nullptr || !game->IsPlaying) return Press::NoLevel;
    if (CurrentLevel != game->CurrentLevel) {
        countId = 0;
        planReady_ = false;
    }
    // countId 0 has two meanings: with planReady_ set a plan waits for its first placement,
    // without it nothing is under way.
    const bool underWay = countId != 0 || planReady_;
    if (underWay && !PlanHolds(*game)) {
        Log::Info("bot: the board or the tray changed; planning again");
        countId = 0;
        planReady_ = false;
    }
    Press press = Press::Stepped;
    if (countId == 0 && !planReady_) {
        if (!PlanAnew()) return Press::NoPlan;
        press = Press::Planned;
    }
    planReady_ = false;
    const auto step = static_cast<uint8_t>(countId);
    const auto [row, column] = PlanCell(step);
    // Emptied so that LastMove gives nothing until this placement has been played.
    lastMove_.reset();
    StartRoutine(MoveBot(0, plan_->Slots[step], row, column));
    // A plan of 3 steps runs 0, 1, 2 and back to 0; with planReady_ already cleared, the next
    // press then plans again.
    countId = countId + 1 >= plan_->Steps ? 0 : countId + 1;
    return press;
}

Routine BotController::MoveBot(float TimeDelay, uint8_t slot, int32_t row, int32_t column) {
    stepPending_ = true;
    co_await WaitSeconds(TimeDelay);  // 0: the next frame
    stepPending_ = false;
    // Looked up again after the wait, because the game may have gone in the meantime.
    if (GameController* game = GameController::Instance)
        lastMove_ = game->MoveBot(slot, row, column);
}

bool BotController::StartLoopBot() {
    if (batchRunning_) {
        Log::Info("bot: a batch run is already under way");
        return false;
    }
    // Set before the routine starts, so another press is refused from here on.
    batchRunning_ = true;
    batchLines_.clear();
    // The run's games draw on streams of their own, seeded from the game's rules stream.
    const uint64_t seed = GetWorld().Rng().NextU32();
    StartRoutine(LoopBot(seed));
    return true;
}

Routine BotController::LoopBot(uint64_t seed) {
    // Read once, so the whole run plays under one rule even if the setting changes meanwhile.
    const int32_t algorithmType =
        PluginController::Instance != nullptr ? PluginController::Instance->algorithm_type : 0;
    for (int32_t x = BatchFirst; x <= BatchLast; ++x) {
        LevelStats stats;
        stats.Level = x;
        // With no games to play the loop below is skipped, so the level is read here for its line
        // of statistics.
        if (CountLoopPlay <= 0) ReadBatchLevel(stats, x);
        for (loopId = 0; loopId < CountLoopPlay && !stats.Failed; ++loopId) {
            // The seed depends on the run's seed, the level and the game number, so each game has
            // its own stream.
            PlayBatchGame(stats, x, GameSeed(seed, x, loopId), algorithmType);
            co_await NextFrame();
            // With 10 games this pauses after games 1 and 6, counted from 0.
            if (loopId % 5 == 1) co_await WaitSeconds(GamePause);
        }
        const std::string line = stats.RecordLine();
        Log::Info(line);
        batchLines_.push_back(line);
        std::string error;
        // A failed write is logged and the run goes on; the line is already in batchLines_.
        if (dataFolder_.empty())
            Log::Info("bot: no data folder; the line is only logged");
        else if (!StatsFile::AppendLine(dataFolder_ / StatsFileName, line, &error))
            Log::Error("bot: " + error);
        co_await WaitSeconds(LevelPause);
    }
    batchRunning_ = false;
}

}  // namespace hexolo
