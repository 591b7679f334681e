// Tournament load on hexolo-server: N loopback clients each report a score every 3 s and ask
// for their ranking list (their group, up to 50 players) every 30 s, on each store; reported
// are the requests answered per second, the round trips of reports and of lists (p50, p99),
// and the server's CPU. The reference, measured in the same run, is the same top-50 query on
// redis-server (sorted sets, one per group of 50) with the same schedule of score increments
// and list reads:
//   Tournament/1000/0     1,000 clients, SQLite (its file on tmpfs, full sync)
//   Tournament/1000/1     1,000 clients, PostgreSQL (a cluster of its own, on tmpfs, fsync on)
//   Tournament/5000/...   the same with 5,000 clients
//   RedisTop50/1000, /5000   ZINCRBY and ZREVRANGE 0 49 WITHSCORES from 4 connections
// The server has two network threads and eight workers (eight PostgreSQL connections), the
// cheapest password hash (setting up thousands of accounts), and no report limit. The Redis
// reference breaks ties by member name rather than by who reached a score first, and its
// round trips skip the game's protocol and the server's checks.
// HEXOLO_BENCH_SECONDS sets the measured time (default 60 s, after 5 s of warm-up).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "bench/load/ClientPool.h"
#include "net/protocol/messages/TournamentMessages.h"

using namespace hexolo;
using namespace hexolo::bench;

namespace {

constexpr auto kReportEvery = std::chrono::seconds(3);
constexpr auto kListEvery = std::chrono::seconds(30);
constexpr int kGroupSize = 50;
constexpr int kReport = 0;
constexpr int kList = 1;

std::chrono::seconds MeasuredTime() {
    const char* env = std::getenv("HEXOLO_BENCH_SECONDS");
    return std::chrono::seconds(env ? std::atoi(env) : 60);
}

Schedule ScheduleFromNow() {
    const auto start = Clock::now() + std::chrono::milliseconds(100);
    const auto measure = start + std::chrono::seconds(5);
    return {start, measure, measure + MeasuredTime()};
}

// One client's events: reports and lists at their periods, each client's first ones spread
// evenly over the period across the clients.
struct Event {
    Clock::time_point At;
    int Kind;
};
std::vector<Event> EventsOf(int index, int clients, const Schedule& times) {
    std::vector<Event> events;
    const auto spread = [&](auto period) {
        return std::chrono::duration_cast<Clock::duration>(period) * index / std::max(clients, 1);
    };
    for (auto at = times.Start + spread(kReportEvery); at < times.End; at += kReportEvery) {
        events.push_back({at, kReport});
    }
    for (auto at = times.Start + spread(kListEvery); at < times.End; at += kListEvery) {
        events.push_back({at, kList});
    }
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.At < b.At; });
    return events;
}

int32_t Points(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int32_t>(1 + (state >> 8) % 500);
}

asio::awaitable<void> Play(ClientPool::Client& client, int clients) {
    asio::steady_timer timer(client.Socket.get_executor());
    uint32_t random = static_cast<uint32_t>(client.Index) * 2654435761u + 1;
    const CPacket list = BuildPacket(GetRankTournamentRequest{});
    for (const Event& event : EventsOf(client.Index, clients, client.Times)) {
        timer.expires_at(event.At);
        co_await timer.async_wait(asio::use_awaitable);
        const auto sent = Clock::now();
        if (event.Kind == kReport) {
            const CPacket report = BuildPacket(UpdateScoreTournamentRequest{Points(random)});
            co_await Send(client.Socket, report);
            co_await SkipUntil(client.Socket, client.Cutter, CCommon::MT_UPDATE_SCORE_TOURNAMENT);
        } else {
            co_await Send(client.Socket, list);
            co_await SkipUntil(client.Socket, client.Cutter, CCommon::MT_GET_RANK_TOURNAMENT);
        }
        client.Record(event.Kind, sent);
    }
}

void Report(benchmark::State& state, const std::vector<float>& reports,
            const std::vector<float>& lists) {
    const double seconds = std::chrono::duration<double>(MeasuredTime()).count();
    state.SetIterationTime(seconds);
    state.counters["req_per_s"] = static_cast<double>(reports.size() + lists.size()) / seconds;
    state.counters["report_p50_ms"] = Percentile(reports, 0.50);
    state.counters["report_p99_ms"] = Percentile(reports, 0.99);
    state.counters["list_p50_ms"] = Percentile(lists, 0.50);
    state.counters["list_p99_ms"] = Percentile(lists, 0.99);
    state.counters["lists"] = static_cast<double>(lists.size());
}

void RunTournament(benchmark::State& state, int clients, bool postgres) {
    RaiseFileLimit();
    const std::filesystem::path dataDir = ScratchDataDir("tournament");
    std::unique_ptr<PostgresCluster> cluster;
    std::vector<std::string> args = CheapHashArgs();
    args.insert(args.end(), {"--workers", "8", "--max-score-reports", "1000000"});
    if (postgres) {
        cluster = std::make_unique<PostgresCluster>();
        args.insert(args.end(), {"--store", "postgres", "--pg", cluster->ConnInfo()});
    }
    {
        ServerProcess server(dataDir, args);
        ClientPool pool(server.Port(), clients,
                        [clients](ClientPool::Client& client) { return Play(client, clients); });
        pool.SetUp();
        const Schedule times = ScheduleFromNow();
        pool.Run(times);
        std::this_thread::sleep_until(times.Measure);
        const ProcSample before = Sample(server.Pid());
        std::this_thread::sleep_until(times.End);
        const ProcSample after = Sample(server.Pid());
        pool.Join();
        Report(state, pool.Sorted(kReport), pool.Sorted(kList));
        const double seconds = std::chrono::duration<double>(MeasuredTime()).count();
        state.counters["cpu_pct"] = 100.0 * (after.CpuSeconds - before.CpuSeconds) / seconds;
        state.counters["failed"] = pool.Failed();
    }
    std::filesystem::remove_all(dataDir);
}

void Tournament(benchmark::State& state) {
    for (auto _ : state)
        RunTournament(state, static_cast<int>(state.range(0)), state.range(1) == 1);
}
BENCHMARK(Tournament)
    ->ArgsProduct({{1000, 5000}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// ---- the Redis reference -----------------------------------------------------------------

uint16_t FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// redis-server on a loopback port, in memory only; stopped by the destructor.
class RedisServer {
  public:
    RedisServer() : port_(FreeLoopbackPort()) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            const std::string port = std::to_string(port_);
            ::execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1",
                     "--save", "", "--appendonly", "no", "--loglevel", "warning", nullptr);
            ::_exit(127);
        }
    }
    ~RedisServer() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // A connection once the server answers; nothing when it never does.
    redisContext* Connect() const {
        for (int attempt = 0; attempt < 200; ++attempt) {
            redisContext* context = redisConnect("127.0.0.1", port_);
            if (context && !context->err) return context;
            redisFree(context);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return nullptr;
    }

  private:
    uint16_t port_;
    pid_t pid_ = -1;
};

bool HaveRedisServer() {
    return std::system("command -v redis-server >/dev/null 2>&1") == 0;
}

std::string GroupKey(int index) {
    return "season:0:group:" + std::to_string(index / kGroupSize);
}

// Every virtual client's events in time order on one connection; round trips per kind.
void PlayOnRedis(redisContext* redis, int first, int step, int clients, const Schedule& times,
                 std::array<std::vector<float>, 2>& samples) {
    std::vector<std::pair<Event, int>> events;
    for (int index = first; index < clients; index += step) {
        for (const Event& event : EventsOf(index, clients, times)) events.push_back({event, index});
    }
    std::sort(events.begin(), events.end(),
              [](const auto& a, const auto& b) { return a.first.At < b.first.At; });
    uint32_t random = static_cast<uint32_t>(first) * 2654435761u + 1;
    for (const auto& [event, index] : events) {
        std::this_thread::sleep_until(event.At);
        const std::string key = GroupKey(index);
        const std::string member = "player" + std::to_string(index);
        const auto sent = Clock::now();
        redisReply* reply =
            event.Kind == kReport
                ? static_cast<redisReply*>(redisCommand(redis, "ZINCRBY %s %d %s", key.c_str(),
                                                        Points(random), member.c_str()))
                : static_cast<redisReply*>(
                      redisCommand(redis, "ZREVRANGE %s 0 49 WITHSCORES", key.c_str()));
        if (reply == nullptr) throw std::runtime_error("redis connection lost");
        freeReplyObject(reply);
        if (sent >= times.Measure) samples[event.Kind].push_back(MillisecondsSince(sent));
    }
}

void RedisTop50(benchmark::State& state) {
    if (!HaveRedisServer()) {
        state.SkipWithError("redis-server is not installed (scripts/bench-server installs it)");
        return;
    }
    const int clients = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RedisServer server;
        constexpr int kConnections = 4;
        std::vector<redisContext*> redis;
        for (int i = 0; i < kConnections; ++i) redis.push_back(server.Connect());
        if (std::find(redis.begin(), redis.end(), nullptr) != redis.end()) {
            state.SkipWithError("redis-server did not answer");
            break;
        }
        for (int index = 0; index < clients; ++index) {
            freeReplyObject(
                redisCommand(redis[0], "ZADD %s 0 player%d", GroupKey(index).c_str(), index));
        }
        const Schedule times = ScheduleFromNow();
        std::vector<std::array<std::vector<float>, 2>> samples(kConnections);
        std::vector<std::thread> threads;
        for (int t = 0; t < kConnections; ++t) {
            threads.emplace_back(
                [&, t] { PlayOnRedis(redis[t], t, kConnections, clients, times, samples[t]); });
        }
        for (std::thread& thread : threads) thread.join();
        for (redisContext* context : redis) redisFree(context);
        std::array<std::vector<float>, 2> all;
        for (const auto& part : samples) {
            for (int kind : {kReport, kList}) {
                all[kind].insert(all[kind].end(), part[kind].begin(), part[kind].end());
            }
        }
        for (auto& kind : all) std::sort(kind.begin(), kind.end());
        Report(state, all[kReport], all[kList]);
    }
}
BENCHMARK(RedisTop50)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
