/*
 * Turns the state of the game and the wallet into JSON for the driver's answers, changing neither.
 * The public writers add keys to an object that the caller has already opened and closes
 * afterwards. WriteLevel joins them: level figures first, then the cells, the tray, the hover
 * marks and the boosters, which end with the wallet. The smaller writers also serve alone, as when
 * the hover command reports just the marks.
 */
#include "sim/SimState.h"

#include <utility>
#include <vector>

#include "board/CellLane.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/EffectEat.h"
#include "play/GameController.h"
#include "play/boosters/BuySkill.h"
#include "play/boosters/NotificationSkill.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationNewTile.h"
#include "play/notices/NotificationTarget.h"
#include "play/notices/PopupReplay.h"
#include "sim/JsonWriter.h"

namespace hexolo::SimState {

namespace {

// A type added to the enum needs its own case here, or it is reported as DEFAULT by the last
// return.
const char* TypeName(TypeLane type) {
    switch (type) {
        case TypeLane::DEFAULT:
            return "DEFAULT";
        case TypeLane::WATCH:
            return "WATCH";
        case TypeLane::LOCK:
            return "LOCK";
        case TypeLane::ICE:
            return "ICE";
        case TypeLane::WOOD:
            return "WOOD";
    }
    return "DEFAULT";
}

// Colour comes first, then count: four tiles of colour 2 followed by one of colour 5 give
// [[2,4],[5,1]]. No runs give [].
void WriteRuns(JsonWriter& out, const std::vector<DataHexa>& runs) {
    out.BeginArray();
    for (const DataHexa& run : runs)
        out.BeginArray().Int(run.ColorId).Int(run.CountColor).EndArray();
    out.EndArray();
}

}  // namespace

// The cell's x is its row and y its column, the same order in which commands name a cell. "runs"
// comes from the cell's data and "tiles" from its tile objects, so a reader can compare the two.
void WriteCell(JsonWriter& out, const CellLane& cell) {
    out.Key("row").Int(cell.x);
    out.Key("col").Int(cell.y);
    out.Key("type").String(TypeName(cell.TypeLane));
    out.Key("runs");
    WriteRuns(out, cell.DataCell);
    out.Key("lock").Int(cell.CountLock);
    out.Key("ice").Int(cell.CountIce);
    out.Key("wood").Int(cell.CountWood);
    out.Key("tiles").Int(static_cast<int64_t>(cell.ListHexaObject.size()));
}

void WriteTray(JsonWriter& out, const GameController& game) {
    out.Key("tray").BeginArray();
    // A missing slot still writes an empty array, so the position in "tray" stays the slot number.
    // It reads the same as a slot without runs.
    for (const CellLane* slot : game.BottomCell) {
        if (slot == nullptr)
            out.BeginArray().EndArray();
        else
            WriteRuns(out, slot->DataCell);
    }
    out.EndArray();
}

void WriteLevel(JsonWriter& out, const GameController& game) {
    const Camera* camera = game.GetWorld().MainCamera();
    out.Key("level").Int(game.CurrentLevel);
    out.Key("record").String(game.CurrentRecord);
    out.Key("mapId").Int(game.MapId);
    out.Key("target").Int(game.TargetScore);
    out.Key("minCountColor").Int(game.MinCountColor);
    out.Key("score").Int(game.CurrentScore);
    out.Key("countMove").Int(game.CountMove);
    out.Key("isPlaying").Bool(game.IsPlaying);
    out.Key("countIce").Int(game.CountIce);
    out.Key("countWood").Int(game.CountWood);
    // Only the board's turn about z is reported; without a parent object it is 0, as is the camera
    // size without a camera.
    out.Key("rotation")
        .Float(game.ParentCell != nullptr ? game.ParentCell->LocalEulerAngles().z : 0);
    out.Key("cameraSize").Float(camera != nullptr ? camera->OrthographicSize : 0);
    out.Key("cells").BeginArray();
    // Each pointer is dereferenced unchecked, so BoardCells must not hand out null.
    for (const CellLane* cell : game.BoardCells()) {
        out.BeginObject();
        WriteCell(out, *cell);
        out.EndObject();
    }
    out.EndArray();
    WriteTray(out, game);
    WriteHover(out, game);
    WriteBoosters(out, game);
}

void WriteBoosters(JsonWriter& out, const GameController& game) {
    out.Key("modes").BeginObject();
    out.Key("hammer").Bool(game.UseHammer).Key("hand").Bool(game.UseHand);
    out.EndObject();
    // Held as Component pointers so that panels of different classes share one loop. The names are
    // typed by hand, so renaming a class does not change the output.
    const std::pair<const char*, const Component*> panels[] = {
        {"NotificationTarget", game.NotifyTarget},
        {"NotificationNewBooster", game.NotifyNewBooster},
        {"NotificationNewTile", game.NotifyNewTile},
        {"NotificationSkill", game.NotifySkill},
        {"BuySkill", game.BuySkill},
        {"PopupReplay", game.PopupReplay},
        {"Setting", game.CanvasSetting},
    };
    out.Key("panels").BeginArray();
    // A panel is listed only if it and all its parents are active; one left active under a hidden
    // parent is not.
    for (const auto& [name, panel] : panels)
        if (panel != nullptr && panel->Owner().ActiveInHierarchy()) out.String(name);
    out.EndArray();
    WriteWallet(out);
}

void WriteWallet(JsonWriter& out) {
    out.Key("wallet");
    const CurrencyManager* wallet = CurrencyManager::Instance;
    // The key is already written, so a value has to follow: null stands for a scene without a
    // wallet.
    if (wallet == nullptr) {
        out.Null();
        return;
    }
    out.BeginObject();
    out.Key("coin").Int(wallet->StoredCoin());
    out.Key("coinShown").Int(wallet->Coin);
    out.Key("piggy").Int(wallet->CoinPiggy);
    out.Key("pencil").Int(wallet->PencilCollect);
    out.Key("hammer").Int(wallet->CountSkillHammer);
    out.Key("hand").Int(wallet->CountSkillHand);
    out.Key("spawn").Int(wallet->CountSkillSpawn);
    out.Key("heart").Int(wallet->Heart);
    out.Key("infinite").Bool(wallet->IsInfiHeart);
    out.Key("countWin").Int(wallet->CountWin);
    out.EndObject();
}

void WriteHover(JsonWriter& out, const GameController& game) {
    // The marks on screen, in the order they were put up: the cell each marks and its colour.
    out.Key("eat").BeginArray();
    // The pool also holds marks that are switched off, and handles may no longer lead to an
    // object. Those are skipped, as are marks without a cell, so "eat" can be shorter than the
    // pool.
    for (const Handle<EffectEat>& entry : game.PoolEffectEat) {
        const EffectEat* mark = entry.Get();
        if (mark == nullptr || !mark->Owner().ActiveSelf()) continue;
        const CellLane* cell = mark->Cell.Get();
        if (cell == nullptr) continue;
        out.BeginArray().Int(cell->x).Int(cell->y).Int(mark->ColorId).EndArray();
    }
    out.EndArray();
    out.Key("active");
    // Unlike a skipped mark, a missing active cell is written as null, so the key is there in
    // every answer.
    if (const CellLane* active = game.cellLaneActive.Get())
        out.BeginArray().Int(active->x).Int(active->y).EndArray();
    else
        out.Null();
}

}  // namespace hexolo::SimState
