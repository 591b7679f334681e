#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace hexolo {

class Object;
class Text;
class CellLane;

// The map editor: a full grid of SizeX x SizeY cells; a click removes a cell from the map. The
// map string of the cells left (OnButtonClick) and of the integer grid Boards (Create) go to the
// log and are appended to MapCreate.txt in the data folder, each after a check that it reads back
// as a map with at least one cell. Keys (developer mode): N and M write the two forms, B starts a
// fresh grid, Left / Right and Down / Up change the columns and rows.
class CreateMap : public Component, public PointerHandler {
  public:
    static CreateMap* Instance;
    static constexpr const char* OutputFile = "MapCreate.txt";
    static constexpr int32_t MinSize = 3;
    static constexpr int32_t MaxSizeX = 7;
    static constexpr int32_t MaxSizeY = 7;

    int32_t SizeX = 5;
    int32_t SizeY = 5;
    // Ready-made cells, at least MaxSizeX x MaxSizeY of them, under ParentCell.
    std::vector<CellLane*> ListCell;
    Object* ParentCell = nullptr;
    // The room the board has on screen, in world units: a grid that would not fit is drawn
    // smaller.
    Vec2 BoardArea{5.f, 5.f};
    // The integer map grid, [row][column]: 1 is a cell, -1 an empty slot.
    std::vector<std::vector<int32_t>> Boards;

    Text* TextSize = nullptr;
    Text* TextMessage = nullptr;
    Text* TextWritten = nullptr;
    // Where the buttons are, for the driver.
    Object* ScreenRoot = nullptr;
    std::filesystem::path DataFolder;

    // The last line written (either form), and whether the file took it.
    std::string LastText;
    bool LastWriteOk = false;

    CreateMap();
    ~CreateMap() override;

    void Start() override;
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;

    // Lays out the grid: the first SizeX x SizeY cells placed, numbered and shown, every further
    // entry of ListCell hidden, and Boards a full grid of ones.
    void ShowMap();
    void NewCreate();
    // Columns and rows change by the given steps, within MinSize and the maximum; a fresh grid.
    void Resize(int32_t columns, int32_t rows);

    // A click on cell `c`: the slot will be empty.
    void OnClickButton(CellLane* c);
    void RemoveCellFromBoard(int32_t x, int32_t y);
    // The slot of the cell under a screen pixel (y up), or -1.
    int32_t SlotAt(Vec2 screen) const;
    // Removes the cell of `slot` as a click does: the cell goes and its grid value is -1.
    void RemoveSlot(int32_t slot);

    // The map strings of the cells left and of Boards.
    std::string ActiveMapText() const;
    std::string BoardsMapText() const;
    // Write them; each returns the line written, or empty when the check refused it.
    std::string OnButtonClick();
    std::string Create();

  private:
    std::string Write(const std::string& text, const std::string& what);
    // Scales the board holder so that the grid fits BoardArea.
    void FitBoard();
    void Say(const std::string& message);
};

}  // namespace hexolo
