/*
 * Runs a real server on a background thread and speaks the client's side of the protocol to it.
 * The constructor sets up the log, builds the app and only then starts the thread; Stop ends the
 * run and joins. The free functions each send one request on a RawSocket and wait for the reply of
 * the matching type, passing over other packets.
 */
#include "tests/support/net/InProcessServer.h"

#include "net/protocol/messages/AccountMessages.h"

namespace hexolo::testing {

server::ServerConfig TestServerConfig(const std::filesystem::path& dataDir) {
    server::ServerConfig config;
    // Port 0 lets the system pick a free port, so servers in parallel tests do not collide; Port()
    // tells which one it was.
    config.Port = 0;
    config.DataDir = dataDir;
    config.HashPasses = 1;
    config.HashMemoryKiB = 8;
    config.Quiet = true;
    return config;
}

// Only a reference to systemClock_ is passed on here; the other constructor initialises that
// member before its body hands the clock to the app.
InProcessServer::InProcessServer(const server::ServerConfig& config)
    : InProcessServer(config, systemClock_) {}

InProcessServer::InProcessServer(const server::ServerConfig& config,
                                 const server::ServerClock& clock) {
    log_.SetEcho(!config.Quiet);
    // Capture starts before the app is built, so lines logged during its construction are kept
    // too.
    log_.StartCapture();
    app_ = std::make_unique<server::ServerApp>(config, log_, clock, false);
    thread_ = std::thread([this] { app_->Run(); });
}

InProcessServer::~InProcessServer() {
    Stop();
}

void InProcessServer::Stop() {
    // After a join the thread is no longer joinable, so the destructor may follow an explicit
    // Stop.
    if (!thread_.joinable()) return;
    // The app must be told to stop first, or join would wait on a Run that has no reason to
    // return.
    app_->Stop();
    thread_.join();
}

TestAccount Register(RawSocket& socket, std::string_view name) {
    socket.Send(BuildPacket(AutoRegisterRequest{"", std::string(name)}));
    std::optional<CPacket> packet = socket.ReadPacketOfType(CCommon::MT_AUTO_REGISTER);
    if (!packet) return {};
    const AutoRegisterReply reply = *ReadMessage<AutoRegisterReply>(*packet);
    if (reply.Result != CCommon::RESULT_OK) return {};
    return {reply.UserId, reply.Password, reply.UserName};
}

int32_t Login(RawSocket& socket, std::string_view userId, std::string_view password) {
    LoginRequest request;
    request.UserId = userId;
    request.Password = password;
    socket.Send(BuildPacket(request));
    std::optional<CPacket> packet = socket.ReadPacketOfType(CCommon::MT_LOGIN_RESULT);
    return packet ? ReadMessage<LoginResult>(*packet)->Result : 0;
}

int32_t ReportScore(RawSocket& socket, int32_t score) {
    socket.Send(BuildPacket(UpdateScoreTournamentRequest{score}));
    std::optional<CPacket> packet = socket.ReadPacketOfType(CCommon::MT_UPDATE_SCORE_TOURNAMENT);
    return packet ? ReadMessage<UpdateScoreTournamentReply>(*packet)->Result : 0;
}

std::vector<UserRankData> RankList(RawSocket& socket) {
    socket.Send(BuildPacket(GetRankTournamentRequest{}));
    std::optional<CPacket> packet = socket.ReadPacketOfType(CCommon::MT_GET_RANK_TOURNAMENT);
    if (!packet) return {};
    // A reply that cannot be decoded gives an empty list, the same as no reply.
    return ReadMessage<GetRankTournamentReply>(*packet).value_or(GetRankTournamentReply{}).Ranks;
}

}  // namespace hexolo::testing
