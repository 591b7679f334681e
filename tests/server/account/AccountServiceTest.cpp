/*
 * Exercises the account service on an in-memory store: registering, logging in, renaming and
 * setting profile values. The fixture scripts the ids and moves its clock only when told to, so
 * clashes and the end of a throttle period can be produced at will. Changes are checked in the
 * returned result and, where it matters, in the record read back from the store. The captured log
 * is searched for passwords, which must not appear in it.
 */
#include <gtest/gtest.h>

#include "net/protocol/CCommon.h"
#include "tests/server/ServerFixture.h"

namespace hexolo::server {
namespace {

using AccountServiceTest = ServerFixture;

TEST_F(AccountServiceTest, RegistrationStoresOnlyAHashOfTheIssuedPassword) {
    const auto created = accounts_.Register("Alice");
    ASSERT_TRUE(created);
    const AccountRecord stored = *store_.FindAccount(created->Account.UserId);
    EXPECT_EQ(stored.UserName, "Alice");
    EXPECT_NE(stored.PasswordHash, created->Password);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // stored text begins with the Argon2id marker.
    EXPECT_EQ(stored.PasswordHash.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(hasher_.Verify(stored.PasswordHash, created->Password));
    EXPECT_EQ(AllLog().find(created->Password), std::string::npos);
}

TEST_F(AccountServiceTest, ATakenIdIsDrawnAgain) {
    // Alice takes the first "same". Bob draws the second, which clashes with hers, and then gets
    // "other".
    credentials_.Ids = {"same", "same", "other"};
    ASSERT_EQ(accounts_.Register("Alice")->Account.UserId, "same");
    EXPECT_EQ(accounts_.Register("Bob")->Account.UserId, "other");
}

TEST_F(AccountServiceTest, RegistrationFailsWhenNoFreeIdIsFound) {
    // Alice uses one of the ten, which leaves nine taken ids for Bob. Registration must give up
    // within those nine draws, because a tenth would find the script empty and get a free, counted
    // id.
    credentials_.Ids = std::deque<std::string>(10, "same");
    ASSERT_TRUE(accounts_.Register("Alice"));
    EXPECT_FALSE(accounts_.Register("Bob"));
}

TEST_F(AccountServiceTest, AnUnusableNameGetsTheDefaultOne) {
    // An empty name and one of two characters are too short, and the last, with thirteen, is too
    // long. Registration still succeeds with each of them, unlike a rename, which is refused.
    for (const char* name : {"", "Al", "ThisIsTooLong"}) {
        EXPECT_EQ(accounts_.Register(name)->Account.UserName, "Player0000") << name;
    }
}

TEST_F(AccountServiceTest, LoginChecksThePassword) {
    const auto created = *accounts_.Register("Alice");
    const std::string& id = created.Account.UserId;
    const auto ok = accounts_.Login(id, created.Password, "10.0.0.1");
    EXPECT_EQ(ok.Result, CCommon::RESULT_OK);
    EXPECT_EQ(ok.Account->UserName, "Alice");
    // Two wrong passwords and two unknown ids make at most four failures from this address, below
    // the fixture's limit of five, so none of these answers turns into RESULT_THROTTLED.
    EXPECT_EQ(accounts_.Login(id, "wrong", "10.0.0.1").Result, CCommon::RESULT_FAILED);
    EXPECT_EQ(accounts_.Login(id, "", "10.0.0.1").Result, CCommon::RESULT_FAILED);
    EXPECT_EQ(accounts_.Login("nobody", created.Password, "10.0.0.1").Result,
              CCommon::RESULT_UNKNOWN_ACCOUNT);
    EXPECT_EQ(accounts_.Login("", "", "10.0.0.1").Result, CCommon::RESULT_UNKNOWN_ACCOUNT);
    EXPECT_EQ(AllLog().find("wrong"), std::string::npos);
}

TEST_F(AccountServiceTest, AnAccountThatFailedTooOftenIsRefusedWithoutChecking) {
    const auto created = *accounts_.Register("Alice");
    const std::string& id = created.Account.UserId;
    for (int i = 0; i < 5; ++i) {
        // Each from its own address, so only the account's count reaches the limit.
        const std::string address = "10.0.1." + std::to_string(i);
        EXPECT_EQ(accounts_.Login(id, "guess", address).Result, CCommon::RESULT_FAILED);
    }
    // Even the right password is refused now. The address is a new one, so the account's own five
    // failures are the only cause.
    EXPECT_EQ(accounts_.Login(id, created.Password, "10.0.2.1").Result, CCommon::RESULT_THROTTLED);
    EXPECT_NE(AllLog().find("login refused without checking"), std::string::npos);
    EXPECT_EQ(AllLog().find(created.Password), std::string::npos);

    // One second more than the 3600 in the fixture's throttle settings, so the failures no longer
    // count.
    clock_.Advance(3601);
    EXPECT_EQ(accounts_.Login(id, created.Password, "10.0.2.1").Result, CCommon::RESULT_OK);
}

TEST_F(AccountServiceTest, AnAddressThatFailedTooOftenIsRefusedForEveryAccount) {
    const auto alice = *accounts_.Register("Alice");
    // Each attempt names a different id, so no account comes near the limit; the five failures add
    // up only for the shared address.
    for (int i = 0; i < 5; ++i) {
        const std::string unknown = "ghost" + std::to_string(i);
        EXPECT_EQ(accounts_.Login(unknown, "x", "10.9.9.9").Result,
                  CCommon::RESULT_UNKNOWN_ACCOUNT);
    }
    EXPECT_EQ(accounts_.Login(alice.Account.UserId, alice.Password, "10.9.9.9").Result,
              CCommon::RESULT_THROTTLED);
    EXPECT_EQ(accounts_.Login("ghost0", "x", "10.9.9.9").Result, CCommon::RESULT_THROTTLED);
    // The same login works from another address, which shows that the refusal was tied to the
    // address and not to Alice's account.
    EXPECT_EQ(accounts_.Login(alice.Account.UserId, alice.Password, "10.9.9.8").Result,
              CCommon::RESULT_OK);
}

TEST_F(AccountServiceTest, AHashMadeWithAnOlderCostIsRenewedAtLogin) {
    const auto created = *accounts_.Register("Alice");
    // The memory limit equals the fixture's, so the first number alone makes the hash count as
    // outdated.
    const PasswordHasher older(HashCost{2, HashCost::Minimum().MemLimitBytes});
    // The new hash is of the same password, so the login below still succeeds. Login is also the
    // moment when the plain password is at hand, which is what making a new hash needs.
    store_.SetPasswordHash(created.Account.UserId, *older.Hash(created.Password));
    EXPECT_TRUE(hasher_.NeedsRehash(store_.FindAccount(created.Account.UserId)->PasswordHash));
    EXPECT_EQ(accounts_.Login(created.Account.UserId, created.Password, "a").Result,
              CCommon::RESULT_OK);
    EXPECT_FALSE(hasher_.NeedsRehash(store_.FindAccount(created.Account.UserId)->PasswordHash));
}

// `Name` becomes part of the test's name, so it may hold only letters, digits and underscores and
// must differ between cases. `Text` is the name sent to Rename.
struct NameCase {
    const char* Name;
    std::string Text;
    bool Accepted;
};

class RenameRules : public ServerFixture, public ::testing::WithParamInterface<NameCase> {};

// A refused rename must return nothing and also leave the stored name as it was, here "Alice".
TEST_P(RenameRules, StoresOnlyValidNames) {
    const auto created = *accounts_.Register("Alice");
    const std::optional<std::string> stored =
        accounts_.Rename(created.Account.UserId, GetParam().Text);
    EXPECT_EQ(stored.has_value(), GetParam().Accepted);
    EXPECT_EQ(store_.FindAccount(created.Account.UserId)->UserName,
              GetParam().Accepted ? GetParam().Text : "Alice");
}

// Three to ten characters are allowed, counted as characters and not as bytes: ten of two bytes
// each pass, although they take 20. Bytes have a limit of their own, so six characters of four
// bytes each, 24 in all, are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, RenameRules,
    ::testing::Values(
        NameCase{"ThreeCharacters", "Bob", true}, NameCase{"TenCharacters", "Abcdefghij", true},
        NameCase{"TwoCharacters", "Bo", false}, NameCase{"ElevenCharacters", "Abcdefghijk", false},
        NameCase{"TenCharactersInTwentyBytes",
                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                 "\xC3\xA9\xC3\xA9",
                 true},
        NameCase{"ThreeEmojiInTwelveBytes", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                 true},
        NameCase{"InvalidUtf8", "Bo\xFF", false}, NameCase{"ControlCharacter", "Bo\nb", false},
        NameCase{"TooManyBytes",
                 "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                 "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                 false}),
    [](const auto& info) { return info.param.Name; });

TEST_F(AccountServiceTest, AvatarAndLevelAreRangeChecked) {
    const std::string id = accounts_.Register("Alice")->Account.UserId;
    EXPECT_TRUE(accounts_.SetAvatar(id, 19));
    EXPECT_FALSE(accounts_.SetAvatar(id, 20));
    EXPECT_FALSE(accounts_.SetAvatar(id, -1));
    // The refused 20 and -1 must not have touched the record, so the 19 set first is still there.
    EXPECT_EQ(store_.FindAccount(id)->AvatarId, 19);
    EXPECT_TRUE(accounts_.SetLevel(id, 55));
    EXPECT_FALSE(accounts_.SetLevel(id, -3));
    EXPECT_EQ(store_.FindAccount(id)->Level, 55);
    EXPECT_TRUE(accounts_.SetCountry(id, "VN"));
    EXPECT_FALSE(accounts_.SetCountry(id, ""));
    // The byte 0xFF occurs nowhere in valid UTF-8, so this fails as text, while the empty string
    // above fails for having no content.
    EXPECT_FALSE(accounts_.SetCountry(id, "\xFF"));
}

}  // namespace
}  // namespace hexolo::server
