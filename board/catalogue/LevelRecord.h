#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/DataHexa.h"

namespace hexolo {

// What a cell record makes of its cell.
enum class CellRecordKind { STACK, WATCH, LOCK, ICE, WOOD };

// One cell record of a level string: "H,W", "H,L,score", "H,ICE,count[,stack]", "H,WOOD,count"
// or "H,stack".
struct CellRecord {
    int32_t H = 0;
    CellRecordKind Kind = CellRecordKind::STACK;
    // Lock score for LOCK, ice count for ICE, wood count for WOOD; 0 otherwise.
    int32_t Count = 0;
    // The stack as written (STACK, and ICE with a frozen stack) and as runs, bottom first.
    std::string StackText;
    std::vector<DataHexa> Stack;
};

struct LevelRecord {
    int32_t MapId = 0;
    int32_t TargetScore = 0;
    int32_t MinCountColor = 0;
    std::vector<CellRecord> Cells;  // in record order; empty records are skipped
};

// Reads "MapId;TargetScore;MinCountColor;cell;cell...". Only the format is checked here; whether
// the cells exist on the map is the loader's check (MapRecord::HasCell). Malformed text gives
// nullopt and, when asked, the reason.
std::optional<LevelRecord> ParseLevel(std::string_view text, std::string* error = nullptr);

}  // namespace hexolo
