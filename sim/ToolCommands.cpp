// Driver commands of the developer tools: `tool levels|maps` opens a tool's scene in place of
// the game, `click X Y` presses the mouse at a screen pixel, `wait-rating` waits for the level
// generator's rating (key T), the map editor's buttons for `button`, and the "tool" part of
// `state`: the tool's board, the last text it wrote and the rating.
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "board/CellLane.h"
#include "bot/batch/LevelRating.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"
#include "sim/SimState.h"
#include "tools/ToolPick.h"
#include "tools/ToolScene.h"
#include "tools/levels/CreateLevel.h"
#include "tools/maps/CreateMap.h"

namespace hexolo {

namespace {

std::string LabelText(const Text* label) {
    return label != nullptr ? label->GetText() : std::string();
}

void WritePixel(JsonWriter& out, World& world, const CellLane& cell) {
    const Vec2 at = ToolPick::ScreenOf(world, cell);
    out.Key("at").BeginArray().Int(std::lround(at.x)).Int(std::lround(at.y)).EndArray();
}

void WriteWritten(JsonWriter& out, const std::string& text, bool ok) {
    out.Key("written");
    if (text.empty())
        out.Null();
    else
        out.String(text);
    out.Key("fileOk").Bool(ok);
}

// The rating of the board on show: null, or its progress and, once finished, its result.
void WriteRating(JsonWriter& out, const CreateLevel& tool) {
    out.Key("rating");
    const LevelRating* rating = tool.Rating();
    if (rating == nullptr) {
        out.Null();
        return;
    }
    out.BeginObject().Key("games").Int(rating->Games()).Key("done").Int(rating->Done());
    out.Key("finished").Bool(rating->Finished());
    out.Key("label").String(LabelText(tool.TextRating));
    if (rating->Finished()) {
        const LevelStats& stats = rating->Stats();
        out.Key("failed").Bool(stats.Failed);
        out.Key("won").Int(stats.CountWin).Key("lost").Int(stats.CountLose);
        out.Key("winRate").Float(stats.WinRate());
        out.Key("line").String(stats.RecordLine());
    }
    out.EndObject();
}

void WriteLevelTool(JsonWriter& out, const CreateLevel& tool) {
    World& world = tool.GetWorld();
    out.Key("tool").BeginObject();
    out.Key("name").String("levels");
    out.Key("level").Int(tool.CurrentLevel);
    out.Key("caption").String(LabelText(tool.TextLevel));
    out.Key("status").String(LabelText(tool.TextStatus));
    out.Key("message").String(LabelText(tool.TextMessage));
    out.Key("mode").BeginObject();
    out.Key("remove").Bool(tool.Remove).Key("ice").Int(tool.AddIce).Key("wood").Int(tool.AddWood);
    out.EndObject();
    out.Key("mapId").Int(tool.MapId);
    out.Key("size").BeginArray().Int(tool.SizeX).Int(tool.SizeY).EndArray();
    out.Key("target").Int(tool.ScoreTarget);
    out.Key("colours").Int(tool.CountColor);
    out.Key("record").String(tool.Record());
    WriteWritten(out, tool.LastText, tool.LastWriteOk);
    WriteRating(out, tool);
    out.Key("cells").BeginArray();
    for (const auto& row : tool.ListCellMap)
        for (const CellLane* cell : row) {
            if (cell == nullptr) continue;
            out.BeginObject();
            SimState::WriteCell(out, *cell);
            WritePixel(out, world, *cell);
            out.EndObject();
        }
    out.EndArray();
    out.EndObject();
}

void WriteMapTool(JsonWriter& out, const CreateMap& tool) {
    World& world = tool.GetWorld();
    out.Key("tool").BeginObject();
    out.Key("name").String("maps");
    out.Key("size").BeginArray().Int(tool.SizeX).Int(tool.SizeY).EndArray();
    out.Key("message").String(LabelText(tool.TextMessage));
    out.Key("map").String(tool.ActiveMapText());
    out.Key("grid").String(tool.BoardsMapText());
    WriteWritten(out, tool.LastText, tool.LastWriteOk);
    out.Key("cells").BeginArray();
    const size_t slots = static_cast<size_t>(tool.SizeX) * static_cast<size_t>(tool.SizeY);
    for (size_t i = 0; i < slots && i < tool.ListCell.size(); ++i) {
        const CellLane& cell = *tool.ListCell[i];
        out.BeginObject().Key("slot").Int(static_cast<int64_t>(i));
        out.Key("row").Int(cell.x).Key("col").Int(cell.y);
        out.Key("active").Bool(cell.Owner().ActiveSelf());
        WritePixel(out, world, cell);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

void OpenTool(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "tool levels|maps");
    const auto kind = ToolKindFromName(command.Args[0]);
    if (!kind) throw SimError{"unknown tool: " + command.Args[0] + " (levels or maps)"};
    if (!driver.GetWorld().GetInput().DeveloperMode())
        throw SimError{"the tools are developer tools: start with --dev"};
    if (!driver.OpenTool) throw SimError{"this driver cannot change its scene"};
    driver.OpenTool(*kind);
    driver.Frame();  // the tool starts: the first catalogue level, or a fresh grid
    out.Key("tool").String(ToolKindName(*kind));
}

// A mouse press and release at screen pixel (X, Y), y up, one frame each. Answers the tool's
// cell (levels) or slot (maps) under it, taken before the press.
void Click(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 2, 2, "click X Y");
    const Vec2 at{static_cast<float>(SimArgs::Int(command.Args[0], -100000, 100000, "x")),
                  static_cast<float>(SimArgs::Int(command.Args[1], -100000, 100000, "y"))};
    if (const CreateLevel* levels = CreateLevel::Instance) {
        out.Key("cell");
        if (const CellLane* cell = levels->CellAt(at))
            out.BeginArray().Int(cell->x).Int(cell->y).EndArray();
        else
            out.Null();
    } else if (const CreateMap* maps = CreateMap::Instance) {
        out.Key("slot").Int(maps->SlotAt(at));
    }
    driver.SendPointer(PointerPhase::Down, at);
    driver.SendPointer(PointerPhase::Up, at);
}

// Waits (in wall-clock time: the games run on a thread of their own) for the rating under way,
// then runs a frame so that the generator shows it; answers the rating as `state` gives it.
void WaitRating(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "wait-rating");
    const CreateLevel* levels = CreateLevel::Instance;
    if (levels == nullptr) throw SimError{"the level generator is not open (tool levels)"};
    const LevelRating* rating = levels->Rating();
    if (rating == nullptr) throw SimError{"no rating is under way (key T)"};
    if (!rating->WaitFinished(std::chrono::minutes(5)))
        throw SimError{"the rating did not finish within 5 minutes"};
    driver.Frame();
    WriteRating(out, *levels);
}

Object* MapScreen() {
    return CreateMap::Instance != nullptr ? CreateMap::Instance->ScreenRoot : nullptr;
}

}  // namespace

void RegisterToolCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("tool", [d](const SimCommand& c, JsonWriter& o) { OpenTool(*d, c, o); });
    driver.Register("click", [d](const SimCommand& c, JsonWriter& o) { Click(*d, c, o); });
    driver.Register("wait-rating",
                    [d](const SimCommand& c, JsonWriter& o) { WaitRating(*d, c, o); });
    const std::pair<const char*, const char*> buttons[] = {
        {"CreateMap.OnButtonClick", "ButtonWriteMap"},
        {"CreateMap.Create", "ButtonWriteGrid"},
        {"CreateMap.NewCreate", "ButtonNew"},
        {"CreateMap.ColumnsLess", "ButtonColumnsLess"},
        {"CreateMap.ColumnsMore", "ButtonColumnsMore"},
        {"CreateMap.RowsLess", "ButtonRowsLess"},
        {"CreateMap.RowsMore", "ButtonRowsMore"}};
    for (const auto& [handler, name] : buttons) driver.AddButton(handler, MapScreen, name);
    driver.AddState([](JsonWriter& o) {
        if (const CreateLevel* levels = CreateLevel::Instance)
            WriteLevelTool(o, *levels);
        else if (const CreateMap* maps = CreateMap::Instance)
            WriteMapTool(o, *maps);
    });
}

}  // namespace hexolo
