#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hexolo {

class World;
class Object;
class CellHexa;
class Pencil;
class CellIce;
class CellWood;
struct Materials;

// The tile and pencil pools with the templates they draw from: the reuse rules a board host
// needs for GetACellHexa / GetAPencil / GetACellIce / GetACellWood. Entries are held weakly,
// so tiles destroyed with a board simply drop out.
class BoardPools {
  public:
    template <class T>
    using Template = std::function<T*(World&, Object* parent)>;

    Object* FreeCellParent = nullptr;
    std::vector<std::weak_ptr<Object>> ListCellHexa;  // every tile made since the level began
    std::vector<std::weak_ptr<Object>> ListPencil;    // every pencil, for the whole run

    Template<CellHexa> CellHexaPrefab;
    Template<Pencil> PencilPrefab;
    Template<CellIce> CellIcePrefab;
    Template<CellWood> CellWoodPrefab;

    // Uses the board's own templates (board/templates).
    BoardPools();

    // A level load starts a fresh tile pool; tiles parked before it are no longer tracked.
    void ResetTilePool() { ListCellHexa.clear(); }

    CellHexa* GetACellHexa(const Materials& mats, Object* parent);
    Pencil* GetAPencil(Object* parent);
    CellIce* GetACellIce(Object* parent);
    CellWood* GetACellWood(Object* parent);
};

}  // namespace hexolo
