// Every screen and pop-up the driver can reach, at every phone shape from 4:3 to 20:9: nothing
// leaves the screen, nothing lies over something else, no caption leaves a word alone on a line,
// and the level's board and tray stay clear of its bars and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/TtfTextMeasurer.h"
#include "engine/ui/Screen.h"
#include "sim/SimDriver.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/support/scene/DriverFixture.h"

namespace hexolo::testing {
namespace {

// Only the proportions and the covered edges reach the world, which keeps its own height. The
// pixel height also sets the scale at which text is measured.
struct Shape {
    const char* Name;
    int Width, Height;    // window pixels
    // Left at 0 together with NotchBottom, the fixture does not set a safe area at all.
    int NotchTop = 0;     // the part of the top edge the system covers, window pixels
    int NotchBottom = 0;  // and of the bottom edge
};

// 540x960 and 1080x1920 have the same proportions and give the same world size, but their text is
// measured at different output scales, so a caption may fit in one and not in the other. Each name
// also becomes part of a test name and has to be unique.
const Shape kShapes[] = {
    {"540x960", 540, 960},
    {"432x960", 432, 960},  // 20:9
    {"720x960", 720, 960},  // 4:3
    {"1080x1920", 1080, 1920},
    {"432x960notch", 432, 960, 40, 20},  // 20:9 with a camera notch and a gesture bar
};

// GoogleTest finds this overload by the argument's namespace and prints the shape's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.Name;
}

// One row of the table: the commands run in order from a fresh fixture, and the layout is checked
// once, in the state the last command leaves.
struct ScreenCase {
    const char* Name;
    std::vector<std::string> Script;  // driver commands that open it
    // Adds CheckBoardInView to the general check. Leave it false where a pop-up or another screen
    // covers the board.
    bool Board = false;               // the level's board is on show
    // A piece of text searched for in the answer, for cases where the script could succeed without
    // the screen being open. Null skips the search.
    const char* Shows = nullptr;      // in the `state` answer once it is open
};

const std::string kFullLevel = "level 6";
// Goes before the `level` command in the scripts that use it, which then play the same two tray
// pieces to finish the level.
const std::string kWin = "record 10;20;5;0,05;1,04";
// Used in the same way as kWin, ahead of level 10. The scripts then place a single piece and wait
// for the result screen.
const std::string kLose =
    "record 10;500;5;0,02;1,12;2,02;3,12;4,02;5,12;6,22;7,12;8,22;9,12;10,02;11,32;12,02;13,32;"
    "14,02;15,12;16,22;17,12;18,22;19,12;20,02;21,32;22,02;23,32";
// Reaches the home screen through a running level and its settings. It ends by waiting for that
// screen, so commands appended with Then() can press home buttons at once.
const std::vector<std::string> kHome = {"level 6", "frames 120", "button OnButtonSetting",
                                        "button OnButtonHome", "wait-screen home"};
// A level played until an advert break is due (a short break interval).
const std::vector<std::string> kBreak = {"ads fill",
                                         "remote time_watchads 5",
                                         "remote ads_break 20",
                                         "remote ads_resume false",
                                         "level 2",
                                         "button NotificationNewBooster.OnButtonContinue",
                                         "frames 30",
                                         "record 1;300;6;2,23",
                                         "level 2",
                                         "frames 420",
                                         "tray 0 11",
                                         "place 0 3 0",
                                         "frames 1200",
                                         "tray 1 11",
                                         "place 1 3 1",
                                         "frames 10"};
// Home from a level past the ranking's unlock.
const std::vector<std::string> kHomeRanked = {"level 12", "frames 120", "button OnButtonSetting",
                                              "button OnButtonHome", "wait-screen home"};

// Both lists are taken by value, so appending to the copy leaves the shared kHome, kHomeRanked and
// kBreak as they were.
std::vector<std::string> Then(std::vector<std::string> first, std::vector<std::string> rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// A test's parameter is an index into this list, and the row's name goes into the test name, so
// names must be unique and hold only letters, digits or underscores. Frame counts choose the
// moment that is checked: GoalNotice stops 15 frames into the same level that Level watches for
// 150.
const std::vector<ScreenCase>& Screens() {
    // Built on the first call and kept for the whole run, so the reference stays valid for
    // registration, naming and the tests themselves.
    static const std::vector<ScreenCase> screens = {
        {"Tutorial", {"start", "frames 150"}, true},
        {"Level", {kFullLevel, "frames 150"}, true},
        {"GoalNotice", {kFullLevel, "frames 15"}},
        {"LevelSettings", {kFullLevel, "frames 120", "button OnButtonSetting", "frames 30"}},
        {"ReplayPopup",
         {"level 5", "frames 120", "button OnButtonSetting", "frames 30", "button OnButtonReset",
          "frames 30"}},
        {"NewBooster", {"level 2", "frames 30"}},
        {"HammerMode",
         {"level 2", "button NotificationNewBooster.OnButtonContinue", "frames 120",
          "button OnButtonSkillHammer", "frames 30"}},
        {"Win",
         {kWin, "level 10", "tray 0 05", "tray 1 06", "place 0 1 0", "place 1 1 1", "wait-idle",
          "wait-screen result", "frames 60"}},
        {"Revive",
         {kLose, "level 10", "tray 0 02", "place 0 4 4", "wait-screen result", "frames 30"}},
        {"Lose",
         {kLose, "level 10", "tray 0 02", "place 0 4 4", "wait-screen result",
          "button ResultController.CloseSaveLife", "frames 60"}},
        {"Home", Then(kHome, {"frames 30"})},
        {"HomeGallery",
         Then(kHome, {"button BottomPanelController.OnButtonSelectItem(1)", "frames 30"})},
        {"HomeRankLocked",
         Then(kHome, {"button BottomPanelController.OnButtonSelectItem(2)", "frames 30"})},
        {"Rank",
         Then(kHomeRanked, {"button BottomPanelController.OnButtonSelectItem(2)", "frames 30"})},
        {"Settings", Then(kHome, {"button HomeController.OnButtonSetting", "frames 30"}), false,
         "\"panel\":true"},
        {"Lives", Then(kHome, {"button HomeController.OnButtonHeart", "frames 30"})},
        {"Daily", Then(kHome, {"button HomeController.OnButtonDailyReward", "frames 30"})},
        {"Wheel", Then(kHome, {"wins 5", "button HomeController.OnButtonSpin", "frames 30"})},
        {"Streak", Then(kHome, {"button HomeController.OnButtonStreak", "frames 60"})},
        {"Collection", Then(kHome, {"button HomeController.OnButtonCollection", "frames 30"})},
        {"Drawing", Then(kHome, {"pencils 120", "button PictureDraw.OnButtonDraw",
                                 "wait-screen draw", "frames 30"})},
        {"Rename", Then(kHome, {"popup rename", "frames 30"})},
        {"Avatar", Then(kHome, {"popup avatar", "frames 30"})},
        {"Message", Then(kHome, {"rename ab", "frames 30"})},
        {"WebPage", {"web /Hexolo/privacy.html", "frames 30"}},
        {"NewWood", {"level 39", "frames 30"}},
        {"NewIce", {"level 49", "frames 30"}},
        {"BuyBooster",
         {"level 2", "button NotificationNewBooster.OnButtonContinue", "frames 30",
          "record 1;300;6;2,23;5,132333;10,L,50;12,ICE,2,13", "level 2",
          "button OnButtonSkillHammer", "tap 1 0", "wait-idle", "button OnButtonSkillHammer",
          "frames 30"}},
        {"Rating",
         {kWin, "level 6", "tray 0 05", "tray 1 06", "place 0 1 0", "place 1 1 1", "wait-idle",
          "frames 60"}},
        {"RewardedAd",
         {"ads fill", kLose, "level 10", "tray 0 02", "place 0 4 4", "wait-screen result",
          "button ResultController.SaveLifeByWatch", "frames 30"},
         false,
         "\"showing\":\"rewarded\""},
        {"StreakChest",
         Then(kHome, {"wins 5", "button HomeController.OnButtonStreak", "frames 90"}), false,
         "\"chest\":0"},
        {"AdBreak", kBreak, false, "\"break\":true"},
        {"Interstitial", Then(kBreak, {"frames 200"}), false, "\"showing\":\"interstitial\""},
        {"RankInfo",
         Then(kHomeRanked, {"button BottomPanelController.OnButtonSelectItem(2)", "frames 30",
                            "button RankController.OnButtonInfo", "frames 30"})},
        {"DrawingDone", Then(kHome, {"pencils 400", "button PictureDraw.OnButtonDraw",
                                     "wait-screen draw", "draw-hold 120", "frames 60"})},
    };
    return screens;
}

// The fonts the window draws with, for the whole program.
class Fonts : public ::testing::Environment {
  public:
    // The SDL context comes first, since the font library is made on top of it. Offscreen mode
    // lets the tests run without a visible window.
    void SetUp() override {
        sdl = std::make_unique<SdlContext>(SdlContext::Mode::Offscreen);
        library = std::make_unique<FontLibrary>();
    }
    // Released in the reverse order, so the fonts are gone before the context they were made
    // under.
    void TearDown() override {
        library.reset();
        sdl.reset();
    }
    // Static, so that the fixture can reach them without the environment object. Both are null
    // before SetUp and after TearDown, so nothing may use them while tests are being registered.
    static inline std::unique_ptr<SdlContext> sdl;
    static inline std::unique_ptr<FontLibrary> library;
};

// The variable is there to make the call run during static initialisation, before the tests start.
// GoogleTest takes ownership of the environment and deletes it.
const auto* const kFonts = ::testing::AddGlobalTestEnvironment(new Fonts);

using Param = std::tuple<size_t, Shape>;

// The parameter pairs an index into Screens() with a window shape.
class ScreenLayoutTest : public DriverFixture, public ::testing::WithParamInterface<Param> {
  protected:
    void SetUp() override {
        DriverFixture::SetUp();
        // As the window does: the world keeps its height and takes the window's shape, and text
        // is measured at the size it is drawn.
        const Shape& shape = std::get<1>(GetParam());
        const int height = world().Config().ScreenHeight;
        // With a world 1920 high, a 432x960 window gives a width of 1920 * 432 / 960 = 864 and a
        // 720x960 one gives 1440. This comes before the safe area, which reads the new width back.
        world().SetScreenSize(
            static_cast<int>(std::lround(static_cast<double>(height) * shape.Width /
                                         static_cast<double>(shape.Height))),
            height);
        measurer = std::make_unique<TtfTextMeasurer>(*Fonts::library);
        // Window pixels per world unit: 0.5 for a 960 high window on a 1920 high world.
        measurer->SetOutputScale(static_cast<float>(shape.Height) / static_cast<float>(height));
        // The inverse of the output scale, turning notch pixels into world units. At a factor of
        // 2, notches of 40 and 20 pixels give a safe area that starts at y = 40 and is 1920 - 120
        // = 1800 high.
        const float toWorld = static_cast<float>(height) / static_cast<float>(shape.Height);
        if (shape.NotchTop > 0 || shape.NotchBottom > 0)
            Screen::SetSafeArea(
                {0, static_cast<float>(shape.NotchBottom) * toWorld,
                 static_cast<float>(world().ScreenWidth()),
                 static_cast<float>(world().ScreenHeight()) -
                     static_cast<float>(shape.NotchTop + shape.NotchBottom) * toWorld});
    }
    void TearDown() override {
        // The safe area outlives the fixture's world, so a notched shape would otherwise still
        // apply to the next case.
        Screen::ResetSafeArea();
        DriverFixture::TearDown();
    }

    std::unique_ptr<TtfTextMeasurer> measurer;
};

TEST_P(ScreenLayoutTest, NothingLeavesTheScreenOrOverlaps) {
    const ScreenCase& screen = Screens()[std::get<0>(GetParam())];
    for (const std::string& line : screen.Script) {
        // A command without an answer becomes an empty string, which fails the check below like
        // any refused command.
        const std::string answer = driver->Execute(line).value_or("");
        // Only the start is compared, as an answer may carry more fields after "ok". A failure
        // ends the test here, because the remaining commands would act on the wrong screen.
        ASSERT_EQ(answer.rfind("{\"ok\":true", 0), 0u) << line << " -> " << answer;
    }
    // Without this, a script that missed its pop-up would check the screen behind it and could
    // pass.
    if (screen.Shows != nullptr) {
        const std::string state = driver->Execute("state").value_or("");
        ASSERT_NE(state.find(screen.Shows), std::string::npos) << "not open: " << screen.Name;
    }
    LayoutOptions options;
    options.Measurer = measurer.get();
    std::vector<LayoutFinding> findings = CheckLayout(world(), options);
    if (screen.Board) {
        std::vector<LayoutFinding> board = CheckBoardInView(world(), options);
        findings.insert(findings.end(), board.begin(), board.end());
    }
    // ADD_FAILURE does not stop the test, so one run lists all the findings for this screen and
    // shape.
    for (const LayoutFinding& f : findings) ADD_FAILURE() << f.What;
}

// Builds names such as Level_540_960 or Win_432_960notch, so a failing screen and shape can be
// read from the test name and picked with a filter.
std::string CaseName(const ::testing::TestParamInfo<Param>& info) {
    std::string shape = std::get<1>(info.param).Name;
    for (char& c : shape)
        if (c == 'x') c = '_';
    return std::string(Screens()[std::get<0>(info.param)].Name) + "_" + shape;
}

// Runs each screen at each shape. The range ends before Screens().size(), so a row added to either
// table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(ScreensByShape, ScreenLayoutTest,
                         ::testing::Combine(::testing::Range<size_t>(0, Screens().size()),
                                            ::testing::ValuesIn(kShapes)),
                         CaseName);

}  // namespace
}  // namespace hexolo::testing
