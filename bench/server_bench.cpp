// Load on hexolo-server. N loopback clients register, log in, and then each sends one heartbeat
// a second; reported are the heartbeat round trips (p50, p99, max), the server's CPU (percent of
// one core) and resident memory from /proc, and the rate of the register-and-login phase. One
// client alone is the reference, measured in the same run:
//   Heartbeats/1        the reference: an idle server
//   Heartbeats/1000     1,000 clients
//   Heartbeats/10000    10,000 clients (the goal: p99 under 5 ms on two network threads)
//   SetupAtDefaultHashCost/200   200 clients register and log in with the server's default
//                       password hash (Argon2id, 2 passes over 64 MiB) and its 2 workers: the
//                       setup rate a real server has (no heartbeats)
// The server runs as its own process with two network threads. For Heartbeats it uses the
// cheapest password hash, so that setting up 10,000 accounts takes seconds (heartbeats never
// touch the hash). Its data goes to a scratch folder on tmpfs when there is one.
// HEXOLO_BENCH_SECONDS sets the measured time (default 10 s, after 2 s of warm-up).
#include <benchmark/benchmark.h>

#include "bench/load/ClientPool.h"
#include "net/protocol/messages/Message.h"

using namespace hexolo;
using namespace hexolo::bench;

namespace {

// One heartbeat a second, spread evenly over the second across the clients.
asio::awaitable<void> Beat(ClientPool::Client& client, int clients) {
    const auto offset = std::chrono::microseconds(1000000LL * client.Index / std::max(clients, 1));
    asio::steady_timer timer(client.Socket.get_executor());
    const CPacket beat = BuildPacket(HeartBeat{});
    for (auto next = client.Times.Start + offset; next < client.Times.End;
         next += std::chrono::seconds(1)) {
        timer.expires_at(next);
        co_await timer.async_wait(asio::use_awaitable);
        const auto sent = Clock::now();
        co_await Send(client.Socket, beat);
        co_await SkipUntil(client.Socket, client.Cutter, CCommon::MT_HEART_BEAT);
        client.Record(0, sent);
    }
}

// Sets up the clients, lets them beat for `measured` after a warm-up, and reports.
void RunLoad(benchmark::State& state, int clients, bool cheapHash, std::chrono::seconds measured) {
    RaiseFileLimit();
    const std::filesystem::path dataDir = ScratchDataDir("heartbeats");
    std::vector<std::string> args;
    if (cheapHash) {
        args = CheapHashArgs();
        args.insert(args.end(), {"--workers", "4"});
    }
    ServerProcess server(dataDir, args);
    ClientPool pool(server.Port(), clients,
                    [clients](ClientPool::Client& client) { return Beat(client, clients); });
    const double setup = pool.SetUp();

    const auto warmUp = measured.count() > 0 ? std::chrono::seconds(2) : std::chrono::seconds(0);
    const auto start = Clock::now() + std::chrono::milliseconds(100);
    const Schedule times{start, start + warmUp, start + warmUp + measured};
    pool.Run(times);
    std::this_thread::sleep_until(times.Measure);
    const ProcSample before = Sample(server.Pid());
    std::this_thread::sleep_until(times.End);
    const ProcSample after = Sample(server.Pid());
    pool.Join();

    const std::vector<float> rtt = pool.Sorted(0);
    const double seconds = std::chrono::duration<double>(measured).count();
    state.SetIterationTime(measured.count() > 0 ? seconds : setup);
    if (measured.count() > 0) {
        state.counters["beats"] = static_cast<double>(rtt.size());
        state.counters["p50_ms"] = Percentile(rtt, 0.50);
        state.counters["p99_ms"] = Percentile(rtt, 0.99);
        state.counters["max_ms"] = rtt.empty() ? 0 : rtt.back();
        state.counters["cpu_pct"] = 100.0 * (after.CpuSeconds - before.CpuSeconds) / seconds;
    }
    state.counters["rss_MiB"] = after.RssMiB;
    state.counters["setup_per_s"] = pool.LoggedIn() / setup;
    state.counters["failed"] = pool.Failed();
    std::filesystem::remove_all(dataDir);
}

void Heartbeats(benchmark::State& state) {
    const char* env = std::getenv("HEXOLO_BENCH_SECONDS");
    const auto measured = std::chrono::seconds(env ? std::atoi(env) : 10);
    for (auto _ : state) RunLoad(state, static_cast<int>(state.range(0)), true, measured);
}
BENCHMARK(Heartbeats)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void SetupAtDefaultHashCost(benchmark::State& state) {
    for (auto _ : state) {
        RunLoad(state, static_cast<int>(state.range(0)), false, std::chrono::seconds(0));
    }
}
BENCHMARK(SetupAtDefaultHashCost)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
