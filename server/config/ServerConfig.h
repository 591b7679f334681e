#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "server/tournament/LevelTargets.h"

namespace hexolo::server {

// Every setting of hexolo-server, from the command line and an optional config file.
struct ServerConfig {
    std::string Address = "127.0.0.1";
    int64_t Port = 4446;
    std::filesystem::path DataDir;  // empty: the default folder
    int64_t Threads = 2;
    int64_t Workers = 2;
    int64_t MaxConnections = 20000;
    int64_t MaxConnectionsPerAddress = 256;
    int64_t IdleTimeoutSeconds = 15;
    int64_t MessagesPerSecond = 20;
    int64_t MessageBurst = 60;
    int64_t MaxOutputKiB = 256;
    int64_t MaxPendingRequests = 16;
    int64_t MaxFailedLogins = 100;
    int64_t FailedLoginWindowSeconds = 3600;
    int64_t HashPasses = 2;
    int64_t HashMemoryKiB = 64 * 1024;
    int64_t Avatars = 20;
    int64_t MaxLevel = 1000000;
    int64_t SeasonLengthSeconds = 7 * 24 * 3600;
    int64_t SeasonStart = 1704067200;
    int64_t SeasonCheckMilliseconds = 1000;
    int64_t GroupSize = 50;
    int64_t MaxScorePerReport = DefaultMaxScorePerReport();
    int64_t MaxScoreReports = 10;
    int64_t ScoreReportWindowSeconds = 60;
    // "sqlite" (server.db in the data folder) or "postgres" (PgConnInfo).
    std::string Store = "sqlite";
    // A libpq connection string; may hold a password, so it is never logged or shown whole.
    std::string PgConnInfo;
    int64_t ShutdownGraceSeconds = 5;
    bool Quiet = false;
};

struct ParsedArgs {
    ServerConfig Config;
    bool ShowHelp = false;
    // Not empty when the arguments or the config file were refused.
    std::string Error;
};

// Flags are "--name value" or "--name=value". "--config FILE" reads "name = value" lines
// (blank lines and lines starting with # are skipped) before the other flags, which win.
ParsedArgs ParseServerArgs(const std::vector<std::string>& args);
std::string ServerUsage();

// $XDG_DATA_HOME/hexolo/server, else ~/.local/share/hexolo/server.
std::filesystem::path DefaultServerDataDir();

}  // namespace hexolo::server
