// Driver commands of the automatic player: plan the running level's tray, and one Z press.
#include "bot/BotController.h"
#include "scene/GameScene.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Drives the automatic player from a script: bot-plan makes a fresh plan without pressing,
// bot-step does one Z press and reports what came of it. Both finish in WritePlan, so their
// replies end with the same plan and search figures. Without a bot in the scene both stop with an
// error.
BotController& Bot(SimDriver& driver) {
    BotController* bot = driver.Scene().Bot;
    if (bot == nullptr) throw SimError{"the scene has no automatic player"};
    return *bot;
}

void WritePlan(JsonWriter& out, const BotController& bot) {
    out.Key("plan");
    const std::optional<BotPlan>& plan = bot.CurrentPlan();
    // A missing plan is written as null, and the figures of the last search still follow it.
    if (!plan) {
        out.Null();
    } else {
        out.BeginObject().Key("case").Int(plan->CaseId).Key("steps").BeginArray();
        // Steps bounds the loop, so slots past the plan's length are not reported. PlanCell turns
        // a step's number into its row and column.
        for (uint8_t s = 0; s < plan->Steps; ++s) {
            const auto [row, column] = bot.PlanCell(s);
            out.BeginObject().Key("slot").Int(plan->Slots[s]).Key("row").Int(row);
            out.Key("column").Int(column).EndObject();
        }
        out.EndArray().EndObject();
    }
    const PlanResult& search = bot.LastSearch();
    out.Key("ties").Int(static_cast<int64_t>(search.Plans.size()));
    out.Key("placements").Int(static_cast<int64_t>(search.Placements));
    out.Key("free").Int(search.MaxFree);
    out.Key("value").Int(search.MaxValueCase);
}

void BotPlanCommand(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "bot-plan");
    BotController& bot = Bot(driver);
    // Planning needs a level in play, so its absence is an error here. For bot-step it is an
    // ordinary answer, the press result "no level".
    if (GameController::Instance == nullptr || !GameController::Instance->IsPlaying)
        throw SimError{"no level is being played"};
    bot.PlanAnew();
    WritePlan(out, bot);
}

const char* PressName(BotController::Press press) {
    switch (press) {
        case BotController::Press::Planned:
            return "planned";
        case BotController::Press::Stepped:
            return "stepped";
        case BotController::Press::Waiting:
            return "waiting";
        case BotController::Press::NoPlan:
            return "no plan";
        case BotController::Press::NoLevel:
            return "no level";
    }
    // Reached only by a value outside the enum. With no default case in the switch, compilers can
    // warn when a new value has no name.
    return "";
}

const char* MoveName(GameController::BotMove move) {
    switch (move) {
        case GameController::BotMove::Placed:
            return "placed";
        case GameController::BotMove::NotFree:
            return "cell not free";
        case GameController::BotMove::Refused:
            return "refused";
    }
    return "";
}

void BotStepCommand(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "bot-step");
    BotController& bot = Bot(driver);
    const BotController::Press press = bot.PressZ();
    // The placement is played on the next frame.
    const bool moved =
        press == BotController::Press::Planned || press == BotController::Press::Stepped;
    // The wait must come before LastMove is read, as the outcome exists only once the pending step
    // has played. A press that set nothing going runs no frames.
    if (moved) driver.RunUntil([&bot] { return !bot.StepPending(); });
    out.Key("press").String(PressName(press));
    out.Key("move");
    // Testing `moved` first keeps the outcome of an earlier press from being reported as this
    // one's.
    if (moved && bot.LastMove())
        out.String(MoveName(*bot.LastMove()));
    else
        out.Null();
    out.Key("countId").Int(bot.countId);
    WritePlan(out, bot);
}

}  // namespace

void RegisterBotCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("bot-plan",
                    [d](const SimCommand& c, JsonWriter& o) { BotPlanCommand(*d, c, o); });
    driver.Register("bot-step",
                    [d](const SimCommand& c, JsonWriter& o) { BotStepCommand(*d, c, o); });
}

}  // namespace hexolo
