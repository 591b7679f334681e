// The driver's `check`: the consistency the monkey test asks for after every command.
#include "engine/core/World.h"
#include "meta/drawing/DrawController.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/KillPointStore.h"
#include "sim/LevelProbe.h"
#include "sim/SimArgs.h"
#include "sim/SimChecks.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

void Check(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "check");
    // Tiles rest in their stacks only once every queued move has played.
    const bool idle = !LevelProbe::Busy(driver);
    std::vector<std::string> faults = SimChecks::TileFaults(*driver.Scene().Game, idle);
    // After a played kill the store keeps what landed before it; the wallet runs on in memory.
    const bool killed = driver.KillPoint != nullptr && driver.KillPoint->Killed();
    // A draw hold spends pencils in memory and stores them with the picture's points when it
    // stops.
    const int32_t unsaved =
        DrawController::Instance != nullptr ? DrawController::Instance->UnsavedPencils() : 0;
    if (const CurrencyManager* wallet = CurrencyManager::Instance; wallet != nullptr && !killed)
        for (std::string& fault :
             SimChecks::WalletFaults(*wallet, driver.GetWorld().Store(), unsaved))
            faults.push_back(std::move(fault));
    out.Key("idle").Bool(idle);
    out.Key("killed").Bool(killed);
    out.Key("faults").BeginArray();
    for (const std::string& fault : faults) out.String(fault);
    out.EndArray();
}

}  // namespace

void RegisterCheckCommand(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("check", [d](const SimCommand& c, JsonWriter& o) { Check(*d, c, o); });
}

}  // namespace hexolo
