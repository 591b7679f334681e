// The map editor's scene: the shared tool base, a flat board holder with the ready-made cells
// (each numbered by its slot and carrying the older editor's CellCreate), the CreateMap tool, the
// recording pointer (CreativeContrller) and the screen with its buttons.
#include <functional>
#include <string>

#include "board/CellLabel.h"
#include "board/CellLane.h"
#include "board/templates/BoardTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "play/GameController.h"
#include "tools/ToolScene.h"
#include "tools/maps/CellCreate.h"
#include "tools/maps/CreateMap.h"
#include "tools/maps/CreativeContrller.h"

namespace hexolo {

namespace {

namespace W = Widgets;
using namespace Look;

// The board sits between the top bar and the buttons; larger grids are drawn smaller to fit.
constexpr float kBoardY = 0.8f;
constexpr Vec2 kBoardArea{5.1f, 5.3f};
constexpr float kSlotLabelSize = 0.26f;

// Fixed text, so a key changed in CreateMap has to be changed here as well.
constexpr const char* kKeys =
    "Click a cell to remove it.   N write map   M write grid\n"
    "B new grid   Left / Right columns   Down / Up rows";

// A ready-made cell: its lock label moves out of the (hidden) padlock to show the slot number.
CellLane* MakeSlot(World& world, Object* board, size_t index) {
    // The index gives the object its name and is also the cell's place in ListCell, because
    // BuildMaps appends the cells in this order.
    CellLane* cell = BoardTemplates::CreateCell(world, board, "Slot" + std::to_string(index));
    if (cell->TextCountLock != nullptr) {
        Object& label = cell->TextCountLock->Owner();
        // The new parent comes before the position, which is local and so counts from the cell and
        // no longer from the padlock. Left under the padlock, the number would be hidden with it.
        label.SetParent(&cell->Owner(), false);
        label.SetLocalPosition({0, 0, -0.06f});
        cell->TextCountLock->Size = kSlotLabelSize;
    }
    cell->Owner().AddComponent<CellCreate>();
    cell->DeactiveLane();
    return cell;
}

// Places a button of fixed height 100 from the bottom of its parent, so a larger y in `at` is
// further up the panel.
void AddToolButton(World& world, Object* parent, std::string name, Vec2 at, float width,
                   std::string caption, std::function<void()> onClick) {
    W::AddButton(world, std::move(name), parent, kBottom, {width, 100}, at, std::move(caption),
                 kButton, std::move(onClick));
}

// Builds the two bars under one root and hands the tool its root and its three texts. TextSize,
// TextMessage and TextWritten start empty, since their content is the tool's to fill.
void BuildScreen(World& world, CreateMap& tool, Object* canvas) {
    Object* root = &W::Full(world, "CreateMapScreen", canvas)->Owner();
    tool.ScreenRoot = root;
    RectTransform* top = W::Rect(world, "TopBar", root, kTop, {1000, 200}, {0, -130});
    W::AddImage(top, kPanel);
    ToolScene::Label(world, &top->Owner(), "Title", kTop, {0, -55}, {900, 70}, "Map editor", 52);
    tool.TextSize = ToolScene::Label(world, &top->Owner(), "TextSize", kTop, {0, -140}, {900, 60},
                                     "", kBodySize, kGold);

    RectTransform* bottom = W::Rect(world, "BottomBar", root, kBottom, {1040, 560}, {0, 300});
    W::AddImage(bottom, kPanel);
    Object* foot = &bottom->Owner();
    tool.TextMessage = ToolScene::Label(world, foot, "TextMessage", kTop, {0, -45}, {980, 56}, "",
                                        kCaptionSize, kGold);
    tool.TextWritten =
        ToolScene::Label(world, foot, "TextWritten", kTop, {0, -120}, {980, 100}, "", 26);
    // The button callbacks copy this bare pointer, so the tool must live at least as long as the
    // buttons.
    CreateMap* t = &tool;
    // Four buttons 230 wide at steps of 250 leave gaps of 20; the row below has three of 310 at
    // steps of 335, with gaps of 25. Both rows are 980 wide inside the 1040 panel, so a change of
    // width needs new positions too. The callbacks pass plain steps of one, as Resize itself keeps
    // the size within its limits.
    AddToolButton(world, foot, "ButtonColumnsLess", {-375, 270}, 230, "COLS -",
                  [t] { t->Resize(-1, 0); });
    AddToolButton(world, foot, "ButtonColumnsMore", {-125, 270}, 230, "COLS +",
                  [t] { t->Resize(1, 0); });
    AddToolButton(world, foot, "ButtonRowsLess", {125, 270}, 230, "ROWS -",
                  [t] { t->Resize(0, -1); });
    AddToolButton(world, foot, "ButtonRowsMore", {375, 270}, 230, "ROWS +",
                  [t] { t->Resize(0, 1); });
    AddToolButton(world, foot, "ButtonNew", {-335, 155}, 310, "NEW", [t] { t->NewCreate(); });
    // The two write buttons differ in their source: this one takes the cells left on the board,
    // the next one the integer grid Boards. The returned line is dropped here; the tool keeps it
    // in LastText.
    AddToolButton(world, foot, "ButtonWriteMap", {0, 155}, 310, "WRITE MAP",
                  [t] { t->OnButtonClick(); });
    AddToolButton(world, foot, "ButtonWriteGrid", {335, 155}, 310, "WRITE GRID",
                  [t] { t->Create(); });
    ToolScene::Label(world, foot, "TextKeys", kBottom, {0, 55}, {980, 90}, kKeys, 28, kLockedSoft);
    W::FitSafeArea(root);
}

// The recording pointer, drawn over everything and never in the way of a press.
void BuildPointer(World& world, CreativeContrller& pointer, Canvas& canvas) {
    // The centre anchor has to stay, because CreativeContrller::Update sets positions measured
    // from the canvas centre.
    RectTransform* hand = W::Rect(world, "Hand", &canvas.Owner(), kCentre, {90, 90});
    pointer.Hand = hand;
    pointer.Canvas = &canvas;
    Image* normal = W::AddImage(W::Full(world, "Normal", &hand->Owner()),
                                Color::White().WithAlpha(0.55f), "circle");
    Image* click =
        W::AddImage(W::Rect(world, "Click", &hand->Owner(), kCentre, {60, 60}), kGold, "circle");
    // The hand lies right under the mouse, so an image that took raycasts would catch the presses
    // meant for the buttons and cells.
    normal->RaycastTarget = false;
    click->RaycastTarget = false;
    pointer.Normal = &normal->Owner();
    pointer.Click = &click->Owner();
    // Starts in the state ShowClick returns to, with the normal look on and the pressed one off.
    // The hand itself stays hidden, which Update reads as no press so far.
    pointer.Click->SetActive(false);
    hand->Owner().SetActive(false);
}

}  // namespace

// Sets up the base scene first, since the board, the tool and the pointer all hang on objects it
// provides.
ToolScene ToolScene::BuildMaps(World& world, const ToolSettings& settings) {
    ToolScene scene = BuildBase(world);
    GameController& game = *scene.Game;
    Object* board = world.CreateObject("MapBoard", game.CanvasWorld);
    board->SetLocalPosition({0, kBoardY, 0});

    auto* tool = world.CreateObject("CreateMap", scene.Controllers)->AddComponent<CreateMap>();
    tool->ParentCell = board;
    tool->BoardArea = kBoardArea;
    tool->DataFolder = settings.DataFolder;
    // Cells are made for the largest grid, 7 x 7 = 49, although the tool starts at 5 x 5 = 25. A
    // larger grid then only shows more of them, and ShowMap hides the rest.
    const auto slots = static_cast<size_t>(CreateMap::MaxSizeX * CreateMap::MaxSizeY);
    for (size_t i = 0; i < slots; ++i) tool->ListCell.push_back(MakeSlot(world, board, i));
    scene.Maps = tool;
    BuildScreen(world, *tool, &scene.UiCanvas->Owner());

    auto* pointer = world.CreateObject("CreativeContrller", scene.Controllers)
                        ->AddComponent<CreativeContrller>();
    // Comes after BuildScreen so that the hand is added to the canvas later than the screen and is
    // drawn over it.
    BuildPointer(world, *pointer, *scene.UiCanvas);
    return scene;
}

}  // namespace hexolo
