/*
 * Turns command-line arguments and config files into a ServerConfig, driven by one table that also
 * supplies the help text. ParseServerArgs first splits the arguments into pairs, then applies the
 * config files and last the flags, so a flag beats a file wherever it stands on the line. Both
 * sources end in Apply, which finds the table entry by name and runs its Set function. Problems
 * travel back as optional error texts, and each layer adds its context: the setting name, then the
 * file and line or the leading dashes. The first error stops the parse.
 */
#include "server/config/ServerConfig.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>

namespace hexolo::server {
namespace {

// One row of the settings table. Name and Help are views, so the text behind them must live as
// long as the table; string literals and the static string in MaxScoreHelp do.
struct Option {
    std::string_view Name;
    std::string_view Value;  // empty for a switch
    std::string_view Help;
    // Sets the value; an error text when it is refused.
    std::function<std::optional<std::string>(ServerConfig&, std::string_view)> Set;
};

// Parses text and stores it in field only when the whole text is a number within low to high, both
// included. On an error field keeps its old value.
std::optional<std::string> SetNumber(int64_t& field, std::string_view text, int64_t low,
                                     int64_t high) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking end refuses trailing text: "80x" parses as 80 but stops at the x. Empty text, a
    // leading space or plus sign, and a number too large for int64_t are refused here too.
    if (error != std::errc() || end != text.data() + text.size()) {
        return "not a whole number: \"" + std::string(text) + "\"";
    }
    if (value < low || value > high) {
        return "must be between " + std::to_string(low) + " and " + std::to_string(high);
    }
    field = value;
    return std::nullopt;
}

// Builds the row for a numeric setting. The lambda outlives this call inside the table, so it
// copies the member pointer and the limits instead of referring to the parameters.
Option Number(std::string_view name, std::string_view help, int64_t ServerConfig::*field,
              int64_t low, int64_t high) {
    return {name, "N", help, [=](ServerConfig& config, std::string_view text) {
                return SetNumber(config.*field, text, low, high);
            }};
}

std::string_view MaxScoreHelp() {
    // Static because the returned view, and the table row that keeps it, point into this string; a
    // local one would be gone once the function returned.
    static const std::string help =
        "largest score one report may add (default twice the largest level target: " +
        std::to_string(DefaultMaxScorePerReport()) + ")";
    return help;
}

// Builds the table on the first call and returns the same one afterwards, so pointers to its rows
// stay valid. The order of the rows is the order of the help text.
const std::vector<Option>& Options() {
    // 2^40 is 1,099,511,627,776. Seconds up to this bound can still be turned into milliseconds
    // without overflowing int64_t.
    constexpr int64_t kBig = int64_t{1} << 40;
    static const std::vector<Option> options = {
        {"address", "ADDR", "address to listen on (default 127.0.0.1; :: for every interface)",
         [](ServerConfig& c, std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "an address is needed";
             c.Address = v;
             return std::nullopt;
         }},
        Number("port", "TCP port (default 4446; 0 picks a free one)", &ServerConfig::Port, 0,
               65535),
        {"data-dir", "DIR",
         "folder of the database and the log (default ~/.local/share/hexolo/server)",
         [](ServerConfig& c, std::string_view v) -> std::optional<std::string> {
             // An empty DataDir stands for the default folder in ServerConfig, so an explicit
             // empty value is refused instead of quietly meaning that.
             if (v.empty()) return "a folder is needed";
             c.DataDir = std::filesystem::path(std::string(v));
             return std::nullopt;
         }},
        Number("threads", "network threads (default 2)", &ServerConfig::Threads, 1, 256),
        Number("workers", "threads for password hashing and storage (default 2)",
               &ServerConfig::Workers, 1, 256),
        Number("max-connections", "open connections at most (default 20000)",
               &ServerConfig::MaxConnections, 1, kBig),
        Number("max-connections-per-address",
               "open connections from one source address at most (default 256)",
               &ServerConfig::MaxConnectionsPerAddress, 1, kBig),
        Number("idle-timeout", "seconds of silence before a connection is closed (default 15)",
               &ServerConfig::IdleTimeoutSeconds, 1, 86400),
        Number("messages-per-second", "messages a connection may send per second (default 20)",
               &ServerConfig::MessagesPerSecond, 1, 1000000),
        Number("message-burst", "messages a connection may send at once (default 60)",
               &ServerConfig::MessageBurst, 1, 1000000),
        Number("max-output-kib", "unread replies a connection may queue, KiB (default 256)",
               &ServerConfig::MaxOutputKiB, 16, 1 << 20),
        Number("max-pending-requests", "requests a connection may have waiting (default 16)",
               &ServerConfig::MaxPendingRequests, 1, 100000),
        Number("max-failed-logins",
               "failed logins per account and per address within the window (default 100)",
               &ServerConfig::MaxFailedLogins, 1, kBig),
        Number("failed-login-window", "seconds that failed logins count (default 3600)",
               &ServerConfig::FailedLoginWindowSeconds, 1, kBig),
        Number("hash-passes", "Argon2id passes of new password hashes (default 2)",
               &ServerConfig::HashPasses, 1, 64),
        Number("hash-memory-kib", "Argon2id memory of new password hashes, KiB (default 65536)",
               &ServerConfig::HashMemoryKiB, 8, 4 << 20),
        Number("avatars", "number of avatar pictures; ids 0 to N-1 are accepted (default 20)",
               &ServerConfig::Avatars, 1, 1 << 20),
        Number("max-level", "highest level a player may report (default 1000000)",
               &ServerConfig::MaxLevel, 0, 2147483647),
        Number("season-length", "length of a tournament season in seconds (default 604800)",
               &ServerConfig::SeasonLengthSeconds, 1, kBig),
        Number("season-start",
               "start of season 0, seconds since 1970, for a database without seasons "
               "(default 1704067200)",
               &ServerConfig::SeasonStart, 0, kBig),
        Number("season-check-interval",
               "milliseconds between checks for a season change (default 1000)",
               &ServerConfig::SeasonCheckMilliseconds, 10, 3600000),
        Number("group-size", "players in one tournament group at most (default 50)",
               &ServerConfig::GroupSize, 1, 50),
        Number("max-score-per-report", MaxScoreHelp(), &ServerConfig::MaxScorePerReport, 0,
               2147483647),
        Number("max-score-reports",
               "score reports a player may send within the window (default 10)",
               &ServerConfig::MaxScoreReports, 1, kBig),
        Number("score-report-window", "seconds of the score report window (default 60)",
               &ServerConfig::ScoreReportWindowSeconds, 1, kBig),
        {"store", "sqlite|postgres",
         "where the data lives: server.db in the data folder (default) or PostgreSQL (--pg)",
         [](ServerConfig& c, std::string_view v) -> std::optional<std::string> {
             // The match is exact, case included, because ParseServerArgs later compares Store
             // with the same lower-case word.
             if (v != "sqlite" && v != "postgres") return "must be sqlite or postgres";
             c.Store = v;
             return std::nullopt;
         }},
        {"pg", "CONNINFO",
         "libpq connection string for --store postgres, e.g. \"host=127.0.0.1 dbname=hexolo "
         "user=hexolo\" (keep a password in ~/.pgpass, not here)",
         [](ServerConfig& c, std::string_view v) -> std::optional<std::string> {
             // Only emptiness is checked here. Whether the string is needed at all depends on
             // Store, which may be set later, so ParseServerArgs checks the pair at the end.
             if (v.empty()) return "a connection string is needed";
             c.PgConnInfo = v;
             return std::nullopt;
         }},
        Number("shutdown-grace", "seconds to finish open work when stopping (default 5)",
               &ServerConfig::ShutdownGraceSeconds, 0, 3600),
        {"quiet", "", "log to the log file only, not to standard error",
         [](ServerConfig& c, std::string_view) -> std::optional<std::string> {
             c.Quiet = true;
             return std::nullopt;
         }},
    };
    return options;
}

// Exact, case-sensitive search. Returns nullptr for an unknown name, and also for "config" and
// "help", which ParseServerArgs handles itself.
const Option* FindOption(std::string_view name) {
    for (const Option& option : Options()) {
        if (option.Name == name) return &option;
    }
    return nullptr;
}

// Returns a view into text, so it is valid only as long as the caller's string. The '\r' is
// stripped so that files with CRLF line ends read the same as others.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // Blank text has no first character to keep; without this return substr would be called with
    // npos and throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    // For " a b\t" first is 1 and last is 3, so three characters remain: "a b", with the inner
    // space kept.
    return text.substr(first, last - first + 1);
}

std::optional<std::string> Apply(ServerConfig& config, std::string_view name,
                                 std::string_view value) {
    const Option* option = FindOption(name);
    // Flags with unknown names are refused before they get here, so this mostly serves config
    // files. A "config" line in a file ends here as well, which means that files cannot include
    // each other.
    if (option == nullptr) return "unknown setting \"" + std::string(name) + "\"";
    if (std::optional<std::string> error = option->Set(config, value)) {
        // The text starts with the setting name, as in "port: must be between 0 and 65535", so
        // that ParseServerArgs can put "--" right in front of it.
        return std::string(name) + ": " + *error;
    }
    return std::nullopt;
}

// Applies the lines in order, so a repeated name takes its last value. Reading stops at the first
// bad line, and the settings before it stay in config.
std::optional<std::string> ReadConfigFile(ServerConfig& config, const std::string& path) {
    std::ifstream in(path);
    if (!in) return "cannot read config file " + path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so that the number in an error
        // matches the one an editor shows.
        ++number;
        const std::string_view text = Trim(line);
        // A # counts only at the start of a line. In "port = 80 # web" it belongs to the value,
        // which is then refused as not a whole number.
        if (text.empty() || text.front() == '#') continue;
        const auto equals = text.find('=');
        std::optional<std::string> error;
        if (equals == std::string_view::npos) {
            // A name alone on its line is accepted only for a switch such as quiet. A setting that
            // needs a value, or an unknown name, gets the format error.
            error = FindOption(text) && FindOption(text)->Value.empty()
                        ? Apply(config, text, {})
                        : std::optional<std::string>("expected name = value");
        } else {
            error = Apply(config, Trim(text.substr(0, equals)), Trim(text.substr(equals + 1)));
        }
        if (error) return path + ":" + std::to_string(number) + ": " + *error;
    }
    return std::nullopt;
}

}  // namespace

// The program name must not be in args, since any argument that is neither a flag nor a flag's
// value is refused. After an error Config may be partly filled, so callers must look at Error and
// ShowHelp first.
ParsedArgs ParseServerArgs(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    // Split into (name, value) pairs first, so that the config file can go before the flags.
    std::vector<std::pair<std::string, std::string>> flags;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parse at once, before any config file is read, but an error in an earlier
        // argument has already returned.
        if (arg == "--help" || arg == "-h") {
            parsed.ShowHelp = true;
            return parsed;
        }
        // rfind with position 0 can match only at the start, so this tests for the "--" prefix
        // without searching the rest.
        if (arg.rfind("--", 0) != 0) {
            parsed.Error = "unexpected argument \"" + arg + "\"";
            return parsed;
        }
        std::string name = arg.substr(2);
        std::string value;
        const auto equals = name.find('=');
        // Without an = sign equals is npos, and substr then gives the whole name.
        const std::string bare = name.substr(0, equals);
        if (bare != "config" && FindOption(bare) == nullptr) {
            parsed.Error = "unknown setting \"" + bare + "\"";
            return parsed;
        }
        if (equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        } else {
            const Option* option = FindOption(name);
            // "config" has no table row, so option is null for it; it is tested by name before the
            // pointer is used.
            const bool takesValue = name == "config" || (option && !option->Value.empty());
            if (takesValue) {
                if (i + 1 >= args.size()) {
                    parsed.Error = "--" + name + " needs a value";
                    return parsed;
                }
                // The next argument is taken whatever it looks like, and ++i keeps the loop from
                // reading it as a flag. So "--port -1" reaches the range check with "-1".
                value = args[++i];
            }
        }
        flags.emplace_back(std::move(name), std::move(value));
    }
    // Several --config flags are read in the order given, and later files override earlier ones.
    for (const auto& [name, value] : flags) {
        if (name != "config") continue;
        if (std::optional<std::string> error = ReadConfigFile(parsed.Config, value)) {
            parsed.Error = *error;
            return parsed;
        }
    }
    // A flag given twice takes its last value, since each Apply overwrites the one before.
    for (const auto& [name, value] : flags) {
        if (name == "config") continue;
        if (std::optional<std::string> error = Apply(parsed.Config, name, value)) {
            parsed.Error = "--" + *error;
            return parsed;
        }
    }
    // Checked only after both passes, because the store and its connection string may come from
    // different places and in either order.
    if (parsed.Config.Store == "postgres" && parsed.Config.PgConnInfo.empty()) {
        parsed.Error = "--store postgres needs --pg CONNINFO";
    }
    return parsed;
}

std::string ServerUsage() {
    std::ostringstream out;
    out << "Usage: hexolo-server [options]\n"
           "The ranking server of Hexolo: accounts, scores and tournament seasons over the\n"
           "game's binary protocol. Stops cleanly on SIGINT or SIGTERM.\n\nOptions:\n";
    const auto line = [&](std::string flag, std::string_view help) {
        // Pads the flag to 34 characters so that the help texts line up, with at least two spaces
        // after a long one: "--port N" has 8 characters and gets 26 spaces, while a flag of 40
        // would grow to 42.
        flag.resize(std::max<size_t>(flag.size() + 2, 34), ' ');
        out << "  " << flag << help << '\n';
    };
    for (const Option& option : Options()) {
        std::string flag = "--" + std::string(option.Name);
        if (!option.Value.empty()) flag += " " + std::string(option.Value);
        line(flag, option.Help);
    }
    // These two are handled by the parser and have no table row, so they are listed by hand.
    line("--config FILE", "read settings from FILE: \"name = value\" lines, flags win");
    line("--help", "show this text");
    return out.str();
}

// Only works out the path and creates nothing. A variable that is set but empty counts as unset.
std::filesystem::path DefaultServerDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') return std::filesystem::path(xdg) / "hexolo" / "server";
    const char* home = std::getenv("HOME");
    // Without a home folder the path becomes relative to the working directory.
    const std::filesystem::path base = home != nullptr && *home != '\0' ? home : ".";
    return base / ".local" / "share" / "hexolo" / "server";
}

}  // namespace hexolo::server
