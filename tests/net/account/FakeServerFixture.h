#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "tests/net/account/AccountFixture.h"

namespace hexolo::testing {

// The account talking to a fake server on loopback that the test plays step by step: it takes
// the game's connections and requests and sends the replies the test wants.
class FakeServerFixture : public AccountFixture {
  protected:
    // Builds the account on the fake server and takes the first connection's first request.
    CPacket Start(UserSettings settings) {
        Build(std::move(settings));
        return NextRequest();
    }
    CPacket Start() { return Start(Online(listener.Port())); }

    // The next connection the game makes, and the request it opens with.
    CPacket NextRequest() {
        std::optional<RawSocket> accepted;
        EXPECT_TRUE(WaitUntil([&] {
            Step();
            accepted = listener.Accept(std::chrono::milliseconds(1));
            return accepted.has_value();
        }));
        if (!accepted) return {};
        peer = std::move(*accepted);
        std::optional<CPacket> request;
        EXPECT_TRUE(WaitUntil([&] {
            Step();
            request = peer.ReadPacket(std::chrono::milliseconds(10));
            return request.has_value();
        }));
        return request.value_or(CPacket{});
    }

    // The next request on the current connection, skipping heartbeats.
    std::optional<CPacket> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::optional<CPacket> request;
        WaitUntil(
            [&] {
                Step();
                request = peer.ReadPacket(std::chrono::milliseconds(10));
                if (request && request->Id() == CCommon::MT_HEART_BEAT) request.reset();
                return request.has_value();
            },
            timeout);
        return request;
    }

    // True once the game has closed the current connection (frames run meanwhile).
    bool PeerClosed() {
        return WaitUntil([&] {
            Step();
            return peer.WaitClosed(std::chrono::milliseconds(10));
        });
    }

    template <class Message>
    void Reply(const Message& message) {
        ASSERT_TRUE(peer.Send(BuildPacket(message)));
    }

    void StoreAccount(const std::string& id, const std::string& password) {
        store.SetString(UserController::KeyUserId, id);
        credentials.SetSecret(UserController::KeyUserPassWord, password);
    }

    // A login result that logs the player in (in season `season`, none when negative).
    static LoginResult Success(std::string name = "Robin", int32_t level = 0, int32_t season = -1) {
        LoginResult result;
        result.Result = CCommon::RESULT_OK;
        result.UserId = "u123456789";
        result.UserName = std::move(name);
        result.Country = "VN";
        result.Level = level;
        result.SeasonId = season;
        return result;
    }

    LoopbackListener listener;
    RawSocket peer{-1};
};

}  // namespace hexolo::testing
