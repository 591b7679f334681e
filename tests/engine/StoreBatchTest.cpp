/*
 * Checks that WriteBatch groups store writes into one transaction, and what is left of them when
 * the batch is cut short. The SQLite tests write, close the store or have its process killed, then
 * open the same file again, so the values they read come from disk and not from the first store's
 * memory. A kill inside the batch loses all of it, while an exception keeps the writes made before
 * the throw.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/KilledChild.h"
#include "tests/engine/StoreTestSupport.h"

namespace hexolo {
namespace {

using testing::RunAndKill;

class StoreBatchTest : public ::testing::Test {
  protected:
    std::unique_ptr<SqliteStore> Open() {
        auto store = SqliteStore::Open(file);
        EXPECT_NE(store, nullptr);
        return store;
    }

    // Googletest builds a new fixture object for each test, and the killed child and its parent
    // use this same path.
    std::filesystem::path file = MakeTestDir() / "store.db";
    ScopedLogCapture log;
};

TEST_F(StoreBatchTest, MemoryStoreRunsTheWrites) {
    MemoryStore store;
    store.WriteBatch([&] {
        store.SetInt("a", 1);
        store.SetString("b", "two");
    });
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "two");
}

TEST_F(StoreBatchTest, BatchLandsOnDiskWhole) {
    {
        // The inner scope closes this store before the file is opened again.
        auto store = Open();
        store->WriteBatch([&] {
            store->SetInt("a", 1);
            // A nested batch joins the outer transaction.
            store->WriteBatch([&] { store->SetFloat("f", 2.5f); });
            store->SetString("b", "two");
            store->SetIntArray("c", {3, 4});
        });
        // Reads inside and after the batch see the new values at once.
        EXPECT_EQ(store->GetString("b"), "two");
        store->SetInt("after", 5);  // single writes still work after a batch
    }
    auto again = Open();
    EXPECT_EQ(again->GetInt("a"), 1);
    EXPECT_FLOAT_EQ(again->GetFloat("f"), 2.5f);
    EXPECT_EQ(again->GetString("b"), "two");
    EXPECT_EQ(again->GetIntArray("c"), (std::vector<int>{3, 4}));
    EXPECT_EQ(again->GetInt("after"), 5);
}

TEST_F(StoreBatchTest, KillInsideBatchLeavesNoneOfIt) {
    ASSERT_TRUE(RunAndKill([this] {
        auto store = SqliteStore::Open(file);
        store->SetInt("before", 1);
        store->WriteBatch([&] {
            store->SetInt("before", 2);
            store->SetString("half", "x");
            std::raise(SIGKILL);
        });
    }));
    auto store = Open();
    // The overwrite is undone with the rest of the batch: the value is the 1 of the earlier single
    // write, not the 2 set inside.
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_FALSE(store->HasKey("half"));
}

TEST_F(StoreBatchTest, KillAfterBatchKeepsAllOfIt) {
    ASSERT_TRUE(RunAndKill([this] {
        auto store = SqliteStore::Open(file);
        store->WriteBatch([&] {
            store->SetInt("a", 1);
            store->SetString("b", "two");
        });
    }));
    auto store = Open();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("b"), "two");
}

TEST_F(StoreBatchTest, ThrowInsideBatchKeepsWhatRan) {
    {
        auto store = Open();
        // The exception passes through WriteBatch to the caller, yet "a" is committed. All or
        // nothing holds for a killed process, not for a throw.
        EXPECT_THROW(store->WriteBatch([&] {
            store->SetInt("a", 1);
            throw std::runtime_error("stop");
        }),
                     std::runtime_error);
        store->SetInt("b", 2);  // the store is usable: the transaction was closed
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 2);
}

}  // namespace
}  // namespace hexolo
