// Driver commands for the wallet: coins added (or taken) at once.
#include <climits>

#include "meta/wallet/CurrencyManager.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

void Coins(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 1) throw SimError{"usage: coins N"};
    const auto add = ParseSimInteger(command.Args[0]);
    if (!add || *add < INT32_MIN / 2 || *add > INT32_MAX / 2)
        throw SimError{"bad coin count: " + command.Args[0]};
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) throw SimError{"the scene has no wallet"};
    wallet->SetCoin(static_cast<int32_t>(*add));
    driver.Frame();  // screens show the new balance
    out.Key("coin").Int(wallet->Coin);
}

}  // namespace

void RegisterWalletCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("coins", [d](const SimCommand& c, JsonWriter& o) { Coins(*d, c, o); });
}

}  // namespace hexolo
