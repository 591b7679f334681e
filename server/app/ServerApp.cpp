/*
 * Turns parsed settings into a running server. RunServerApp handles the command line, then builds
 * a ServerApp, whose constructor prepares the data folder, opens the store and stacks the services
 * on it up to the listening server. The small helpers above the constructor translate the flat
 * settings into the structure each part expects, converting units on the way. Startup errors
 * travel as exceptions to RunServerApp, which turns them into an exit status.
 */
#include "server/app/ServerApp.h"

#include <ostream>
#include <system_error>

#include "server/store/PgConnection.h"
#include "server/store/PostgresServerStore.h"
#include "server/store/SqliteServerStore.h"

namespace hexolo::server {
namespace {

// Runs at every start and with either store, since the log file goes into this folder too. The
// permissions are replaced rather than added to, so a folder that already existed loses its group
// and other access as well.
std::filesystem::path PrepareDataDir(const ServerConfig& config) {
    std::filesystem::path dir = config.DataDir.empty() ? DefaultServerDataDir() : config.DataDir;
    std::filesystem::create_directories(dir);
    // The database holds password hashes: owner only.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    return dir;
}

HashCost CostOf(const ServerConfig& config) {
    // The cast comes before the multiplication so that the product is computed as size_t: 65536
    // KiB becomes 67108864 bytes.
    return {static_cast<uint64_t>(config.HashPasses),
            static_cast<size_t>(config.HashMemoryKiB) * 1024};
}

// Units change here: the idle timeout and shutdown grace are set in seconds, the season check in
// milliseconds, and the output limit in KiB is multiplied by 1024 to give bytes.
ListenSettings ListenOf(const ServerConfig& config, bool handleSignals) {
    ListenSettings listen;
    listen.Address = config.Address;
    listen.Port = static_cast<uint16_t>(config.Port);
    listen.Threads = static_cast<size_t>(config.Threads);
    listen.Workers = static_cast<size_t>(config.Workers);
    listen.MaxConnections = static_cast<size_t>(config.MaxConnections);
    listen.MaxConnectionsPerAddress = static_cast<size_t>(config.MaxConnectionsPerAddress);
    listen.Limits.IdleTimeout = std::chrono::seconds(config.IdleTimeoutSeconds);
    listen.Limits.MessagesPerSecond = static_cast<double>(config.MessagesPerSecond);
    listen.Limits.MessageBurst = static_cast<double>(config.MessageBurst);
    listen.Limits.MaxQueuedOutputBytes = static_cast<size_t>(config.MaxOutputKiB) * 1024;
    listen.Limits.MaxPendingRequests = static_cast<size_t>(config.MaxPendingRequests);
    listen.ShutdownGrace = std::chrono::seconds(config.ShutdownGraceSeconds);
    listen.SeasonCheckInterval = std::chrono::milliseconds(config.SeasonCheckMilliseconds);
    listen.HandleSignals = handleSignals;
    return listen;
}

TournamentSettings TournamentOf(const ServerConfig& config) {
    TournamentSettings settings;
    settings.Seasons.FirstStart = config.SeasonStart;
    settings.Seasons.LengthSeconds = config.SeasonLengthSeconds;
    settings.MaxScorePerReport = static_cast<int32_t>(config.MaxScorePerReport);
    settings.Scores.GroupSize = static_cast<int32_t>(config.GroupSize);
    settings.Scores.MaxReports = config.MaxScoreReports;
    settings.Scores.WindowSeconds = config.ScoreReportWindowSeconds;
    return settings;
}

}  // namespace

std::unique_ptr<ServerStore> OpenServerStore(const ServerConfig& config,
                                             const std::filesystem::path& dataDir, ServerLog& log) {
    // Any value other than "postgres" selects SQLite here.
    if (config.Store == "postgres") {
        log.Info("store: PostgreSQL, " + DescribeConnInfo(config.PgConnInfo));
        // One connection per worker: only workers use the store.
        return std::make_unique<PostgresServerStore>(config.PgConnInfo,
                                                     static_cast<size_t>(config.Workers));
    }
    log.Info("store: SQLite, " + (dataDir / "server.db").string());
    return std::make_unique<SqliteServerStore>(dataDir / "server.db");
}

namespace {}  // namespace

// Members are initialised in the order the class declares them, whatever the order of this list,
// and that order matters: the folder must exist before the store opens in it, and the throttle,
// services and handler are handed objects built before them. Destruction runs in reverse, so the
// server goes first and the store outlives its users. Keep this in mind before moving a member.
ServerApp::ServerApp(const ServerConfig& config, ServerLog& log, const ServerClock& clock,
                     bool handleSignals, std::unique_ptr<CredentialSource> credentials)
    : dataDir_(PrepareDataDir(config)),
      store_(OpenServerStore(config, dataDir_, log)),
      hasher_(CostOf(config)),
      credentials_(std::move(credentials)),
      throttle_(*store_, clock,
                ThrottleSettings{config.MaxFailedLogins, config.FailedLoginWindowSeconds}),
      accounts_(*store_, hasher_, *credentials_, throttle_, log, clock,
                AccountSettings{static_cast<int32_t>(config.Avatars),
                                static_cast<int32_t>(config.MaxLevel)}),
      tournament_(*store_, clock, TournamentOf(config)),
      handler_(accounts_, tournament_, log),
      server_(std::make_unique<Server>(ListenOf(config, handleSignals), handler_, log)) {}

int RunServerApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedArgs parsed = ParseServerArgs(args);
    if (parsed.ShowHelp) {
        out << ServerUsage();
        return 0;
    }
    if (!parsed.Error.empty()) {
        err << "hexolo-server: " << parsed.Error << "\nTry hexolo-server --help.\n";
        // Status 2 marks a bad command line, while 1 below marks an exception from building or
        // running the server.
        return 2;
    }
    // The log and clock are declared outside the try block because the app is given references to
    // both, and the catch block still writes to the log after the app is gone.
    ServerLog log;
    log.SetEcho(!parsed.Config.Quiet);
    SystemServerClock clock;
    try {
        ServerApp app(parsed.Config, log, clock, true);
        // The log file can be opened only now, as building the app creates its folder. A failure
        // here is reported but does not stop the server.
        if (!log.OpenFile(app.DataDir() / "server.log")) {
            log.Error("cannot open the log file in " + app.DataDir().string());
        }
        // std::endl flushes the line before Run takes over, so a program waiting for it on a pipe
        // sees it at once.
        out << "hexolo-server listening on " << parsed.Config.Address << ":" << app.Port()
            << std::endl;
        app.Run();
    } catch (const std::exception& error) {
        log.Error(std::string("cannot start: ") + error.what());
        err << "hexolo-server: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace hexolo::server
