/*
 * Checks the key-value stores from single values up to damaged files, refused writes, secrets and
 * the choice of data folder. The shared cases run over both the memory and the SQLite backend:
 * they put values in, call Reopen, and read them back, which for SQLite means through a new
 * connection. The recovery cases first spoil a file on disk, then expect Open to move it aside and
 * hand back a working empty store. Write failures are produced by a second connection that holds
 * SQLite's write lock. Most tests capture the log, since what is or isn't logged is part of what
 * they check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <regex>

#include "StoreTestSupport.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Random.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace hexolo {
namespace {

namespace fs = std::filesystem;

// One row of test data. The variant's index tells the type: 0 int, 1 float, 2 string, 3 int array,
// an order that ReadingAsAnotherTypeGivesTheDefault relies on.
struct Entry {
    std::string Key;
    StoreValue Value;
};

// Picks the setter from the type the variant holds. A type added to StoreValue without a branch
// here, or in ExpectStored, would compile and be skipped silently.
void Put(KeyValueStore& store, const Entry& entry) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The exact type match matters: an int would also convert to float, so a looser test
            // could send one value to two setters.
            if constexpr (std::is_same_v<T, int>) store.SetInt(entry.Key, value);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.Key, value);
            if constexpr (std::is_same_v<T, std::string>) store.SetString(entry.Key, value);
            if constexpr (std::is_same_v<T, std::vector<int>>) store.SetIntArray(entry.Key, value);
        },
        entry.Value);
}

// Floats compare by bits, so NaN and the sign of zero count too.
void ExpectStored(const KeyValueStore& store, const Entry& entry) {
    SCOPED_TRACE("key '" + entry.Key + "'");
    // Needed besides the value checks, because GetIntArray gives an empty array both for a stored
    // empty one and for a missing key.
    EXPECT_TRUE(store.HasKey(entry.Key));
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                // The fallback is a value that no int in the table has, so a missing key cannot
                // pass for a stored one. The float and string checks below do the same.
                EXPECT_EQ(store.GetInt(entry.Key, -99), value);
            }
            if constexpr (std::is_same_v<T, float>) {
                const float read = store.GetFloat(entry.Key, -99.f);
                // With == a NaN would never match itself, and -0 would match +0.
                EXPECT_EQ(std::memcmp(&read, &value, sizeof read), 0) << read << " vs " << value;
            }
            if constexpr (std::is_same_v<T, std::string>) {
                EXPECT_EQ(store.GetString(entry.Key, "absent"), value);
            }
            if constexpr (std::is_same_v<T, std::vector<int>>) {
                EXPECT_EQ(store.GetIntArray(entry.Key), value);
            }
        },
        entry.Value);
}

// Gives a rising run of distinct ints, negative at first, so a lost, swapped or cut element shows.
// Counting(1) is {-500000}; the sign changes at index 64, where 64 * 7919 - 500000 = 6816; the
// last of 5000 is 39087081. The product stays within int up to an index of about 271000.
std::vector<int> Counting(int count) {
    std::vector<int> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) values[static_cast<size_t>(i)] = i * 7919 - 500000;
    return values;
}

// Edge values for each type: the limits, floats that text formatting could alter, strings that
// look like numbers and must stay strings, and empty values that must differ from missing ones.
// The string with a NUL inside is built with its length, as the constructor would otherwise stop
// at the NUL. The table is built once, and the reference stays valid for the whole run.
const std::vector<Entry>& EveryKindOfValue() {
    static const std::vector<Entry> entries = {
        {"Int.Zero", 0},
        {"Int.Negative", -1},
        {"Int.Max", std::numeric_limits<int>::max()},
        {"Int.Min", std::numeric_limits<int>::min()},
        {"Float.Tenth", 0.1f},
        {"Float.NegativeZero", -0.f},
        {"Float.Integral", 3.f},
        {"Float.Max", std::numeric_limits<float>::max()},
        {"Float.Denormal", std::numeric_limits<float>::denorm_min()},
        {"Float.Infinity", std::numeric_limits<float>::infinity()},
        {"Float.NaN", std::numeric_limits<float>::quiet_NaN()},
        {"String.Empty", std::string()},
        {"String.Plain", std::string("hello")},
        {"String.LooksLikeInt", std::string("123")},
        {"String.LooksLikeFloat", std::string("1.5e3")},
        {"String.DateTime", std::string("03/07/2025 14:05:09")},
        {"String.Utf8", std::string("h\xc3\xa9llo \xe2\x9c\x93")},
        {"String.ControlChars", std::string("line\nbreak\ttab")},
        {"String.EmbeddedNul", std::string("a\0b", 3)},
        {"String.Long", std::string(100000, 'x')},
        {"Array.Empty", std::vector<int>{}},
        {"Array.One", std::vector<int>{42}},
        {"Array.Extremes",
         std::vector<int>{std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()}},
        {"Array.Large", Counting(5000)},
    };
    return entries;
}

enum class Backend { Memory, Sqlite };

// One fixture over both backends. Reopen() closes and reopens the file store; the memory store
// has nothing to reopen and keeps its object, so the same table checks both.
class StoreBackendTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        dir_ = MakeTestDir();
        Reopen();
    }

    void Reopen() {
        if (GetParam() == Backend::Memory) {
            // Made on the first call only; a new object on a later Reopen would lose all the
            // values the test has put in.
            if (store_ == nullptr) store_ = std::make_unique<MemoryStore>();
            return;
        }
        // Closes the old connection before the new one opens. Assigning alone would open the new
        // store first and destroy the old one afterwards, so the two would overlap.
        store_.reset();
        StoreOpenReport report;
        store_ = SqliteStore::Open(dir_ / "store.db", &report);
        ASSERT_NE(store_, nullptr) << report.Message;
        // A recovered store would be an empty replacement, which should fail here and not as a
        // puzzling missing value later.
        ASSERT_FALSE(report.Recovered) << report.Message;
    }

    KeyValueStore& Store() { return *store_; }

    // Declared before the store, so it is destroyed after it and still captures whatever closing
    // the store may log.
    ScopedLogCapture log_;
    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
};

INSTANTIATE_TEST_SUITE_P(StoreBackends, StoreBackendTest,
                         ::testing::Values(Backend::Memory, Backend::Sqlite), [](const auto& info) {
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

TEST_P(StoreBackendTest, EveryKindOfValueRoundTrips) {
    for (const Entry& entry : EveryKindOfValue()) Put(Store(), entry);
    Reopen();
    for (const Entry& entry : EveryKindOfValue()) ExpectStored(Store(), entry);
    // Ordinary writes, a reopen and reads must leave the log empty on both backends.
    EXPECT_THAT(log_.Lines(), ::testing::IsEmpty());
}

TEST_P(StoreBackendTest, MissingKeyGivesTheDefaults) {
    EXPECT_FALSE(Store().HasKey("CurrentLevel"));
    EXPECT_EQ(Store().GetInt("CurrentLevel", 7), 7);
    EXPECT_EQ(Store().GetFloat("CurrentLevel", 2.5f), 2.5f);
    EXPECT_EQ(Store().GetString("CurrentLevel", "none"), "none");
    EXPECT_THAT(Store().GetIntArray("CurrentLevel"), ::testing::IsEmpty());
}

// A value read as another type gives that getter's default; the key still exists.
TEST_P(StoreBackendTest, ReadingAsAnotherTypeGivesTheDefault) {
    // The values are chosen to tempt a conversion: the string "5" read as an int must still give
    // the default, not 5.
    const std::vector<Entry> stored = {
        {"AsInt", 5}, {"AsFloat", 5.f}, {"AsString", std::string("5")}, {"AsArray", Counting(1)}};
    for (const Entry& entry : stored) Put(Store(), entry);
    Reopen();
    for (const Entry& entry : stored) {
        SCOPED_TRACE(entry.Key);
        // The variant's index names the getter that fits, and the other three are tried. For
        // "AsFloat" it is 1, so GetFloat is skipped.
        const size_t kind = entry.Value.index();
        EXPECT_TRUE(Store().HasKey(entry.Key));
        if (kind != 0) {
            EXPECT_EQ(Store().GetInt(entry.Key, -3), -3);
        }
        if (kind != 1) {
            EXPECT_EQ(Store().GetFloat(entry.Key, -3.5f), -3.5f);
        }
        if (kind != 2) {
            EXPECT_EQ(Store().GetString(entry.Key, "dflt"), "dflt");
        }
        if (kind != 3) {
            EXPECT_THAT(Store().GetIntArray(entry.Key), ::testing::IsEmpty());
        }
    }
}

// A key holds one value of one type: the string takes the int's place, and no int is left behind
// for GetInt to find.
TEST_P(StoreBackendTest, SettingAnotherTypeReplacesTheValue) {
    Store().SetInt("Coin", 100);
    Store().SetString("Coin", "a hundred");
    Reopen();
    EXPECT_EQ(Store().GetInt("Coin", -1), -1);
    EXPECT_EQ(Store().GetString("Coin"), "a hundred");
}

// Keys are bound, never spliced into SQL, and compared exactly (case and wildcards included).
TEST_P(StoreBackendTest, KeysWithSqlMetacharactersAreStoredVerbatim) {
    // The list holds quotes, a statement that would drop the table if spliced in, pattern
    // wildcards, a parameter marker, an empty key, padding, one word in three casings, and a key
    // with a NUL inside.
    const std::vector<std::string> keys = {"it's",
                                           "\"quoted\"",
                                           "'; DROP TABLE entries; --",
                                           "%",
                                           "_",
                                           "a%b_c",
                                           "[x]",
                                           "?1",
                                           "back\\slash",
                                           "",
                                           " padded ",
                                           "CurrentLevel",
                                           "currentlevel",
                                           "CURRENTLEVEL",
                                           std::string("nul\0inside", 10),
                                           "\xf0\x9f\x8e\xa8"};
    // Gives each key its own number, so two keys treated as one show up. If case were ignored, the
    // three casings of "CurrentLevel" would share the last value, 14, instead of 12, 13 and 14.
    for (size_t i = 0; i < keys.size(); ++i) Store().SetInt(keys[i], static_cast<int>(i) + 1);
    // As a wildcard this would delete all the keys; it must remove just the one named "%".
    Store().DeleteKey("%");
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        const int expected = keys[i] == "%" ? -1 : static_cast<int>(i) + 1;
        EXPECT_EQ(Store().GetInt(keys[i], -1), expected) << "key '" << keys[i] << "'";
    }
    // The prefix of the stored key up to its NUL. If keys were cut there, this would exist.
    EXPECT_FALSE(Store().HasKey(std::string("nul", 3)));
}

TEST_P(StoreBackendTest, DeletesAreKeptAfterReopen) {
    Store().SetInt("A", 1);
    Store().SetFloat("B", 2.f);
    Store().SetIntArray("C", {3});
    Store().DeleteKey("B");
    // Deleting a key that was never set must do nothing and leave the others alone.
    Store().DeleteKey("NeverSet");
    Reopen();
    EXPECT_TRUE(Store().HasKey("A"));
    EXPECT_FALSE(Store().HasKey("B"));
    EXPECT_EQ(Store().GetIntArray("C"), std::vector<int>{3});

    Store().DeleteAll();
    Reopen();
    EXPECT_FALSE(Store().HasKey("A"));
    EXPECT_FALSE(Store().HasKey("C"));
    // The store has to take new values after being emptied, so the table itself must survive
    // DeleteAll.
    Store().SetInt("A", 4);
    Reopen();
    EXPECT_EQ(Store().GetInt("A"), 4);
}

// The child dies by SIGKILL straight after its last setter returns, with no close and no
// checkpoint; everything it set must be in the file.
TEST(StoreDurability, ValuesSurviveSigkillRightAfterTheSetter) {
    ScopedLogCapture log;
    const fs::path file = MakeTestDir() / "store.db";
    const pid_t child = fork();
    ASSERT_NE(child, -1) << std::strerror(errno);
    if (child == 0) {
        // The child opens its own store after the fork, because a SQLite connection must not be
        // carried across one.
        auto store = SqliteStore::Open(file);
        // _exit leaves without running the parent's exit handlers or test teardown in the child.
        // The codes 3 and 4 tell a failed open from a kill that did not happen, and the parent
        // prints them.
        if (store == nullptr) _exit(3);
        store->SetInt("Coin", 1);
        // Overwrites the value just written, so the reopened file must hold the last value and not
        // merely some value.
        store->SetInt("Coin", 1234);
        store->SetFloat("TimeUpdate", 12.5f);
        store->SetString("TimeGetHeart", "03/07/2025 14:05:09");
        store->SetIntArray("ListPicture", {3, 1, 4, 1, 5});
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // SQLite removes this log when the last connection closes properly, so its presence shows that
    // the values are being read back from an unfinished session.
    EXPECT_TRUE(fs::exists(file.string() + "-wal")) << "the store was not left mid-session";

    auto store = OpenClean(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coin"), 1234);
    EXPECT_EQ(store->GetFloat("TimeUpdate"), 12.5f);
    EXPECT_EQ(store->GetString("TimeGetHeart"), "03/07/2025 14:05:09");
    EXPECT_EQ(store->GetIntArray("ListPicture"), (std::vector<int>{3, 1, 4, 1, 5}));
}

// The same seed gives the same bytes, so a test can build the expected content again instead of
// keeping a copy. The cast keeps the low 8 bits of each number.
std::string RandomBytes(uint64_t seed, size_t size) {
    Random random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random.NextU32());
    return bytes;
}

// Makes a whole store with 400 * 200 = 80000 bytes of values, enough to span many database pages,
// so that cutting it in half loses real content. The store closes on return, before the caller
// damages the file.
void WriteRealStore(const fs::path& file) {
    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 400; ++i)
        store->SetString("Key" + std::to_string(i), std::string(200, 'v'));
}

// Runs SQL over a plain connection, past the store's own checks. sqlite3_open creates the file
// when it is absent, which the cases with a foreign table depend on.
void ExecSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// One way to spoil a store file. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct DamageCase {
    std::string Name;
    std::function<void(const fs::path&)> Damage;  // leaves a damaged file at the path
};

class StoreRecoveryTest : public ::testing::TestWithParam<DamageCase> {};

INSTANTIATE_TEST_SUITE_P(
    StoreDamage, StoreRecoveryTest,
    ::testing::Values(DamageCase{"RandomBytesWithWal",
                                 [](const fs::path& file) {
                                     WriteBytes(file, RandomBytes(7, 8192));
                                     // A log beside the damaged file must be moved along with it;
                                     // if it stayed, it would lie next to the new store under the
                                     // name SQLite looks for.
                                     WriteBytes(file.string() + "-wal", RandomBytes(8, 4096));
                                 }},
                      DamageCase{"TruncatedToHalf",
                                 [](const fs::path& file) {
                                     WriteRealStore(file);
                                     fs::resize_file(file, fs::file_size(file) / 2);
                                 }},
                      DamageCase{"CutInsideTheHeader",
                                 [](const fs::path& file) {
                                     WriteRealStore(file);
                                     // A SQLite file starts with a header of 100 bytes, so 50
                                     // leaves it incomplete.
                                     fs::resize_file(file, 50);
                                 }},
                      DamageCase{"TextFile",
                                 [](const fs::path& file) {
                                     WriteBytes(file, "CurrentLevel=12\nCoin=300\n");
                                 }},
                      DamageCase{"AnotherProgramsDatabase",
                                 [](const fs::path& file) {
                                     // A perfectly valid database, but without the store's table,
                                     // so an integrity check alone would not reject it.
                                     ExecSql(file,
                                             "CREATE TABLE scores (name TEXT, points INTEGER);"
                                             "INSERT INTO scores VALUES ('a', 1);");
                                 }},
                      DamageCase{"WrongTableLayout",
                                 [](const fs::path& file) {
                                     // The table has the right name but no type column, so looking
                                     // for the name alone is not enough.
                                     ExecSql(file,
                                             "CREATE TABLE entries (key TEXT, value TEXT);"
                                             "PRAGMA user_version = 1;");
                                 }},
                      DamageCase{"NewerFormat",
                                 [](const fs::path& file) {
                                     WriteRealStore(file);
                                     // The content is intact and only the version number is too
                                     // high. The file is still set aside, not read as if its
                                     // layout were known.
                                     ExecSql(file, "PRAGMA user_version = 9;");
                                 }}),
    [](const auto& info) { return info.param.Name; });

TEST_P(StoreRecoveryTest, DamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
    ScopedLogCapture log;
    const fs::path dir = MakeTestDir();
    const fs::path file = dir / "store.db";
    GetParam().Damage(file);
    // Read before Open, which moves the file and puts a new one at the same path.
    const std::string original = ReadBytes(file);
    const fs::path wal = file.string() + "-wal";
    const bool hadWal = fs::exists(wal);
    const std::string originalWal = hadWal ? ReadBytes(wal) : "";

    StoreOpenReport report;
    auto store = SqliteStore::Open(file, &report);
    ASSERT_NE(store, nullptr) << report.Message;
    EXPECT_TRUE(report.Recovered);
    // The aside name ends in a stamp of 8 and 6 digits, and the pattern has to match the whole
    // name.
    EXPECT_THAT(report.MovedTo.filename().string(),
                ::testing::MatchesRegex(R"(store\.db\.corrupt-[0-9]{8}-[0-9]{6})"));
    EXPECT_EQ(report.MovedTo.parent_path(), dir);
    // Compared inside EXPECT_TRUE, so that a mismatch does not print kilobytes of binary data.
    EXPECT_TRUE(ReadBytes(report.MovedTo) == original) << "aside file differs from the original";
    if (hadWal) {
        EXPECT_TRUE(ReadBytes(report.MovedTo.string() + "-wal") == originalWal)
            << "aside WAL differs from the original";
    }
    EXPECT_THAT(report.Message, ::testing::HasSubstr(report.MovedTo.string()));
    EXPECT_TRUE(log.Contains("ERROR " + report.Message));

    // In the cases built by WriteRealStore this key existed before the damage, so finding it would
    // mean that old content was carried over.
    EXPECT_FALSE(store->HasKey("Key0"));
    store->SetInt("Coin", 5);
    // Closing and opening again shows that the replacement is a normal store on disk, which needs
    // no second recovery.
    store.reset();
    auto reopened = OpenClean(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("Coin"), 5);
}

TEST(StoreOpen, MissingFileIsAFreshStoreWithNothingToTell) {
    ScopedLogCapture log;
    const fs::path dir = MakeTestDir();
    auto store = OpenClean(dir / "store.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("Coin", 9);
    EXPECT_TRUE(store->TakeNotices().empty());
    store.reset();
    // The first store is closed by now, so the 9 can only come from the file.
    EXPECT_EQ(OpenClean(dir / "store.db")->GetInt("Coin"), 9);
    for (const auto& item : fs::directory_iterator(dir)) {
        EXPECT_THAT(item.path().string(), ::testing::Not(::testing::HasSubstr("corrupt")));
    }
    EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
}

// A set-up store is never an empty file: one with no bytes lost everything it held.
TEST(StoreOpen, EmptiedFileIsSetAsideLoggedAndTold) {
    ScopedLogCapture log;
    const fs::path dir = MakeTestDir();
    // SQLite takes a file of zero bytes for a new database and opens it without an error, so the
    // store has to notice this case itself.
    WriteBytes(dir / "store.db", "");
    StoreOpenReport report;
    auto store = SqliteStore::Open(dir / "store.db", &report);
    ASSERT_NE(store, nullptr) << report.Message;
    EXPECT_TRUE(report.Recovered);
    EXPECT_TRUE(fs::exists(report.MovedTo));
    EXPECT_TRUE(log.Contains("ERROR " + report.Message));
    EXPECT_THAT(report.Message, ::testing::HasSubstr("empty"));
    EXPECT_EQ(store->TakeNotices(), std::vector<StoreNotice>{StoreNotice::Reset});
    // TakeNotices hands the notices over and clears them, so a second call has nothing.
    EXPECT_TRUE(store->TakeNotices().empty()) << "told once";
    store->SetInt("Coin", 9);
    store.reset();
    EXPECT_EQ(OpenClean(dir / "store.db")->GetInt("Coin"), 9);
}

// The aside stamp counts whole seconds, so two recoveries in quick succession can want the same
// name. The second must not overwrite the first copy.
TEST(StoreOpen, SecondDamageInTheSameSecondKeepsBothAsideFiles) {
    ScopedLogCapture log;
    const fs::path file = MakeTestDir() / "store.db";
    StoreOpenReport first;
    StoreOpenReport second;
    WriteBytes(file, RandomBytes(1, 4096));
    // The returned store is a temporary that closes at the end of this statement, before the file
    // is overwritten again.
    ASSERT_NE(SqliteStore::Open(file, &first), nullptr);
    WriteBytes(file, RandomBytes(2, 4096));
    ASSERT_NE(SqliteStore::Open(file, &second), nullptr);
    ASSERT_TRUE(first.Recovered && second.Recovered);
    EXPECT_NE(first.MovedTo, second.MovedTo);
    EXPECT_TRUE(ReadBytes(first.MovedTo) == RandomBytes(1, 4096));
    EXPECT_TRUE(ReadBytes(second.MovedTo) == RandomBytes(2, 4096));
}

TEST(StoreOpen, UnopenableFileIsReportedNotReplaced) {
    ScopedLogCapture log;
    const fs::path dir = MakeTestDir();
    StoreOpenReport report;
    // SQLite creates a missing file but not a missing folder, so the open fails. The result is
    // null, with the reason in the report, and nothing is moved or created.
    EXPECT_EQ(SqliteStore::Open(dir / "missing" / "store.db", &report), nullptr);
    EXPECT_FALSE(report.Recovered);
    EXPECT_THAT(report.Message, ::testing::HasSubstr("cannot open store"));
    EXPECT_TRUE(log.Contains("ERROR " + report.Message));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Another connection holds the write lock, standing in for a disk that refuses writes.
class WriteLock {
  public:
    // BEGIN IMMEDIATE takes the write lock right away; a plain BEGIN would wait until its first
    // write and block nobody.
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Nothing was written under the lock, so the rollback just releases it. Leaving the scope is
    // what lets the store's waiting writes through.
    ~WriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // A copy would roll back and close the same connection twice.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

  private:
    sqlite3* db_ = nullptr;
};

TEST(StoreWrite, RefusedWriteWaitsInMemoryAndLandsOnceTheLockIsGone) {
    ScopedLogCapture log;
    const fs::path file = MakeTestDir() / "store.db";
    auto store = OpenClean(file);
    ASSERT_NE(store, nullptr);
    {
        WriteLock lock(file);
        store->SetInt("Coin", 5);
        store->SetInt("Heart", 3);
        // The new value is readable from memory although the file does not have it yet.
        EXPECT_EQ(store->GetInt("Coin"), 5);
        EXPECT_TRUE(store->WritesWaiting());
        EXPECT_TRUE(log.Contains("ERROR store " + file.string() + ": cannot write"));
        // Two writes were refused, but there is one notice, not one for each.
        EXPECT_EQ(store->TakeNotices(), std::vector<StoreNotice>{StoreNotice::CannotSave});
    }
    // The lock is gone, so the waiting writes can land; the limit keeps a stuck flush from hanging
    // the test.
    ASSERT_TRUE(store->Flush(std::chrono::seconds(10)));
    EXPECT_FALSE(store->WritesWaiting());
    // A second connection sees what is on disk, not the first store's memory.
    EXPECT_EQ(OpenClean(file)->GetInt("Coin"), 5);
    EXPECT_EQ(OpenClean(file)->GetInt("Heart"), 3);
    store->SetInt("Coin", 6);
    // Read without a flush: once the backlog is written, single writes reach the file directly
    // again.
    EXPECT_EQ(OpenClean(file)->GetInt("Coin"), 6);
    EXPECT_TRUE(store->TakeNotices().empty()) << "the player was told once";
}

unsigned Mode(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    // Keeps the nine permission bits and drops the file type, so the result compares directly with
    // 0600.
    return info.st_mode & 0777u;
}

TEST(CredentialStore, SecretsRoundTripInAnOwnerOnlyFile) {
    ScopedLogCapture log;
    const fs::path file = MakeTestDir() / "credentials.db";
    auto credentials = CredentialStore::Open(file);
    ASSERT_NE(credentials, nullptr);
    credentials->SetSecret("RankPassword", "pa55-w0rd-secret");
    credentials->SetSecret("Spare", "other");
    credentials->DeleteSecret("Spare");
    EXPECT_EQ(Mode(file), 0600u);
    // The store is still open, so its log exists. Fresh secrets sit in that log first, so it needs
    // the same owner-only mode as the main file.
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(Mode(file.string() + "-wal"), 0600u);
    credentials.reset();

    credentials = CredentialStore::Open(file);
    ASSERT_NE(credentials, nullptr);
    EXPECT_EQ(credentials->GetSecret("RankPassword"), "pa55-w0rd-secret");
    // A deleted secret and one that was never set both read as no value, not as an empty string.
    EXPECT_EQ(credentials->GetSecret("Spare"), std::nullopt);
    EXPECT_EQ(credentials->GetSecret("Never"), std::nullopt);
}

TEST(CredentialStore, ExistingAndRecoveredFilesBecomeOwnerOnly) {
    ScopedLogCapture log;
    const fs::path dir = MakeTestDir();
    WriteBytes(dir / "loose.db", "");
    // Starts readable by group and others, so the 0600 below must come from Open and not from how
    // the file was made.
    fs::permissions(dir / "loose.db", fs::perms(0644));
    ASSERT_NE(CredentialStore::Open(dir / "loose.db"), nullptr);
    EXPECT_EQ(Mode(dir / "loose.db"), 0600u);

    WriteBytes(dir / "damaged.db", RandomBytes(3, 4096));
    StoreOpenReport report;
    ASSERT_NE(CredentialStore::Open(dir / "damaged.db", &report), nullptr);
    EXPECT_TRUE(report.Recovered);
    // This is the new file made by the recovery; it must not fall back to the default mode.
    EXPECT_EQ(Mode(dir / "damaged.db"), 0600u);
}

TEST(CredentialStore, FailedWriteDoesNotLogTheSecret) {
    ScopedLogCapture log;
    const fs::path file = MakeTestDir() / "credentials.db";
    auto credentials = CredentialStore::Open(file);
    ASSERT_NE(credentials, nullptr);
    {
        WriteLock lock(file);
        credentials->SetSecret("RankPassword", "pa55-w0rd-secret");
    }
    // The write has to have failed and been logged, or the next check would pass on an empty log.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_FALSE(log.Contains("pa55-w0rd-secret"));
    // The refused secret is kept in memory and can still be read.
    EXPECT_EQ(credentials->GetSecret("RankPassword"), "pa55-w0rd-secret");
}

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
  public:
    // A null value removes the variable for the scope. The old value is copied first, because
    // setenv may invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left as an empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // The pointer is kept, not the text, so the name must outlive this object; the callers pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreDataDir, UsesXdgDataHomeElseTheHomeFolder) {
    ScopedLogCapture log;
    const fs::path dir = MakeTestDir();
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(DefaultDataDir(), dir / "xdg" / "hexolo");
        EXPECT_TRUE(fs::is_directory(dir / "xdg" / "hexolo"));
    }
    // Unset, empty and relative values must all fall back to the home folder. The cast is needed
    // because a bare nullptr has its own type, and the list's element type could not be deduced.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv home("HOME", (dir / "home").c_str());
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        EXPECT_EQ(DefaultDataDir(), dir / "home" / ".local" / "share" / "hexolo");
    }
    EXPECT_TRUE(fs::is_directory(dir / "home" / ".local" / "share" / "hexolo"));
    // The relative value must not have created a folder under the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

}  // namespace
}  // namespace hexolo
