/*
 * Runs the frame-loop side of the server connection: it starts and closes connections, hands out
 * received packets and keeps the heartbeat. StartSocket and Close take a new generation from
 * LinkState, which cuts off the I/O thread's work for the old one. ProcessQueue then acts on what
 * that thread raised, in a fixed order: connected, connect failed, one packet, heartbeat.
 */
#include "net/connection/CSocket.h"

#include <chrono>
#include <exception>

#include "net/protocol/PacketNames.h"

namespace hexolo {

CSocket* CSocket::instance_ = nullptr;

CSocket::CSocket(CSocketSettings settings, Dependencies dependencies)
    : log_(dependencies.Log),
      clock_(dependencies.Clock),
      account_(dependencies.Account),
      onPacket_(std::move(dependencies.OnPacket)),
      onConnected_(std::move(dependencies.OnConnected)),
      heartBeatSendTime_(clock_.Now()),
      state_(account_, settings.MaxQueuedPackets),
      io_(settings, log_, state_) {
    if (instance_ == nullptr) instance_ = this;
}

CSocket::~CSocket() {
    if (instance_ == this) instance_ = nullptr;
}

void CSocket::StartSocket(int32_t connectType, std::string userId, std::string password,
                          std::string /*token*/, bool /*remember*/) {
    connectType_ = connectType;
    userId_ = std::move(userId);
    password_ = std::move(password);
    hasClient_ = true;
    // A heartbeat left outstanding by the previous connection must not time out this one.
    ResetHeartBeat();
    io_.Connect(state_.Replace(false));
}

void CSocket::Send(const CPacket& packet) {
    if (!state_.Connected()) return;
    // The frame carries the generation it was meant for, so it is dropped if the connection is
    // replaced before the I/O thread gets to it.
    io_.Send(state_.Generation(), packet.ToFrame());
}

void CSocket::Close() {
    log_.Info("close socket");
    // Once closed, the connection's late completions are ignored, so the login flags that its
    // loss would have cleared are cleared here.
    state_.Replace(hasClient_);
    hasClient_ = false;
    io_.DropReplaced();
}

void CSocket::ProcessQueue(double tickSeconds) {
    if (state_.TakeOnConnect()) {
        ResetHeartBeat();
        if (onConnected_) onConnected_(connectType_, userId_, password_);
    }
    if (state_.TakeConnectFail()) {
        Close();
        account_.LoginFail();
    }
    // Only lowers the event: RaiseDisconnect has already cleared the login flags, and packets
    // received before the loss are still handled.
    state_.TakeDisconnect();
    HandleOnePacket();
    SendHeartBeat(tickSeconds);
}

void CSocket::HandleOnePacket() {
    // Taken out first: the handler may close the connection, which empties the queue.
    std::optional<CPacket> packet = state_.PopPacket();
    if (!packet || !onPacket_) return;
    try {
        onPacket_(*packet);
    } catch (const std::exception& error) {
        log_.Error("handling " + GetPacketName(packet->Id()) + " failed: " + error.what());
    }
}

void CSocket::ResetHeartBeat() {
    heartBeatTime_ = 0.0;
    heartBeatReceived_ = true;
    heartBeatSendTime_ = clock_.Now();
}

void CSocket::SendHeartBeat(double tickSeconds) {
    heartBeatTime_ += tickSeconds;
    if (heartBeatTime_ <= HeartBeatInterval) return;
    if (heartBeatReceived_) {
        heartBeatTime_ = 0.0;
        // Without a connection the timer just starts over and the flag stays true, so no time-out
        // can build up offline.
        if (IsConnected()) {
            CPacket heartBeat;
            heartBeat.Create(CCommon::MT_HEART_BEAT);
            Send(heartBeat);
            heartBeatReceived_ = false;
            heartBeatSendTime_ = clock_.Now();
        }
        return;
    }
    // Reached on each tick once more than 1 s of ticks has passed since an unanswered heartbeat.
    // The wait itself is measured on the clock: at 4.9 s the connection stays, above 5 s it is
    // closed.
    const std::chrono::duration<double> waited = clock_.Now() - heartBeatSendTime_;
    if (waited.count() > HeartBeatTimeout) {
        Close();
        heartBeatTime_ = 0.0;
        heartBeatReceived_ = true;
        log_.Info("connect timeout");
    }
}

void CSocket::OnHeartBeat() {
    heartBeatReceived_ = true;
    heartBeatTime_ = 0.0;
}

}  // namespace hexolo
