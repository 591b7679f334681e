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
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/protocol/FrameCutter.h"
#include "net/protocol/messages/AccountMessages.h"

using namespace hexolo;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kClientThreads = 4;
constexpr int kSetupInFlightPerThread = 128;

// ---- the server process ------------------------------------------------------------------

class ServerProcess {
  public:
    ServerProcess(const std::filesystem::path& dataDir, bool cheapHash) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<std::string> args{HEXOLO_SERVER_BINARY,
                                          "--port",
                                          "0",
                                          "--data-dir",
                                          dataDir.string(),
                                          "--threads",
                                          "2",
                                          "--max-connections",
                                          "30000",
                                          "--max-connections-per-address",
                                          "30000",
                                          "--idle-timeout",
                                          "60",
                                          "--quiet"};
            if (cheapHash) {
                for (const char* arg :
                     {"--workers", "4", "--hash-passes", "1", "--hash-memory-kib", "8"}) {
                    args.emplace_back(arg);
                }
            }
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(HEXOLO_SERVER_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* stream = ::fdopen(out[0], "r");
        char line[256] = {};
        if (std::fgets(line, sizeof line, stream) == nullptr) throw std::runtime_error("no server");
        std::fclose(stream);
        const std::string text(line);
        port_ = static_cast<uint16_t>(std::stoi(text.substr(text.rfind(':') + 1)));
    }
    ~ServerProcess() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    uint16_t Port() const { return port_; }
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

// User plus system CPU seconds, and resident memory, of a process.
struct ProcSample {
    double CpuSeconds = 0;
    double RssMiB = 0;
};

ProcSample Sample(pid_t pid) {
    ProcSample sample;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends at the last ')': utime and stime are 14 and 15.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stod(field);
    }
    sample.CpuSeconds = ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) sample.RssMiB = std::stod(line.substr(6)) / 1024.0;
    }
    return sample;
}

void RaiseFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

std::filesystem::path ScratchDataDir() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    const auto dir = base / ("hexolo-server-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// ---- the clients -------------------------------------------------------------------------

// When the heartbeats start and stop, set once every client is logged in.
struct Schedule {
    Clock::time_point Start;
    Clock::time_point Measure;
    Clock::time_point End;
};

// One client thread: its io_context, its share of the clients and what they measured.
struct ClientThread {
    asio::io_context Context{1};
    asio::steady_timer Gate{Context, Clock::time_point::max()};
    int InSetup = 0;
    std::vector<float> RttMs;
    std::thread Thread;
};

struct Load {
    uint16_t Port = 0;
    int Clients = 0;
    Schedule Times;
    std::atomic<int> LoggedIn{0};
    std::atomic<int> Failed{0};
};

asio::awaitable<CPacket> ReadFrame(tcp::socket& socket, FrameCutter& cutter) {
    std::array<uint8_t, 512> buffer;
    for (;;) {
        if (std::optional<CPacket> packet = cutter.Next()) co_return std::move(*packet);
        if (cutter.Broken()) throw std::runtime_error("bad frame");
        const size_t count =
            co_await socket.async_read_some(asio::buffer(buffer), asio::use_awaitable);
        cutter.Feed(std::span(buffer.data(), count));
    }
}

asio::awaitable<CPacket> ReadUntil(tcp::socket& socket, FrameCutter& cutter, int32_t id) {
    for (;;) {
        CPacket packet = co_await ReadFrame(socket, cutter);
        if (packet.Id() == id) co_return packet;
    }
}

// Reads up to and including the next frame of type id.
asio::awaitable<void> SkipUntil(tcp::socket& socket, FrameCutter& cutter, int32_t id) {
    const CPacket packet = co_await ReadUntil(socket, cutter, id);
    (void)packet;
}

// Callers pass a named packet: GCC 12 mishandles temporaries with destructors in a co_await
// expression.
asio::awaitable<void> Send(tcp::socket& socket, const CPacket& packet) {
    const std::vector<uint8_t> frame = packet.ToFrame();
    co_await asio::async_write(socket, asio::buffer(frame), asio::use_awaitable);
}

// Register (which logs in), then log in again with the issued pair as a returning player does.
asio::awaitable<void> SetUp(tcp::socket& socket, FrameCutter& cutter, uint16_t port) {
    co_await socket.async_connect({asio::ip::make_address("127.0.0.1"), port}, asio::use_awaitable);
    socket.set_option(tcp::no_delay(true));
    const CPacket request = BuildPacket(AutoRegisterRequest{"", "Bench"});
    co_await Send(socket, request);
    CPacket registered = co_await ReadUntil(socket, cutter, CCommon::MT_AUTO_REGISTER);
    const AutoRegisterReply reply = *ReadMessage<AutoRegisterReply>(registered);
    if (reply.Result != CCommon::RESULT_OK) throw std::runtime_error("registration refused");
    co_await SkipUntil(socket, cutter, CCommon::MT_GET_TOURNAMENT_INFO);
    LoginRequest login;
    login.UserId = reply.UserId;
    login.Password = reply.Password;
    const CPacket loginPacket = BuildPacket(login);
    co_await Send(socket, loginPacket);
    CPacket result = co_await ReadUntil(socket, cutter, CCommon::MT_LOGIN_RESULT);
    if (ReadMessage<LoginResult>(result)->Result != CCommon::RESULT_OK) {
        throw std::runtime_error("login refused");
    }
    co_await SkipUntil(socket, cutter, CCommon::MT_GET_TOURNAMENT_INFO);
}

asio::awaitable<void> Client(Load& load, ClientThread& thread, int index) {
    tcp::socket socket(thread.Context);
    FrameCutter cutter;
    try {
        co_await SetUp(socket, cutter, load.Port);
    } catch (const std::exception&) {
        --thread.InSetup;
        ++load.Failed;
        co_return;
    }
    --thread.InSetup;
    ++load.LoggedIn;
    asio::error_code opened;
    co_await thread.Gate.async_wait(asio::redirect_error(asio::use_awaitable, opened));

    // Beats spread evenly over each second.
    const auto offset = std::chrono::microseconds(1000000LL * index / std::max(load.Clients, 1));
    asio::steady_timer timer(thread.Context);
    const CPacket beat = BuildPacket(HeartBeat{});
    try {
        for (auto next = load.Times.Start + offset; next < load.Times.End;
             next += std::chrono::seconds(1)) {
            timer.expires_at(next);
            co_await timer.async_wait(asio::use_awaitable);
            const auto sent = Clock::now();
            co_await Send(socket, beat);
            co_await SkipUntil(socket, cutter, CCommon::MT_HEART_BEAT);
            if (sent >= load.Times.Measure) {
                const std::chrono::duration<float, std::milli> rtt = Clock::now() - sent;
                thread.RttMs.push_back(rtt.count());
            }
        }
    } catch (const std::exception&) {
        ++load.Failed;
    }
}

asio::awaitable<void> Launch(Load& load, ClientThread& thread, int first, int step) {
    asio::steady_timer pause(thread.Context);
    for (int index = first; index < load.Clients; index += step) {
        while (thread.InSetup >= kSetupInFlightPerThread) {
            pause.expires_after(std::chrono::milliseconds(1));
            co_await pause.async_wait(asio::use_awaitable);
        }
        ++thread.InSetup;
        asio::co_spawn(thread.Context, Client(load, thread, index), asio::detached);
    }
}

double Percentile(std::vector<float>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// ---- the benchmark -----------------------------------------------------------------------

// Sets up the clients, lets them beat for `measured` after a warm-up, and reports.
void RunLoad(benchmark::State& state, int clients, bool cheapHash, std::chrono::seconds measured) {
    RaiseFileLimit();
    const std::filesystem::path dataDir = ScratchDataDir();
    ServerProcess server(dataDir, cheapHash);
    Load load;
    load.Port = server.Port();
    load.Clients = clients;

    std::vector<std::unique_ptr<ClientThread>> threads;
    const auto setupStart = Clock::now();
    for (int t = 0; t < kClientThreads; ++t) {
        threads.push_back(std::make_unique<ClientThread>());
        ClientThread& thread = *threads.back();
        asio::co_spawn(thread.Context, Launch(load, thread, t, kClientThreads), asio::detached);
        thread.Thread = std::thread([&thread] { thread.Context.run(); });
    }
    while (load.LoggedIn + load.Failed < load.Clients) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::chrono::duration<double> setup = Clock::now() - setupStart;

    const auto warmUp = measured.count() > 0 ? std::chrono::seconds(2) : std::chrono::seconds(0);
    const auto start = Clock::now() + std::chrono::milliseconds(100);
    load.Times = {start, start + warmUp, start + warmUp + measured};
    for (auto& thread : threads) {
        asio::post(thread->Context, [raw = thread.get()] { raw->Gate.cancel(); });
    }
    std::this_thread::sleep_until(load.Times.Measure);
    const ProcSample before = Sample(server.Pid());
    std::this_thread::sleep_until(load.Times.End);
    const ProcSample after = Sample(server.Pid());
    for (auto& thread : threads) thread->Thread.join();

    std::vector<float> rtt;
    for (auto& thread : threads) rtt.insert(rtt.end(), thread->RttMs.begin(), thread->RttMs.end());
    std::sort(rtt.begin(), rtt.end());
    const double seconds = std::chrono::duration<double>(measured).count();
    state.SetIterationTime(measured.count() > 0 ? seconds : setup.count());
    if (measured.count() > 0) {
        state.counters["beats"] = static_cast<double>(rtt.size());
        state.counters["p50_ms"] = Percentile(rtt, 0.50);
        state.counters["p99_ms"] = Percentile(rtt, 0.99);
        state.counters["max_ms"] = rtt.empty() ? 0 : rtt.back();
        state.counters["cpu_pct"] = 100.0 * (after.CpuSeconds - before.CpuSeconds) / seconds;
    }
    state.counters["rss_MiB"] = after.RssMiB;
    state.counters["setup_per_s"] = load.LoggedIn.load() / setup.count();
    state.counters["failed"] = load.Failed.load();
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
