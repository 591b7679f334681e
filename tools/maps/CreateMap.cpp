/*
 * Edits a map by laying a fixed pool of cells, ListCell, out as a grid and removing cells by
 * click. The shape is held twice: in which cells are active, and in the values of Boards.
 * RemoveSlot hides the cell and lets its CellCreate mark the grid; OnButtonClick writes the map
 * from the active cells and Create from Boards, both through Write. A new size goes through
 * NewCreate, which fills every slot again.
 */
#include "tools/maps/CreateMap.h"

#include <algorithm>

#include "board/BoardLayout.h"
#include "board/CellLabel.h"
#include "board/CellLane.h"
#include "board/templates/BoardTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "tools/ToolFile.h"
#include "tools/ToolPick.h"
#include "tools/maps/CellCreate.h"
#include "tools/maps/MapText.h"

namespace hexolo {

CreateMap* CreateMap::Instance = nullptr;

CreateMap::CreateMap() {
    // The first editor made keeps the role; a later one leaves it alone, and the destructor clears
    // the pointer only if it is its own.
    if (Instance == nullptr) Instance = this;
}

CreateMap::~CreateMap() {
    if (Instance == this) Instance = nullptr;
}

void CreateMap::Start() {
    NewCreate();
}

void CreateMap::OnEnable() {
    // Paired with OnDisable, so clicks arrive only while the editor is enabled.
    GetWorld().GetInput().AddHandler(this);
}

void CreateMap::OnDisable() {
    GetWorld().GetInput().RemoveHandler(this);
}

void CreateMap::Update(float /*dt*/) {
    const Input& input = GetWorld().GetInput();
    // The writing keys are handled before those that rebuild the board, so a write pressed in the
    // same frame still takes the board as edited.
    if (input.DeveloperKeyDown(Key::N)) OnButtonClick();
    if (input.DeveloperKeyDown(Key::M)) Create();
    if (input.DeveloperKeyDown(Key::B)) NewCreate();
    if (input.DeveloperKeyDown(Key::Left)) Resize(-1, 0);
    if (input.DeveloperKeyDown(Key::Right)) Resize(1, 0);
    if (input.DeveloperKeyDown(Key::Down)) Resize(0, -1);
    if (input.DeveloperKeyDown(Key::Up)) Resize(0, 1);
}

void CreateMap::OnPointerDown(const PointerEvent& e) {
    // A click beside the cells gives slot -1, which RemoveSlot ignores.
    RemoveSlot(SlotAt(e.Position));
}

void CreateMap::ShowMap() {
    const size_t slots = static_cast<size_t>(SizeX) * static_cast<size_t>(SizeY);
    for (size_t i = 0; i < ListCell.size(); ++i) {
        CellLane* cell = ListCell[i];
        const bool used = i < slots;
        cell->Owner().SetActive(used);
        if (!used) continue;
        // Slots run row by row: with 5 columns, slot 7 is row 1, column 2.
        const auto col = static_cast<int32_t>(i % static_cast<size_t>(SizeX));
        const auto row = static_cast<int32_t>(i / static_cast<size_t>(SizeX));
        const Vec3 position = BoardLayout::CellPosition(SizeX, SizeY, row, col);
        cell->Owner().SetLocalPosition(position);
        cell->FirstPos = position;
        // On cells x is the row and y the column, the reverse of SizeX and SizeY.
        cell->x = row;
        cell->y = col;
        // The lock label serves here to show the slot number.
        if (cell->TextCountLock != nullptr) cell->TextCountLock->Text = std::to_string(i);
        if (auto* old = cell->Owner().GetComponent<CellCreate>()) {
            old->x = row;
            old->y = col;
        }
    }
    // Indexed by row, then column. Every slot starts as a cell, matching the activation above, so
    // earlier removals are dropped from both records together.
    Boards.assign(static_cast<size_t>(SizeY), std::vector<int32_t>(static_cast<size_t>(SizeX), 1));
    FitBoard();
    if (TextSize != nullptr)
        TextSize->SetText(std::to_string(SizeX) + " columns x " + std::to_string(SizeY) + " rows");
}

void CreateMap::FitBoard() {
    if (ParentCell == nullptr) return;
    // Outer edges of the grid: the pitch between centres plus one plate, odd columns half a row
    // up.
    constexpr float plate = 2 * BoardTemplates::PlateRadius;
    const float width = BoardLayout::SpaceX * static_cast<float>(SizeX - 1) + plate;
    const float height = BoardLayout::SpaceY * (static_cast<float>(SizeY - 1) + 0.5f) + plate;
    // The tighter of the two ratios makes the grid fit both ways; the 1 keeps small grids from
    // being enlarged. A grid twice as wide as the area is drawn at half size.
    const float scale = std::min({1.f, BoardArea.x / width, BoardArea.y / height});
    ParentCell->SetLocalScale(Vec3::One() * scale);
}

void CreateMap::NewCreate() {
    ShowMap();
    Say("");
}

void CreateMap::Resize(int32_t columns, int32_t rows) {
    const auto fits = [this](int32_t x, int32_t y) {
        return static_cast<size_t>(x) * static_cast<size_t>(y) <= ListCell.size();
    };
    const int32_t x = std::clamp(SizeX + columns, MinSize, MaxSizeX);
    const int32_t y = std::clamp(SizeY + rows, MinSize, MaxSizeY);
    // Each size may be within its own limit while the product exceeds the pool; then the old size
    // and board stay as they are.
    if (!fits(x, y)) return;
    SizeX = x;
    SizeY = y;
    NewCreate();
}

void CreateMap::OnClickButton(CellLane* c) {
    if (c != nullptr) c->Owner().SetActive(false);
}

// Here x is the row and y the column. Positions outside the grid are ignored.
void CreateMap::RemoveCellFromBoard(int32_t x, int32_t y) {
    if (x < 0 || static_cast<size_t>(x) >= Boards.size()) return;
    auto& row = Boards[static_cast<size_t>(x)];
    if (y < 0 || static_cast<size_t>(y) >= row.size()) return;
    // -1: an empty slot (0 would read as a cell).
    row[static_cast<size_t>(y)] = -1;
}

int32_t CreateMap::SlotAt(Vec2 screen) const {
    CellLane* cell = ToolPick::CellAt(GetWorld(), ParentCell, screen);
    const auto at = std::find(ListCell.begin(), ListCell.end(), cell);
    // No cell under the pointer and a cell that isn't in the pool both give -1.
    return cell != nullptr && at != ListCell.end() ? static_cast<int32_t>(at - ListCell.begin())
                                                   : -1;
}

void CreateMap::RemoveSlot(int32_t slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= ListCell.size()) return;
    CellLane* cell = ListCell[static_cast<size_t>(slot)];
    // A cell already hidden was removed before, so a second removal does nothing.
    if (!cell->Owner().ActiveSelf()) return;
    OnClickButton(cell);
    if (auto* forward = cell->Owner().GetComponent<CellCreate>()) forward->OnButtonMeInCreate();
}

std::string CreateMap::ActiveMapText() const {
    std::vector<int32_t> values;
    const size_t slots = static_cast<size_t>(SizeX) * static_cast<size_t>(SizeY);
    for (size_t i = 0; i < slots && i < ListCell.size(); ++i)
        values.push_back(ListCell[i]->Owner().ActiveSelf() ? 1 : -1);
    return MapText::Format(SizeX, SizeY, values);
}

std::string CreateMap::BoardsMapText() const {
    return MapText::FromGrid(SizeX, SizeY, Boards);
}

void CreateMap::Say(const std::string& message) {
    if (TextMessage != nullptr) TextMessage->SetText(message);
}

std::string CreateMap::Write(const std::string& text, const std::string& what) {
    // A refused text returns before anything is stored, so LastText and LastWriteOk still describe
    // the previous write.
    if (const auto problem = MapText::Problem(text)) {
        Say("Not written: " + *problem);
        Log::Error("CreateMap: " + what + " not written, " + *problem + ": " + text);
        return {};
    }
    const std::string line = ToolFile::QuotedEntry(text);
    Log::Info(line);
    // Kept before the file is touched: when appending fails, the line is still stored, shown and
    // returned, and only LastWriteOk and the message tell of it.
    LastText = line;
    const ToolFile::Result result = ToolFile::AppendLine(DataFolder, OutputFile, line);
    LastWriteOk = result.Ok;
    Say(result.Message);
    if (!result.Ok) Log::Error("CreateMap: " + result.Message);
    if (TextWritten != nullptr) TextWritten->SetText(line);
    return line;
}

std::string CreateMap::OnButtonClick() {
    return Write(ActiveMapText(), "map");
}

std::string CreateMap::Create() {
    // Boards and the sizes are separate fields, so they are tested together before the grid is
    // turned into text; Write then tests the text.
    if (const auto problem = MapText::ShapeProblem(SizeX, SizeY, Boards)) {
        Say("Not written: " + *problem);
        Log::Error("CreateMap: grid not written, " + *problem);
        return {};
    }
    return Write(BoardsMapText(), "grid");
}

}  // namespace hexolo
