#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "net/NetHost.h"
#include "net/account/AccountScreens.h"
#include "net/account/UserController.h"
#include "net/messages/CPacketHandler.h"
#include "net/tournament/RankScreen.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/RawSocket.h"

namespace hexolo::testing {

// The game above the ranking client, as far as the client asks it: a level counter, the
// settings name field and the coins it is paid.
class TestNetHost : public NetHost {
  public:
    int32_t Level = 0;
    std::string NameFieldText;
    int32_t CoinsCredited = 0;  // stored
    int32_t CoinsFlown = 0;     // shown flying in
    int32_t InfiniteLivesMinutes = 0;
    int32_t InfiniteLivesGrants = 0;

    void RewardCoins(int32_t amount, Object* from) override {
        CreditCoinsInFlight(amount);
        FlyInCoins(amount, from, 1.f);
    }
    void CreditCoinsInFlight(int32_t amount) override { CoinsCredited += amount; }
    void FlyInCoins(int32_t amount, Object*, float) override { CoinsFlown += amount; }
    void PlayClick() override {}
    int32_t LevelIndex() const override { return Level; }
    bool LevelPlaying() const override { return false; }
    std::string NameField() const override { return NameFieldText; }
    void SetNameField(const std::string& name) override { NameFieldText = name; }
    void GrantInfiniteLives(int32_t minutes) override {
        InfiniteLivesMinutes += minutes;
        ++InfiniteLivesGrants;
    }
    int32_t ShownCoins() const override { return CoinsFlown; }
};

// A UserController with its pop-ups and the rank screen on a canvas, offline (requests captured in
// `sent`, replies fed straight to the handler) or connected to a server on loopback, with the log
// captured.
class AccountFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Log::SetEcho(false);
        Log::SetCapture(&log);
        NetHost::Instance = &host;
    }

    void TearDown() override {
        WorldFixture::TearDown();
        NetHost::Instance = nullptr;
        Log::SetCapture(nullptr);
        Log::SetEcho(true);
    }

    // Settings for a connection to 127.0.0.1:port with a short login loop; the connection's
    // lines go to netLog (the game's log is not read while its thread may write).
    UserSettings Online(uint16_t port, double loginPeriod = 0.5) {
        UserSettings settings;
        CSocketSettings server;
        server.Host = "127.0.0.1";
        server.Port = port;
        server.ConnectTimeout = std::chrono::seconds(2);
        settings.Server = server;
        settings.LoginPeriod = loginPeriod;
        settings.Log = &netLog;
        return settings;
    }

    // The account on its object, and the pop-ups; started by one frame. Offline, every request
    // lands in `sent`.
    UserController& Build(UserSettings settings = {}) {
        Object* canvas = &Canvas::Create(world(), "Canvas")->Owner();
        RankScreen::Build(world(), canvas);
        AccountScreens::Build(world(), canvas);
        const bool offline = !settings.Server;
        user = world().CreateObject("UserController")->AddComponent<UserController>(settings);
        if (offline) user->Handler().SetSender([this](const CPacket& p) { sent.push_back(p); });
        Step();
        return *user;
    }

    // A reply from the server, handled at once.
    template <class Message>
    void Receive(const Message& message) {
        CPacket packet = BuildPacket(message);
        user->Handler().OnReceive(packet);
    }

    // Frames of kDt, with a millisecond of real time between them, until `done` holds.
    bool FrameUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return WaitUntil(
            [&] {
                Step();
                return done();
            },
            timeout);
    }

    // Frames until `seconds` of frame time have passed, a millisecond of real time each.
    void FrameFor(float seconds) {
        for (float passed = 0; passed < seconds; passed += kDt) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The requests of type id sent so far (offline).
    std::vector<CPacket> Sent(int32_t id) const {
        std::vector<CPacket> found;
        for (const CPacket& packet : sent)
            if (packet.Id() == id) found.push_back(packet);
        return found;
    }

    bool Logged(std::string_view text) const { return AnyLineHas(log, text); }

    TestNetHost host;
    UserController* user = nullptr;
    std::vector<CPacket> sent;
    std::vector<std::string> log;
    CaptureNetLog netLog;
};

// A reply read back as the message it is.
template <class Message>
Message Decode(CPacket packet) {
    std::optional<Message> message = ReadMessage<Message>(packet);
    EXPECT_TRUE(message.has_value());
    return message.value_or(Message{});
}

}  // namespace hexolo::testing
