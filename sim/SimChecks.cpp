/*
 * Compares what the game holds with the data it should agree with and describes each difference in
 * a line of text. TileFaults sends the board cells and tray slots through CheckStack, which
 * matches tile objects with colour runs and notes each tile in a shared set. When the game is
 * settled, a last pass over the tile pool uses that set to find shown tiles that no stack
 * accounted for, so it has to come after the stacks. WalletFaults compares balances in memory with
 * stored numbers, allowing for spending not yet saved.
 */
#include "sim/SimChecks.h"

#include <set>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "engine/core/Object.h"
#include "engine/store/KeyValueStore.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/GameController.h"

namespace hexolo::SimChecks {

namespace {

// Leaves room for float rounding: a tile up to 0.0001 units from its computed place still counts
// as at rest.
constexpr float kRestTolerance = 1e-4f;

// Labels a fault by object name for a tray slot and by coordinates for a board cell, so x 3 and y
// 4 give "cell 3,4".
std::string Where(const CellLane& cell, bool tray) {
    return (tray ? "slot " : "cell ") +
           (tray ? cell.Owner().Name : std::to_string(cell.x) + "," + std::to_string(cell.y));
}

void CheckStack(const CellLane& cell, bool tray, bool settled, std::vector<std::string>& faults,
                std::set<const CellHexa*>& seen) {
    const std::string where = Where(cell, tray);
    const size_t runsTiles = static_cast<size_t>(cell.TileCount());
    // The walk below indexes the tile list by the runs' count, so it would read past the end of a
    // shorter list. Tiles of a stack that stops here are not entered in `seen`, and a settled
    // check can report them again as being on no stack.
    if (cell.ListHexaObject.size() != runsTiles) {
        faults.push_back(where + ": " + std::to_string(cell.ListHexaObject.size()) + " tiles for " +
                         std::to_string(runsTiles) + " in its runs");
        return;
    }
    // Counts tiles through the whole stack while i restarts with each run: runs of 3 and 2 tiles
    // give k 0 to 2 for run 0 and k 3 and 4 for run 1.
    size_t k = 0;
    for (size_t run = 0; run < cell.DataCell.size(); ++run) {
        for (int32_t i = 0; i < cell.DataCell[run].CountColor; ++i, ++k) {
            const CellHexa* tile = cell.ListHexaObject[k];
            const std::string at = where + " tile " + std::to_string(k);
            if (tile == nullptr) {
                faults.push_back(at + ": missing");
                // The loop header still advances k, so the tiles after a gap are compared with
                // their own places.
                continue;
            }
            // The set spans all stacks of one check, so a failed insert means this tile object was
            // already counted.
            if (!seen.insert(tile).second) faults.push_back(at + ": also on another stack");
            if (tile->ColorId != cell.DataCell[run].ColorId ||
                tile->IndexInLane != static_cast<int32_t>(run))
                faults.push_back(at + ": colour " + std::to_string(tile->ColorId) + " run " +
                                 std::to_string(tile->IndexInLane) + " where the runs say " +
                                 std::to_string(cell.DataCell[run].ColorId) + " run " +
                                 std::to_string(run));
            if (!settled) continue;
            const Object& object = tile->Owner();
            if (!object.ActiveSelf()) faults.push_back(at + ": hidden");
            if (object.Parent() != cell.HexaObject) faults.push_back(at + ": under another holder");
            // The rest position depends on the place in the whole stack, not in the run, hence k
            // and not i.
            const Vec3 rest = CellLane::GetPositionInLane(static_cast<int32_t>(k));
            if ((object.LocalPosition() - rest).Length() > kRestTolerance)
                faults.push_back(at + ": away from its place in the stack");
        }
    }
}

}  // namespace

std::vector<std::string> TileFaults(const GameController& game, bool settled) {
    std::vector<std::string> faults;
    std::set<const CellHexa*> seen;
    for (const CellLane* cell : game.BoardCells()) {
        // The hammer takes a stack's data at once and its tiles when the swing lands.
        if (cell == game.HammerTarget()) continue;
        CheckStack(*cell, false, settled, faults, seen);
    }
    for (const CellLane* slot : game.BottomCell)
        if (slot != nullptr) CheckStack(*slot, true, settled, faults, seen);
    if (!settled) return faults;
    // A shown tile that no stack counts is drawn where there are no runs.
    for (const auto& weak : game.Pools.ListCellHexa) {
        // The pool keeps weak references: one whose object is gone locks to null and is skipped,
        // and a successful lock keeps the object alive while it is examined.
        const auto object = weak.lock();
        if (object == nullptr || object->IsDestroyed() || !object->ActiveSelf()) continue;
        const CellHexa* tile = object->GetComponent<CellHexa>();
        if (tile != nullptr && seen.count(tile) == 0)
            faults.push_back("a shown tile on no stack, under " +
                             (object->Parent() != nullptr ? object->Parent()->Name : "nothing"));
    }
    return faults;
}

std::vector<std::string> WalletFaults(const CurrencyManager& wallet, const KeyValueStore& store,
                                      int32_t unsavedPencils) {
    struct Balance {
        const char* key;
        int32_t held;
        // The value a missing key is read as. A store without CountSkillHammer reads as 1, which
        // agrees with a wallet holding 1.
        int32_t fallback;
        int32_t unsaved = 0;  // spent in memory, still in the store
    };
    const Balance balances[] = {
        {"CurrencyCoin", wallet.StoredCoin(), 0},
        {"CurrencyCoinPiggy", wallet.CoinPiggy, 0},
        {"PencilCollect", wallet.PencilCollect, 0, unsavedPencils},
        {"CountSkillHammer", wallet.CountSkillHammer, 1},
        {"CountSkillSpawn", wallet.CountSkillSpawn, 1},
        {"CountSkillHand", wallet.CountSkillHand, 1},
        {"CountWin", wallet.CountWin, 0},
        {"Heart", wallet.Heart, CurrencyManager::MaxHeart},
    };
    std::vector<std::string> faults;
    for (const Balance& b : balances) {
        const int stored = store.GetInt(b.key, b.fallback);
        // Unsaved spending is added back before comparing: 7 pencils held and 3 spent unsaved
        // agree with a stored 10. The sum is made in 64 bits so that it cannot overflow.
        if (static_cast<int64_t>(stored) == static_cast<int64_t>(b.held) + b.unsaved) continue;
        std::string fault = std::string(b.key) + ": the wallet holds " + std::to_string(b.held);
        if (b.unsaved != 0) fault += " and " + std::to_string(b.unsaved) + " spent unsaved";
        faults.push_back(fault + ", the store " + std::to_string(stored));
    }
    return faults;
}

}  // namespace hexolo::SimChecks
