#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/connection/CSocketSettings.h"
#include "net/connection/LinkState.h"
#include "net/connection/LoginFlags.h"
#include "net/connection/NetLog.h"
#include "net/connection/SocketIo.h"
#include "net/connection/SteadyClock.h"
#include "net/protocol/CPacket.h"

namespace hexolo {

// The game's one connection to the ranking server. Connecting, reading and writing happen on
// a thread of its own; everything else, including handing each received packet to the
// dispatcher, happens on the frame loop in ProcessQueue.
//
// Wiring: the dispatcher given as OnPacket must route MT_HEART_BEAT to OnHeartBeat().
class CSocket {
  public:
    static constexpr double HeartBeatInterval = 1.0;  // seconds
    static constexpr double HeartBeatTimeout = 5.0;   // seconds

    using PacketHandler = std::function<void(CPacket&)>;
    // Sends what a fresh connection is for (the login or the registration request).
    using ConnectHandler = std::function<void(int32_t connectType, const std::string& userId,
                                              const std::string& password)>;

    struct Dependencies {
        NetLog& Log;
        const SteadyClock& Clock;
        LoginFlags& Account;
        PacketHandler OnPacket;
        ConnectHandler OnConnected;
    };

    CSocket(CSocketSettings settings, Dependencies dependencies);
    ~CSocket();
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;

    // The first one created, while it lives.
    static CSocket* Instance() { return instance_; }

    // Replaces any earlier connection by a new one for connectType (CT_LOGIN or
    // CT_AUTO_REGISTER). The token and remember flag are accepted and not used.
    void StartSocket(int32_t connectType, std::string userId, std::string password,
                     std::string token = {}, bool remember = false);
    // Queues one frame for writing; never blocks. Lost when not connected.
    void Send(const CPacket& packet);
    // The frame-loop pump, on every fixed-rate tick of tickSeconds.
    void ProcessQueue(double tickSeconds);
    void OnHeartBeat();
    bool IsConnected() const { return state_.Connected(); }
    // Drops the connection (if any) and everything queued from it.
    void Close();

    int32_t ConnectType() const { return connectType_; }
    size_t QueuedPackets() const { return state_.QueuedPackets(); }
    bool HeartBeatReceived() const { return heartBeatReceived_; }

  private:
    void SendHeartBeat(double tickSeconds);
    void ResetHeartBeat();
    void HandleOnePacket();

    static CSocket* instance_;

    NetLog& log_;
    const SteadyClock& clock_;
    LoginFlags& account_;
    PacketHandler onPacket_;
    ConnectHandler onConnected_;

    // Frame loop only.
    int32_t connectType_ = CCommon::CT_NONE;
    std::string userId_;
    std::string password_;
    bool hasClient_ = false;
    double heartBeatTime_ = 0.0;
    bool heartBeatReceived_ = true;
    SteadyClock::TimePoint heartBeatSendTime_;

    LinkState state_;
    // Last: its thread stops (and no completion runs any more) before the rest goes away.
    SocketIo io_;
};

}  // namespace hexolo
