#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/platform/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/KilledChild.h"
#include "tests/support/meta/KillingStore.h"
#include "tests/support/meta/RewardScene.h"

namespace hexolo::testing {

// Kills the app at every store write of one claim and checks what the store keeps each time.
//
//   seed:   writes the stored progress the app starts from;
//   setUp:  runs on the started scene before the claim (not killed);
//   claim:  the claim itself; its writes are the kill points (none: the scene's first frame,
//           its start, is);
//   check:  judges the store after each kill (and after a claim that ran to its end).
// Each kill runs in a child process on a store file of its own. Returns the number of writes
// the claim makes, so a caller can see that there were kill points at all.
struct RewardKill {
    static constexpr DateTime kStart{2026, 12, 22, 10, 0, 0};
    using SceneStep = std::function<void(RewardScene&)>;

    std::function<void(KeyValueStore&)> seed = [](KeyValueStore&) {};
    SceneStep setUp = [](RewardScene&) {};
    SceneStep claim;  // with none, the scene's start is what gets killed
    std::function<void(const KeyValueStore&, int killedAfter)> check;

    int Run(const std::filesystem::path& dir) const {
        // A dry run in memory counts the claim's writes.
        MemoryStore memory;
        seed(memory);
        KillingStore counter(memory);
        const int before = PlayUntilClaim(counter);
        const int writes = counter.Writes() - before;
        check(memory, 0);
        std::filesystem::create_directories(dir);
        for (int k = 1; k <= writes; ++k) {
            const auto file = dir / ("kill-" + std::to_string(k) + ".db");
            {
                auto store = SqliteStore::Open(file);
                if (store == nullptr) {
                    ADD_FAILURE() << "cannot open " << file;
                    return writes;
                }
                seed(*store);
            }
            EXPECT_TRUE(RunAndKill([&] {
                auto store = SqliteStore::Open(file);
                KillingStore killer(*store);
                PlayUntilClaim(killer, k);
            })) << "kill after write "
                << k;
            auto store = SqliteStore::Open(file);
            if (store != nullptr) check(*store, k);
        }
        return writes;
    }

  private:
    // Starts the scene, runs setUp, then the claim with a kill armed after `killAfter` of its
    // writes (none with 0); the writes made before the claim.
    int PlayUntilClaim(KillingStore& store, int killAfter = 0) const {
        ManualWallClock clock{kStart};
        RewardScene app(store, clock);
        if (claim) {
            app.Step();
            setUp(app);
        }
        const int before = store.Writes();
        store.KillAfterWrites(killAfter);
        if (claim) claim(app);
        app.Step();
        store.KillAfterWrites(0);
        return before;
    }
};

}  // namespace hexolo::testing
