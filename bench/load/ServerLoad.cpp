/*
 * Runs what a benchmark needs around its measurements: a server child process, a database cluster
 * driven by a shell script, readings from /proc, and coroutines that speak the protocol over one
 * socket. The ServerProcess constructor returns only once the child has printed a line with its
 * port, so a client can use Port() right after it. On the client side, SetUp is built from Send,
 * ReadUntil and SkipUntil, and both readers go through ReadFrame. A socket and its FrameCutter
 * belong together for the whole connection, because the cutter keeps bytes that have arrived but
 * have not been consumed.
 */
#include "bench/load/ServerLoad.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "net/protocol/messages/AccountMessages.h"

namespace hexolo::bench {

using asio::ip::tcp;

ServerProcess::ServerProcess(const std::filesystem::path& dataDir,
                             const std::vector<std::string>& extraArgs) {
    // The pipe becomes the child's standard output, which is how the parent learns the port.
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
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        // These pointers lead into the strings held by args, so args must not change between this
        // loop and execv.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(HEXOLO_SERVER_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* stream = ::fdopen(out[0], "r");
    char line[256] = {};
    // Blocks until the child prints a line. As the parent has closed its own write end, a child
    // that exits without printing gives end of file here instead of an endless wait.
    const bool started = std::fgets(line, sizeof line, stream) != nullptr;
    std::fclose(stream);
    if (!started) throw std::runtime_error("hexolo-server did not start");
    const std::string text(line);
    // Takes the digits after the last colon: a line ending in ":40123" gives 40123, and stoi stops
    // at the newline.
    port_ = static_cast<uint16_t>(std::stoi(text.substr(text.rfind(':') + 1)));
}

ServerProcess::~ServerProcess() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::vector<std::string> CheapHashArgs() {
    return {"--hash-passes", "1", "--hash-memory-kib", "8"};
}

PostgresCluster::PostgresCluster() : state_(ScratchDataDir("pg-state")) {
    const std::string command = "HEXOLO_PG_FSYNC=on TMPDIR=" + state_.parent_path().string() +
                                " bash " HEXOLO_PG_CLUSTER " start " + state_.string() +
                                " >/dev/null";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("the PostgreSQL cluster did not start");
    }
    // The first line of this file in the state folder becomes the connection string.
    std::ifstream in(state_ / "conninfo");
    std::getline(in, connInfo_);
}

PostgresCluster::~PostgresCluster() {
    const std::string command = "bash " HEXOLO_PG_CLUSTER " stop " + state_.string();
    // A failed stop is only reported, since an exception leaving a destructor would end the
    // program.
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot stop the cluster\n");
    std::filesystem::remove_all(state_);
}

ProcSample Sample(pid_t pid) {
    ProcSample sample;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends at the last ')': utime and stime are 14 and 15.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // The text now begins at field 3, so counting starts there. CPU time is cumulative, so the use
    // over an interval is the difference of two samples.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stod(field);
    }
    // With 100 ticks a second, 250 ticks become 2.5 seconds.
    sample.CpuSeconds = ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel gives this value in kB: 20480 becomes 20 MiB. Without such a line RssMiB
        // stays 0.
        if (line.rfind("VmRSS:", 0) == 0) sample.RssMiB = std::stod(line.substr(6)) / 1024.0;
    }
    return sample;
}

// Lifts the soft limit on open files to the hard one. A child inherits it, so call this before
// starting the server for both sides to have room for their sockets.
void RaiseFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

std::filesystem::path ScratchDataDir(const std::string& name) {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    // The process id keeps concurrent runs apart. Within one process, reusing a name deletes the
    // earlier folder, and the path is returned without being created.
    const auto dir = base / ("hexolo-bench-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

double Percentile(const std::vector<float>& sorted, double p) {
    if (sorted.empty()) return 0;
    // Rounds down to an existing element: for 200 values and p = 0.99, 197.01 gives index 197. The
    // empty case has to return earlier, because size() - 1 would wrap around.
    const size_t at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

float MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<float, std::milli>(Clock::now() - start).count();
}

asio::awaitable<CPacket> ReadFrame(tcp::socket& socket, FrameCutter& cutter) {
    std::array<uint8_t, 4096> buffer;
    for (;;) {
        // Buffered frames come first, since one read can bring several; the socket is read only
        // when no whole frame is left.
        if (std::optional<CPacket> packet = cutter.Next()) co_return std::move(*packet);
        if (cutter.Broken()) throw std::runtime_error("bad frame");
        const size_t count =
            co_await socket.async_read_some(asio::buffer(buffer), asio::use_awaitable);
        cutter.Feed(std::span(buffer.data(), count));
    }
}

// Frames with other ids are dropped, so wait for replies in the order they arrive. There is no
// timeout: only a match or an exception ends the loop.
asio::awaitable<CPacket> ReadUntil(tcp::socket& socket, FrameCutter& cutter, int32_t id) {
    for (;;) {
        CPacket packet = co_await ReadFrame(socket, cutter);
        if (packet.Id() == id) co_return packet;
    }
}

asio::awaitable<void> SkipUntil(tcp::socket& socket, FrameCutter& cutter, int32_t id) {
    const CPacket packet = co_await ReadUntil(socket, cutter, id);
    (void)packet;
}

asio::awaitable<void> Send(tcp::socket& socket, const CPacket& packet) {
    // The buffer passed to async_write does not own its bytes, so frame must live until the write
    // completes.
    const std::vector<uint8_t> frame = packet.ToFrame();
    co_await asio::async_write(socket, asio::buffer(frame), asio::use_awaitable);
}

asio::awaitable<void> SetUp(tcp::socket& socket, FrameCutter& cutter, uint16_t port) {
    co_await socket.async_connect({asio::ip::make_address("127.0.0.1"), port}, asio::use_awaitable);
    // Turns off Nagle's algorithm, which could hold back small frames and distort the round trips.
    socket.set_option(tcp::no_delay(true));
    const CPacket request = BuildPacket(AutoRegisterRequest{"", "Bench"});
    co_await Send(socket, request);
    CPacket registered = co_await ReadUntil(socket, cutter, CCommon::MT_AUTO_REGISTER);
    const AutoRegisterReply reply = *ReadMessage<AutoRegisterReply>(registered);
    if (reply.Result != CCommon::RESULT_OK) throw std::runtime_error("registration refused");
    // Consumes the tournament info that follows registration. Left unread, it would satisfy the
    // last wait below before the one that follows the login had arrived.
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

}  // namespace hexolo::bench
