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
    // Parked-tile candidates kept beyond this many per pooled tile are swept of stale entries.
    static constexpr size_t CandidateSlack = 2;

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
    void ResetTilePool();

    // In constant time: the most recently parked live tile, else a new one.
    CellHexa* GetACellHexa(const Materials& mats, Object* parent);
    // A tile went inactive, as every tile does when it is parked: it becomes a candidate, checked
    // for being parked when it is handed out.
    void NoteInactiveTile(CellHexa& tile);
    Pencil* GetAPencil(Object* parent);
    CellIce* GetACellIce(Object* parent);
    CellWood* GetACellWood(Object* parent);

  private:
    CellHexa* TakeParkedTile();
    bool IsParked(const Object& object) const;

    std::vector<std::weak_ptr<Object>> parked_;  // candidates, newest last; may hold stale ones
    uint32_t generation_ = 1;                    // which pool a tile was last counted in
};

}  // namespace hexolo
