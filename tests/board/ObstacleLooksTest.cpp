// What the covers and the stack shadow show as a cell changes: the marks on a surface (ice
// cracks and gloss, wood planks and cracks) only where nothing lies on that surface.
#include <gtest/gtest.h>

#include "board/CellHexa.h"
#include "board/CellIce.h"
#include "board/CellWood.h"
#include "board/CoveredMarks.h"
#include "board/IceMarks.h"
#include "board/StackShadow.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/board/BoardFixture.h"

namespace hexolo::testing {
namespace {

class ObstacleLooksTest : public BoardFixture {};

// Triangles of a look's crack marks (0 when it has none).
size_t CrackTriangles(const Object* look) {
    const Object* crack = look->FindChild("Crack");
    // No crack child is a valid look, that of whole ice, and counts as zero triangles.
    if (crack == nullptr) return 0;
    const auto* renderer = crack->GetComponent<MeshRenderer>();
    return renderer->MeshData->SubMeshes.at(0).Indices.size() / 3;
}

TEST_F(ObstacleLooksTest, IceShowsItsMarksOnTheTopOfTheStackOnly) {
    CellLane* cell = MakeCell();
    cell->SetIce(2, "6373");
    Step();
    ASSERT_EQ(cell->ListHexaObject.size(), 6u);
    for (size_t k = 0; k < cell->ListHexaObject.size(); ++k) {
        SCOPED_TRACE(k);
        const IceMarks* marks =
            cell->ListHexaObject[k]->Ice.Get()->Owner().GetComponent<IceMarks>();
        ASSERT_NE(marks, nullptr);
        ASSERT_FALSE(marks->Marks.empty());
        // "6373" gives six tiles, so only the cover at k = 5 has nothing on it. The covers below
        // keep their marks but switch them off.
        for (const Object* mark : marks->Marks) EXPECT_EQ(mark->ActiveSelf(), k == 5);
    }
}

TEST_F(ObstacleLooksTest, IceCracksMoreAsItsCountFalls) {
    CellLane* cell = MakeCell();
    cell->SetIce(3, "0213");
    // One cover carries the looks for all three counts, at index count - 1, so they can be
    // compared without thawing anything.
    const std::vector<Object*>& looks = cell->ListHexaObject[0]->Ice.Get()->IceObject;
    EXPECT_EQ(CrackTriangles(looks[2]), 0u);                        // count 3: whole
    EXPECT_GT(CrackTriangles(looks[1]), 0u);                        // count 2
    EXPECT_GT(CrackTriangles(looks[0]), CrackTriangles(looks[1]));  // count 1: shattered
}

TEST_F(ObstacleLooksTest, AWoodLayersMarksShowOnceTheLayerAboveIsGone) {
    CellLane* cell = MakeCell();
    cell->SetWood(3);
    Step();
    const CellWood* wood = cell->Wood;
    // Reads the first mark of each layer, lowest layer first. It reports the mark's own flag,
    // whether or not the layer carrying it is still shown.
    auto shown = [&] {
        std::vector<bool> out;
        for (const Object* layer : wood->WoodObject)
            out.push_back(layer->GetComponent<CoveredMarks>()->Marks.front()->ActiveSelf());
        return out;
    };
    // With all three layers in place, only the top one, at index 2, is uncovered.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    cell->UnlockWood(0);
    Step(2);
    // The top layer is gone by now, yet its entry stays true: nothing lies on it, and hiding a
    // layer does not touch the flag of its marks. The layer below it is now uncovered and turns
    // true.
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
    cell->UnlockWood(0);
    Step(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(ObstacleLooksTest, AStackCastsAShadowWhileTheCellHoldsTiles) {
    CellLane* cell = MakeCell();
    const StackShadow* shadow = cell->MoveObject->GetComponentInChildren<StackShadow>();
    ASSERT_NE(shadow, nullptr);
    Step();
    // The shadow object exists from the start and is only switched, so an empty cell must keep it
    // invisible.
    EXPECT_FALSE(shadow->Shadow->Visible);
    cell->SetDefaultLane("0213");
    Step();
    EXPECT_TRUE(shadow->Shadow->Visible);
    // The test hides the tile objects and does not clear the runs itself. The shadow has to go out
    // once no tile is on show.
    for (CellHexa* tile : cell->ListHexaObject) tile->Hide();
    Step();
    EXPECT_FALSE(shadow->Shadow->Visible);
}

}  // namespace
}  // namespace hexolo::testing
