// Level records from any bytes: the parser refuses them or gives values inside the limits that the
// loader, the drop preview's undo records and the save rely on.
#include <cstdint>
#include <set>

#include "board/catalogue/LevelRecord.h"
#include "board/catalogue/RecordLimits.h"
#include "fuzz/FuzzCheck.h"

using namespace hexolo;
using hexolo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A refusal is a valid outcome, so input that does not parse ends the run quietly, and the
    // checks below apply only to accepted records.
    const auto level = ParseLevel(fuzz::AsText(data, size));
    if (!level) return 0;
    using L = RecordLimits;
    Require(level->MapId >= 0, "map id");
    Require(level->TargetScore >= L::MinTargetScore && level->TargetScore <= L::MaxTargetScore,
            "target score");
    Require(level->MinCountColor >= L::MinColours && level->MinCountColor <= L::MaxColours,
            "colour count");
    std::set<int32_t> cells;
    for (const CellRecord& cell : level->Cells) {
        // `insert` reports false in `second` when H is already in the set, so two records for cell
        // 4 fail on the second one.
        Require(cells.insert(cell.H).second, "one record per cell");
        switch (cell.Kind) {
            case CellRecordKind::LOCK:
                Require(cell.Count >= 0 && cell.Count <= L::MaxLockScore, "lock score");
                // Round trip through the undo encoding, with no cells attached: a count that is in
                // range but comes back changed from DecodedCount still fails here.
                Require(HistoryData(nullptr, nullptr, HistoryData::EncodeLock(cell.Count))
                                .DecodedCount() == cell.Count,
                        "lock undo record");
                break;
            case CellRecordKind::ICE:
            case CellRecordKind::WOOD:
                Require(cell.Count >= L::MinObstacleCount && cell.Count <= L::MaxObstacleCount,
                        "obstacle count");
                break;
            case CellRecordKind::WATCH:
            case CellRecordKind::STACK:
                Require(cell.Count == 0, "no count");
                break;
        }
        Require(cell.Stack.size() <= L::MaxStackRuns, "stack runs");
        for (const DataHexa& run : cell.Stack) {
            // Length and colour must each stay a single digit, because the stack text joins them
            // without a separator: colour 3 with 5 tiles is "35".
            Require(run.CountColor >= 1 && run.CountColor <= 9, "run length");
            Require(run.ColorId >= 0 && run.ColorId <= 9, "colour id");
        }
    }
    return 0;
}
