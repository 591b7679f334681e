// The driver against hexolo-server running in the test: logging in, renaming, choosing an avatar,
// opening the rank screen, and the account and tournament parts of state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "scene/GameScene.h"
#include "sim/SimDriver.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/net/InProcessServer.h"
#include "tests/support/net/NetTestSupport.h"

namespace hexolo::testing {
namespace {

// Runs a real server in the test process and a whole scene that connects to it, so the answers
// checked here come from actual network exchanges.
class NetCommandsTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Log::SetEcho(false);
        // The server starts before the scene is built, because its port is only known once it
        // exists and the scene's options need it.
        server = std::make_unique<InProcessServer>(TestServerConfig(ScratchDir()));
        SceneOptions options;
        CSocketSettings address;
        address.Port = server->Port();
        options.Net.Server = address;
        options.Net.Log = &netLog;
        scene = GameScene::Build(world(), options);
        driver = std::make_unique<SimDriver>(world(), scene, &clock);
    }
    void TearDown() override {
        // Taken down in reverse order: the driver uses the scene, and the scene is the server's
        // client, so the server goes last.
        driver.reset();
        scene.TearDown(world());
        WorldFixture::TearDown();
        server.reset();
        Log::SetEcho(true);
    }
    // A command without an answer gives an empty string, which then fails every Has check.
    std::string Run(const std::string& line) { return driver->Execute(line).value_or(""); }
    static bool Has(const std::string& answer, const std::string& text) {
        return answer.find(text) != std::string::npos;
    }

    std::unique_ptr<InProcessServer> server;
    CaptureNetLog netLog;
    GameScene scene;
    std::unique_ptr<SimDriver> driver;
};

TEST_F(NetCommandsTest, LogInRenameChooseAnAvatarAndOpenTheRankList) {
    // The account commands below rely on this login having finished.
    const std::string login = Run("wait-login");
    ASSERT_TRUE(Has(login, "\"ok\":true")) << login;
    EXPECT_TRUE(Has(Run("rename Sparrow"), "\"verdict\":\"sent\",\"name\":\"Sparrow\""));
    // The refused name changes nothing, and the state read at the end still shows Sparrow.
    EXPECT_TRUE(Has(Run("rename ab"), "\"verdict\":\"too-short\""));
    EXPECT_TRUE(Has(Run("avatar 5"), "\"avatar\":5"));

    // Before the tournament's level the tab only says it is coming.
    Run("record 0;10;5;13,15");
    // Level indexes count from zero, so this is the second level, well before the tenth where the
    // ranking opens. The settings panel's home button then leads out of the board.
    Run("level 1");
    Run("button OnButtonSetting");
    Run("button OnButtonHome");
    Run("wait-screen home");
    EXPECT_TRUE(Has(Run("rank"), "the ranking opens from level 10"));

    // Index 9 is the tenth level, the first at which the ranking opens.
    Run("level 9");
    Run("button OnButtonSetting");
    Run("button OnButtonHome");
    Run("wait-screen home");
    const std::string rank = Run("rank");
    // The list has a single row, this player's own, which is why the state below gives rank 1.
    EXPECT_TRUE(Has(rank, "\"listed\":true,\"rows\":1")) << rank;
    const std::string state = Run("state");
    EXPECT_TRUE(Has(state, "\"account\":{\"logined\":true")) << state;
    EXPECT_TRUE(Has(state, "\"name\":\"Sparrow\",\"avatar\":5"));
    EXPECT_TRUE(Has(state, "\"tournament\":{\"seasonId\":"));
    EXPECT_TRUE(Has(state, "\"myRank\":1"));
    EXPECT_TRUE(Has(state, "\"list\":[{\"rank\":1,"));
    EXPECT_TRUE(Has(state, "\"screen\":true,\"rows\":1,\"reward\":false"));
    EXPECT_TRUE(Has(state, "\"name\":\"rank\""));  // the screen part names the rank screen
}

}  // namespace
}  // namespace hexolo::testing
