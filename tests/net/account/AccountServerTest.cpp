// The account against a real hexolo-server in the test's process: registration, login, rename
// and avatar end to end, read back from the server's own store.
#include <gtest/gtest.h>

#include "net/account/PopupReAvatar.h"
#include "server/store/SqliteServerStore.h"
#include "tests/net/account/AccountFixture.h"
#include "tests/support/net/InProcessServer.h"

namespace hexolo::testing {
namespace {

class AccountServerTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        dir = ScratchDir();
        server = std::make_unique<InProcessServer>(TestServerConfig(dir));
    }
    void TearDown() override {
        AccountFixture::TearDown();
        server.reset();
    }

    // The account as the server keeps it.
    std::optional<server::AccountRecord> OnServer(const std::string& userId) const {
        server::SqliteServerStore serverStore(dir / "server.db");
        return serverStore.FindAccount(userId);
    }

    std::filesystem::path dir;
    std::unique_ptr<InProcessServer> server;
};

TEST_F(AccountServerTest, RegisterLogInRenameAndChangeTheAvatar) {
    store.SetString(UserController::KeyUserName, "Robin");
    Build(Online(server->Port()));
    ASSERT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
    const std::string userId = user->UserId();
    ASSERT_GE(userId.size(), 3u);
    EXPECT_TRUE(user->HaveAccount());
    EXPECT_EQ(user->UserName(), "Robin");
    std::optional<server::AccountRecord> account = OnServer(userId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->UserName, "Robin");

    EXPECT_EQ(user->Rename("Ngọc Anh"), RenameCheck::Verdict::Send);
    ASSERT_TRUE(FrameUntil([&] { return user->UserName() == "Ngọc Anh"; }));
    EXPECT_EQ(host.NameFieldText, "Ngọc Anh");

    PopupReAvatar& avatars = *PopupReAvatar::Instance;
    avatars.Show();
    avatars.AvatarList[4]->OnButtonSelect();
    avatars.OnButtonConfirm();
    ASSERT_TRUE(FrameUntil([&] { return user->AvatarId() == 4; }));

    account = OnServer(userId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->UserName, "Ngọc Anh");
    EXPECT_EQ(account->AvatarId, 4);
}

TEST_F(AccountServerTest, TheNextStartLogsInWithTheStoredAccount) {
    Build(Online(server->Port()));
    ASSERT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
    const std::string userId = user->UserId();
    Restart();
    Build(Online(server->Port()));
    ASSERT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
    EXPECT_EQ(user->UserId(), userId);
    EXPECT_EQ(user->Socket()->ConnectType(), CCommon::CT_LOGIN);
}

// A server that lost its accounts (a new one, a wiped database) does not know the stored id:
// the game registers a new account with it.
TEST_F(AccountServerTest, AnAccountTheServerDoesNotKnowIsReplaced) {
    store.SetString(UserController::KeyUserId, "nobody1234");
    credentials.SetSecret(UserController::KeyUserPassWord, "whatever");
    Build(Online(server->Port(), 0.2));
    ASSERT_TRUE(FrameUntil([&] { return user->IsLogined(); }));
    EXPECT_NE(user->UserId(), "nobody1234");
    EXPECT_TRUE(OnServer(user->UserId()).has_value());
}

}  // namespace
}  // namespace hexolo::testing
