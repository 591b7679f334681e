#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hexolo {

class GameController;
class CurrencyManager;
class KeyValueStore;

// Consistency checks a driver (and the monkey test through it) runs between commands.
namespace SimChecks {

// Where the tile objects of a board cell or tray slot do not draw its runs: a tile count that
// differs from the runs', a tile of the wrong colour or run, a tile shown on no stack. With
// `settled` (no move left to play) every tile must also be active and at rest in its holder.
// Empty when everything agrees.
std::vector<std::string> TileFaults(const GameController& game, bool settled);

// Where the wallet's balances differ from the store's. `unsavedPencils` were spent in memory by
// a draw hold in progress: the store counts them until the hold stops.
std::vector<std::string> WalletFaults(const CurrencyManager& wallet, const KeyValueStore& store,
                                      int32_t unsavedPencils = 0);

}  // namespace SimChecks
}  // namespace hexolo
