#pragma once

// What the server benchmarks share: hexolo-server as a child process, its CPU and memory from
// /proc, a throw-away PostgreSQL cluster, and the protocol steps of a loopback client.
#include <sys/types.h>

#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "net/protocol/CPacket.h"
#include "net/protocol/FrameCutter.h"

namespace hexolo::bench {

using Clock = std::chrono::steady_clock;

// hexolo-server on a free loopback port with two network threads, its data in dataDir;
// stopped with SIGTERM by the destructor.
class ServerProcess {
  public:
    ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extraArgs);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    uint16_t Port() const { return port_; }
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

// The arguments of the cheapest password hash, for benchmarks that set up many accounts.
std::vector<std::string> CheapHashArgs();

// A PostgreSQL cluster of its own (tests/support/postgres/test-cluster), with durable writes,
// its files on tmpfs when there is one; removed by the destructor.
class PostgresCluster {
  public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;
    const std::string& ConnInfo() const { return connInfo_; }

  private:
    std::filesystem::path state_;
    std::string connInfo_;
};

// User plus system CPU seconds, and resident memory, of a process.
struct ProcSample {
    double CpuSeconds = 0;
    double RssMiB = 0;
};
ProcSample Sample(pid_t pid);

void RaiseFileLimit();
// A fresh folder for one run, on tmpfs when there is one.
std::filesystem::path ScratchDataDir(const std::string& name);
// The p-quantile (0..1) of sorted values; 0 when there are none.
double Percentile(const std::vector<float>& sorted, double p);
// Milliseconds since start.
float MillisecondsSince(Clock::time_point start);

// ---- a loopback client's protocol steps ---------------------------------------------------

asio::awaitable<CPacket> ReadFrame(asio::ip::tcp::socket& socket, FrameCutter& cutter);
asio::awaitable<CPacket> ReadUntil(asio::ip::tcp::socket& socket, FrameCutter& cutter, int32_t id);
// Reads up to and including the next frame of type id.
asio::awaitable<void> SkipUntil(asio::ip::tcp::socket& socket, FrameCutter& cutter, int32_t id);
// Callers pass a named packet: GCC 12 mishandles temporaries with destructors in a co_await
// expression.
asio::awaitable<void> Send(asio::ip::tcp::socket& socket, const CPacket& packet);
// Connects, registers (which logs in), then logs in again with the issued pair as a returning
// player does. Throws when refused.
asio::awaitable<void> SetUp(asio::ip::tcp::socket& socket, FrameCutter& cutter, uint16_t port);

}  // namespace hexolo::bench
