#pragma once

namespace hexolo {

class JsonWriter;
class GameController;
class CellLane;

// The level's state as the driver reports it, written into an open JSON object.
namespace SimState {

void WriteLevel(JsonWriter& out, const GameController& game);
// A cell's fields (row, col, type, runs, lock, ice, wood, tiles) into an open object.
void WriteCell(JsonWriter& out, const CellLane& cell);
// "tray": the three slots' runs, [[colour, count], ...] each.
void WriteTray(JsonWriter& out, const GameController& game);
// "eat": [[row, col, colour], ...] the eat marks on screen: the cells a hovered drop would
// clear; "active": the hovered free cell [row, col] or null.
void WriteHover(JsonWriter& out, const GameController& game);
// "modes": the hammer and swap flags; "panels": the open in-level panels by class name;
// then the wallet.
void WriteBoosters(JsonWriter& out, const GameController& game);
// "wallet": every balance: coins as stored ("coin", with coins still flying in) and as shown
// ("coinShown"), piggy coins, pencils, the three booster counts, lives, whether they are
// infinite, and the levels won.
void WriteWallet(JsonWriter& out);

}  // namespace SimState
}  // namespace hexolo
