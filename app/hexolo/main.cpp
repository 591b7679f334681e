// The game in a window.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SampleScene.h"
#include "engine/sdl/SdlAudioPlayer.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlUrlOpener.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/UiEventSystem.h"
#include "look/Palette.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SoundController.h"
#include "net/connection/ServerAddress.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "services/notifications/DesktopNotificationScheduler.h"
#include "services/notifications/SystemdUserTimers.h"
#ifdef HEXOLO_WITH_LIBNOTIFY
#include "services/notifications/libnotify/LibnotifyPresenter.h"
#endif
#include "sim/SimDriver.h"
#include "tools/ToolScene.h"

namespace {

using namespace hexolo;

// Turns the command line into Options, then builds a world around them, fills it with one of three
// scenes (sample, tool or game) and runs the frame loop. Parse reports bad input by throwing
// BadOption, which main catches, so nothing is opened for a faulty command line. Run opens the log
// first, then the stores, then the SDL objects, and last the World, which borrows pointers to what
// came before. Exit codes are 0 for help, 2 for a bad option or failed script, 1 for a store that
// won't open or an escaped exception, and otherwise the frame loop's own code.
constexpr const char* kUsage =
    "usage: hexolo [options]\n"
    "  --data-dir DIR        where progress and the log are kept (default: the user data folder)\n"
    "  --seed N              seed of the game's random numbers\n"
    "  --server HOST:PORT    the ranking server (default 127.0.0.1:4446)\n"
    "  --screenshot FILE     write a PNG of the last frame and exit (with --frames)\n"
    "  --frames N            run N frames, then exit\n"
    "  --window WxH          the window's size (default 540x960)\n"
    "  --level N             start at level index N (0 is the first level)\n"
    "  --sample              show the renderer's sample scene instead of the game\n"
    "  --dev                 developer mode: the developer keys work (Z: the bot plays one\n"
    "                        placement; Space: skips a level and starts the bot's batch run,\n"
    "                        statistics to data.txt in the data folder)\n"
    "  --tool levels|maps    with --dev: the level generator or the map editor instead of the\n"
    "                        game (--level N: the first level the generator shows)\n"
    "  --script FILE         run hexolo-sim commands from FILE instead of the start-up\n"
    "  --ads MODE            how the desktop ad network answers: fill (default), none (no\n"
    "                        network), fail (every load fails), slow (loads take 8 s)\n"
    "  --remote-config FILE  the remote settings (default: remote-config.json in the data folder)\n"
    "  --help                show this text\n";

// The usage text repeats this address by hand, so the two must change together.
constexpr const char* kDefaultServer = "127.0.0.1:4446";

// An empty path or an unset optional means the flag was not given; Run supplies the default for
// DataDir and RemoteConfig, since the latter depends on the data folder. Frames stays -1 unless
// --frames or --screenshot sets it.
struct Options {
    std::filesystem::path DataDir;
    std::optional<uint64_t> Seed;
    std::string Server = kDefaultServer;
    std::filesystem::path Screenshot;
    int Frames = -1;
    WindowOptions Window;
    std::optional<int> Level;
    bool Sample = false;
    bool Developer = false;
    std::filesystem::path Script;
    std::optional<ToolKind> Tool;
    AdFill Ads = AdFill::Fill;
    std::filesystem::path RemoteConfig;
};

// Not derived from std::exception, so the handler around Run would not catch it; whatever throws
// it has to run inside main's first try block.
struct BadOption {
    std::string Message;
};

// The smallest value is checked here; the largest is whatever T holds, because from_chars reports
// overflow through ec.
template <class T>
T Number(std::string_view flag, std::string_view text, T min) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12x" gives 12 with no error.
    // Comparing end with the end of the text is what refuses it. Empty text fails through ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < min)
        throw BadOption{std::string(flag) + " needs a number of at least " + std::to_string(min) +
                        ", not '" + std::string(text) + "'"};
    return value;
}

// Only checks: the parsed address is dropped, and Run parses the same text again for the scene.
// Checking here makes a typing error end the program before a window opens.
void CheckServer(std::string_view text) {
    if (!ParseServerAddress(text))
        throw BadOption{"--server needs HOST:PORT with a port of 1 to 65535, not '" +
                        std::string(text) + "'"};
}

// nullopt after --help.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // Returns at once, so options after --help are not looked at, while a bad one before it
        // has already thrown.
        if (flag == "--help" || flag == "-h") return std::nullopt;
        // Captures i by reference and moves it on, so the loop skips the word taken as a value.
        // Call it once per flag; a second call would swallow the next option.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw BadOption{std::string(flag) + " needs a value"};
            return argv[++i];
        };
        if (flag == "--data-dir") {
            o.DataDir = std::string(value());
            if (o.DataDir.empty()) throw BadOption{"--data-dir needs a folder"};
        } else if (flag == "--seed") {
            // The minimum of 0 excludes nothing for an unsigned type; "-1" is refused because
            // from_chars takes a minus sign only for signed types.
            o.Seed = Number<uint64_t>(flag, value(), 0);
        } else if (flag == "--server") {
            o.Server = value();
            CheckServer(o.Server);
        } else if (flag == "--screenshot") {
            o.Screenshot = std::string(value());
            if (o.Screenshot.empty()) throw BadOption{"--screenshot needs a file name"};
        } else if (flag == "--frames") {
            o.Frames = Number<int>(flag, value(), 1);
        } else if (flag == "--window") {
            const std::string_view size = value();
            const size_t x = size.find('x');
            if (x == std::string_view::npos)
                throw BadOption{"--window needs WIDTHxHEIGHT, not '" + std::string(size) + "'"};
            // For "540x960" x is 3, so the halves are "540" and "960". In "540x" the second half
            // is empty and Number refuses it. The flag text names the half at fault in the
            // message.
            o.Window.Width = Number<int>("--window width", size.substr(0, x), 100);
            o.Window.Height = Number<int>("--window height", size.substr(x + 1), 100);
        } else if (flag == "--level") {
            // Only the lower bound is checked here, as the number of levels is not known to the
            // parser.
            o.Level = Number<int>(flag, value(), 0);
        } else if (flag == "--sample") {
            o.Sample = true;
        } else if (flag == "--dev") {
            o.Developer = true;
        } else if (flag == "--tool") {
            const std::string_view name = value();
            o.Tool = ToolKindFromName(name);
            if (!o.Tool)
                throw BadOption{"--tool needs levels or maps, not '" + std::string(name) + "'"};
        } else if (flag == "--ads") {
            const std::string_view mode = value();
            const std::optional<AdFill> fill = ParseAdFill(mode);
            if (!fill)
                throw BadOption{"--ads needs fill, none, fail or slow, not '" + std::string(mode) +
                                "'"};
            o.Ads = *fill;
        } else if (flag == "--remote-config") {
            o.RemoteConfig = std::string(value());
            if (o.RemoteConfig.empty()) throw BadOption{"--remote-config needs a file name"};
        } else if (flag == "--script") {
            o.Script = std::string(value());
            if (o.Script.empty()) throw BadOption{"--script needs a file name"};
        } else {
            throw BadOption{"unknown option '" + std::string(flag) + "'"};
        }
    }
    // Checks between options wait until the loop is done, so "--tool maps --dev" works as well as
    // the other order.
    if (o.Tool && !o.Developer) throw BadOption{"--tool needs --dev: the tools are for developers"};
    if (o.Tool && o.Sample) throw BadOption{"--tool and --sample show different scenes"};
    // --screenshot alone means one frame; with "--frames 30" the count stays 30.
    if (!o.Screenshot.empty() && o.Frames < 0) o.Frames = 1;
    return o;
}

// The desktop's notification service while the game runs, the user's timers after it closed.
std::unique_ptr<NotificationScheduler> DesktopNotifications() {
    // Stays null in a build without HEXOLO_WITH_LIBNOTIFY, and the scheduler is then handed that
    // null presenter.
    std::unique_ptr<NotificationPresenter> presenter;
#ifdef HEXOLO_WITH_LIBNOTIFY
    presenter = std::make_unique<LibnotifyPresenter>();
#endif
    return std::make_unique<DesktopNotificationScheduler>(std::move(presenter),
                                                          std::make_unique<SystemdUserTimers>());
}

// Plays driver commands on the windowed scene, as hexolo-sim would; stops at the first failure.
bool RunScript(World& world, GameScene& scene, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "hexolo: cannot read the script %s\n", file.c_str());
        return false;
    }
    // The driver works on the caller's world and scene, so what the script changes is still there
    // when the frame loop starts.
    SimDriver driver(world, scene, nullptr);
    std::string line;
    while (std::getline(in, line)) {
        std::optional<std::string> answer = driver.Execute(line);
        // Failure is recognised by this exact text, without a space after the colon, so it depends
        // on how the driver writes its answers. A line that gets no answer counts as success.
        if (answer && answer->find("\"ok\":false") != std::string::npos) {
            std::fprintf(stderr, "hexolo: script line '%s': %s\n", line.c_str(), answer->c_str());
            return false;
        }
    }
    return true;
}

int Run(const Options& options) {
    std::filesystem::path dataDir = options.DataDir.empty() ? DefaultDataDir() : options.DataDir;
    // With an error_code the call does not throw; an unusable folder is left for the store check
    // below to report.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    Log::OpenFile(dataDir / "hexolo.log");
    Log::Info("hexolo starting, data in " + dataDir.string());
    Log::Info("ranking server " + options.Server);

    std::unique_ptr<SqliteStore> store = SqliteStore::Open(dataDir / "hexolo.db");
    if (!store) {
        std::fprintf(stderr, "hexolo: cannot open the store in %s\n", dataDir.c_str());
        return 1;
    }
    // Secrets (the ranking account's password) live in a file of their own, readable by the
    // owner only.
    std::unique_ptr<CredentialStore> credentials =
        CredentialStore::Open(dataDir / "credentials.db");
    if (!credentials) {
        std::fprintf(stderr, "hexolo: cannot open the credential store in %s\n", dataDir.c_str());
        return 1;
    }
    SystemWallClock clock;
    // The performance counter varies the seed from run to run; --seed replaces it and makes the
    // random numbers repeatable.
    const uint64_t seed = options.Seed.value_or(static_cast<uint64_t>(SDL_GetPerformanceCounter()));
    Random rng(seed);
    // Same seed but a separate generator on another stream, so drawing from looks never shifts the
    // numbers that rng gives.
    Random looks(seed, Random::kCosmeticStream);

    // Locals are destroyed in reverse order, so the context outlives the window, renderer, audio
    // and input declared after it. Keep it ahead of them.
    SdlContext sdl;
    SdlWindow window(options.Window);
    FontLibrary fonts;
    SdlRenderer renderer(window.Renderer(), fonts);
    renderer.SetSkipUnchanged(true);
    SdlAudioPlayer audio;
    SdlInput input;

    SdlUrlOpener browser;
    // Takes raw pointers to the locals above and must stay declared after them, so that it is
    // destroyed first.
    World world({}, {store.get(), &clock, &rng, credentials.get(), &browser, &looks});
    world.GetInput().SetDeveloperMode(options.Developer);
    world.SetRenderer(&renderer);
    if (options.Sample)
        renderer.SetClearColor(SampleScene::kBackground);
    else
        renderer.SetBackdrop({Look::kSkyTop, Look::kSkyBottom, Look::kSkyVignette});
    // Stays default-constructed for the sample scene, which is built straight into the world;
    // --script has no effect there.
    GameScene scene;
    if (options.Sample) {
        BuildSampleScene(world, &audio);
    } else if (options.Tool) {
        // The tools write into the data folder; --level picks the generator's first level.
        const ToolSettings settings{dataDir, options.Level};
        // A tool gets only the data folder and the level: --ads, --remote-config and --server do
        // not reach it.
        scene = GameScene::BuildTool(world, *options.Tool, settings);
        if (!options.Script.empty() && !RunScript(world, scene, options.Script)) return 2;
    } else {
        SceneOptions sceneOptions;
        sceneOptions.Ads = options.Ads;
        sceneOptions.RemoteConfigFile =
            options.RemoteConfig.empty() ? dataDir / "remote-config.json" : options.RemoteConfig;
        sceneOptions.DataDir = dataDir;
        // The function itself is handed over, not its result, so no scheduler is made on this
        // line.
        sceneOptions.Notifications = DesktopNotifications;
        sceneOptions.Net.Server = ParseServerAddress(options.Server);
        scene = GameScene::Build(world, sceneOptions);
        // Sound can be null, so test it before use. The audio player is declared before the scene
        // and outlives it.
        if (scene.Sound != nullptr) scene.Sound->Player = &audio;
        // --level is a developer's shortcut past the home screen.
        if (options.Level)
            scene.Game->ShowLevel(*options.Level);
        else if (options.Script.empty() && HomeController::Instance != nullptr)
            HomeController::Instance->Launch();  // a script starts the game itself
        // Runs after ShowLevel, so with both --level and --script the commands start on that
        // level. A failure leaves before the frame loop and world.Quit().
        if (!options.Script.empty() && !RunScript(world, scene, options.Script)) return 2;
    }
    // The event system is looked up for each piece of text instead of being kept, and text is
    // dropped while there is none.
    input.SetTextSink([&world](std::string_view text) {
        if (UiEventSystem* events = UiEventSystem::Find(world)) events->TextInput(text);
    });

    FrameLoopOptions loop;
    loop.Frames = options.Frames;
    loop.Screenshot = options.Screenshot;
    // Fixed steps are asked for only when a picture is wanted; --frames alone leaves them off.
    loop.FixedStep = !options.Screenshot.empty();
    // The code is kept so that Quit and the closing log line come before the return.
    int code = FrameLoop(world, window, renderer, input).Run(loop);
    world.Quit();  // heard once, also when the frame count ran out
    Log::Info("hexolo closing");
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options;
    try {
        options = Parse(argc, argv);
    } catch (const BadOption& bad) {
        std::fprintf(stderr, "hexolo: %s\n%s", bad.Message.c_str(), kUsage);
        return 2;
    }
    // Help that was asked for goes to stdout with code 0; the same text after a mistake goes to
    // stderr with code 2.
    if (!options) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    try {
        int code = Run(*options);
        // Run's locals, the world and stores included, are gone by now, so anything they log while
        // being destroyed still finds the file open.
        Log::CloseFile();
        return code;
    } catch (const std::exception& e) {
        // Must come before CloseFile, or the exception would miss the log file.
        Log::Exception(e, "hexolo");
        std::fprintf(stderr, "hexolo: %s\n", e.what());
        Log::CloseFile();
        return 1;
    }
}
