// Headless driver: builds the game scene without a window, reads one command per line on
// standard input and answers each with one JSON line on standard output.
//
//   hexolo-sim [--store PATH] [--seed N] [--now "MM/dd/yyyy HH:mm:ss"] [--dev] [--data-dir DIR]
//              [--ads fill|none|fail|slow] [--remote-config FILE]
//              [--server HOST:PORT] [--login-period SECONDS]
//
// Without --server the game stays offline, so that runs are the same every time.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "net/connection/ServerAddress.h"
#include "scene/GameScene.h"
#include "sim/KillPointStore.h"
#include "sim/SimCommand.h"
#include "sim/SimDriver.h"
#include "tools/ToolScene.h"

namespace {

struct Options {
    std::string StorePath;  // empty: in memory
    uint64_t Seed = 1;
    std::optional<hexolo::DateTime> Now;
    bool Developer = false;
    std::filesystem::path DataDir;  // where the tools and the events file write; empty: nowhere
    hexolo::SceneOptions Scene;     // the desktop ad network fills, unless --ads says otherwise
};

int Usage(const std::string& problem) {
    std::cerr << "hexolo-sim: " << problem << "\n"
              << "usage: hexolo-sim [--store PATH] [--seed N] [--now \"MM/dd/yyyy HH:mm:ss\"] "
                 "[--dev] [--data-dir DIR]\n"
                 "                  [--ads fill|none|fail|slow] [--remote-config FILE]\n"
                 "                  [--server HOST:PORT] [--login-period SECONDS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hexolo;
    Options options;
    options.Scene.Ads = AdFill::Fill;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dev") {
            options.Developer = true;
            continue;
        }
        if (i + 1 >= argc) return Usage("missing value for " + arg);
        const std::string value = argv[++i];
        if (arg == "--store") {
            options.StorePath = value;
        } else if (arg == "--seed") {
            const auto seed = ParseSimInteger(value);
            if (!seed || *seed < 0) return Usage("bad seed: " + value);
            options.Seed = static_cast<uint64_t>(*seed);
        } else if (arg == "--data-dir") {
            if (value.empty()) return Usage("--data-dir needs a folder");
            options.DataDir = value;
            options.Scene.DataDir = value;
            std::error_code ec;
            std::filesystem::create_directories(options.DataDir, ec);
            if (ec) return Usage("cannot make the data folder " + value + ": " + ec.message());
        } else if (arg == "--ads") {
            const auto fill = ParseAdFill(value);
            if (!fill) return Usage("bad --ads (fill, none, fail or slow): " + value);
            options.Scene.Ads = *fill;
        } else if (arg == "--remote-config") {
            if (value.empty()) return Usage("--remote-config needs a file name");
            options.Scene.RemoteConfigFile = value;
        } else if (arg == "--server") {
            options.Scene.Net.Server = ParseServerAddress(value);
            if (!options.Scene.Net.Server) return Usage("--server needs HOST:PORT, not " + value);
        } else if (arg == "--login-period") {
            const auto seconds = ParseSimInteger(value);
            if (!seconds || *seconds < 1) return Usage("bad login period: " + value);
            options.Scene.Net.LoginPeriod = static_cast<double>(*seconds);
        } else if (arg == "--now") {
            options.Now = ParseDateTime(value);
            if (!options.Now) return Usage("bad date-time: " + value);
        } else {
            return Usage("unknown option " + arg);
        }
    }

    // With a store file, the secrets go to a file of their own beside it.
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<CredentialStore> credentials;
    if (options.StorePath.empty()) {
        store = std::make_unique<MemoryStore>();
        credentials = std::make_unique<CredentialStore>(std::make_unique<MemoryStore>());
    } else {
        store = SqliteStore::Open(options.StorePath);
        if (store == nullptr) return Usage("cannot open store " + options.StorePath);
        credentials = CredentialStore::Open(options.StorePath + ".credentials");
        if (credentials == nullptr)
            return Usage("cannot open the credential store beside " + options.StorePath);
    }
    std::unique_ptr<WallClock> clock;
    ManualWallClock* manual = nullptr;
    if (options.Now) {
        auto owned = std::make_unique<ManualWallClock>(*options.Now);
        manual = owned.get();
        clock = std::move(owned);
    } else {
        clock = std::make_unique<SystemWallClock>();
    }
    Random rng(options.Seed);
    Random looks(options.Seed, Random::kCosmeticStream);
    // Every write goes through the kill switch, so that a script can play a kill at any write.
    KillPointStore killPoint(*store);

    int status = 0;
    {
        WorldServices services{&killPoint, clock.get(), &rng, credentials.get()};
        services.CosmeticRng = &looks;
        // emplace ends the old world before it builds the new one in the same place, so the
        // driver's references stay good across a restart.
        std::optional<World> world;
        const auto open = [&] {
            world.emplace(WorldConfig{}, services);
            world->GetInput().SetDeveloperMode(options.Developer);
        };
        open();
        GameScene scene = GameScene::Build(*world, options.Scene);
        // The developer tool on show, if any: a restart reopens it.
        std::optional<ToolKind> tool;
        const ToolSettings toolSettings{options.DataDir, std::nullopt};
        // The scene options as the driver left them (`ads` changes the network's answers).
        const auto build = [&] {
            const SceneOptions kept = scene.Options;
            scene = tool ? GameScene::BuildTool(*world, *tool, toolSettings)
                         : GameScene::Build(*world, kept);
            scene.Options = kept;
        };
        SimDriver driver(*world, scene, manual);
        driver.KillPoint = &killPoint;
        driver.RestartScene = [&] {
            open();
            build();
        };
        driver.OpenTool = [&](ToolKind kind) {
            tool = kind;
            open();
            build();
        };
        std::string line;
        while (!driver.QuitRequested() && std::getline(std::cin, line)) {
            if (const auto answer = driver.Execute(line)) std::cout << *answer << std::endl;
        }
        if (!std::cout) status = 1;
    }
    return status;
}
