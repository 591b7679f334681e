/*
 * Serves the board with generated materials, colours and pooled objects, so that tests need no
 * game assets. The constructor fills the per-colour lists and the two holders before it publishes
 * itself as Instance; the getters then look colours up by index and take objects from Pools.
 */
#include "tests/support/board/TestBoardHost.h"

#include <string>

#include "engine/core/World.h"

namespace hexolo::testing {

TestBoardHost::TestBoardHost(World& world, int colours) {
    for (int c = 0; c < colours; ++c) {
        Materials mats;
        for (size_t slot = 0; slot < Materials::kTileSlots; ++slot) {
            // The shade follows the number of colours (3 of 10 gives 0.3), while ListColor below
            // divides by 10 whatever the count.
            const float shade = static_cast<float>(c) / static_cast<float>(colours);
            mats.list.push_back(MakeMaterial(
                "Colour" + std::to_string(c) + "_" + std::to_string(slot), Color(shade, 0.5f, 1)));
        }
        ListCellMaterial.push_back(std::move(mats));
        ListColor.push_back(Color(static_cast<float>(c) / 10.f, 1, 0));
    }
    ActiveLane = MakeMaterial("Active", Color::White());
    DeactiveLane = MakeMaterial("Deactive", Color::Black());
    Tutorial = MakeMaterial("Tutorial", Color(0, 1, 0));
    Lock = MakeMaterial("Lock", Color(1, 0, 0));
    Board = world.CreateObject("ParentCell");
    Pools.FreeCellParent = world.CreateObject("FreeCellParent");
    Instance = this;
}

TestBoardHost::~TestBoardHost() {
    // A host made later may have taken over Instance; it must keep it.
    if (Instance == this) Instance = nullptr;
}

void TestBoardHost::GrantRewards() {
    // The list is emptied before the callbacks run, so an advert asked for by a reward waits for
    // the next GrantRewards instead of growing the list being walked.
    auto rewards = std::move(PendingRewards);
    PendingRewards.clear();
    for (auto& reward : rewards) reward();
}

CellHexa* TestBoardHost::GetACellHexa(int32_t ColorId, Object* parent) {
    return Pools.GetACellHexa(GetMaterialFromColor(ColorId), parent);
}

Pencil* TestBoardHost::GetAPencil(int32_t ColorId, Object* parent) {
    PencilsAsked.emplace_back(parent, ColorId);
    return Pools.GetAPencil(parent);
}

const Materials& TestBoardHost::GetMaterialFromColor(int32_t ColorId) {
    // An id outside the list, a negative one included, makes at() throw.
    return ListCellMaterial.at(static_cast<size_t>(ColorId));
}

Color TestBoardHost::GetListColor(int32_t ColorId) {
    return ListColor.at(static_cast<size_t>(ColorId));
}

}  // namespace hexolo::testing
