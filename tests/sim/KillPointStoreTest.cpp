/*
 * Checks a store wrapper that passes writes to the store beneath it until a set number of write
 * units is used up, then drops them until it is revived.
 */
#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "sim/KillPointStore.h"

namespace hexolo {
namespace {

TEST(KillPointStore, PassesWritesUntilTheKillThenDropsThemUntilRevived) {
    MemoryStore disk;
    KillPointStore store(disk);
    store.SetInt("a", 1);
    // The budget counts from this call, so the earlier write of "a" uses none of it.
    store.KillAfter(2);
    store.SetInt("b", 2);   // unit 1
    store.WriteBatch([&] {  // unit 2, whole
        store.SetInt("c", 3);
        store.WriteBatch([&] { store.SetInt("d", 4); });  // joins the outer batch
    });
    EXPECT_TRUE(store.Killed());
    store.SetInt("e", 5);                             // lost
    store.WriteBatch([&] { store.SetInt("f", 6); });  // lost, whole
    store.KillAfter(10);                              // a dead app arms nothing
    store.SetInt("g", 7);
    // The units are "a", "b" and the outer batch; the nested batch and the lost writes add
    // nothing.
    EXPECT_EQ(store.UnitsWritten(), 3);
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_TRUE(disk.HasKey(key)) << key;
    for (const char* key : {"e", "f", "g"}) EXPECT_FALSE(store.HasKey(key)) << key;

    store.Revive();
    store.SetInt("h", 8);
    EXPECT_EQ(disk.GetInt("h"), 8);
}

TEST(KillPointStore, AKillAtOnceDropsTheNextBatchWhole) {
    MemoryStore disk;
    KillPointStore store(disk);
    // A budget of zero kills the store before the next write.
    store.KillAfter(0);
    store.WriteBatch([&] {
        store.SetInt("a", 1);
        store.SetString("b", "two");
    });
    EXPECT_FALSE(disk.HasKey("a"));
    EXPECT_FALSE(disk.HasKey("b"));
}

}  // namespace
}  // namespace hexolo
