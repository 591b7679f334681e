#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "net/protocol/messages/Message.h"

namespace hexolo {

// 38, client to server: register a new account.
struct AutoRegisterRequest {
    static constexpr int32_t Id = CCommon::MT_AUTO_REGISTER;
    std::string UserId;    // ascii[10], the stored id (empty for a new player)
    std::string UserName;  // ascii[20], the stored display name
    void Write(CPacket& packet) const;
    static AutoRegisterRequest Read(CPacket& packet);
};

// 38, server to client: the issued credentials when Result is 1.
struct AutoRegisterReply {
    static constexpr int32_t Id = CCommon::MT_AUTO_REGISTER;
    int32_t Result = CCommon::RESULT_FAILED;
    std::string UserId;    // [10]
    std::string Password;  // [10]
    std::string UserName;  // [20]
    void Write(CPacket& packet) const;
    static AutoRegisterReply Read(CPacket& packet);
};

// 100, client to server (184 bytes).
struct LoginRequest {
    static constexpr int32_t Id = CCommon::MT_LOGIN;
    std::string UserId;    // ascii[10]
    std::string Password;  // ascii[50]
    std::string Platform = std::string(CCommon::PLATFORM);
    int32_t Cpid = CCommon::CPID;
    std::string Version = std::string(CCommon::VERSION);
    std::string DeviceId = "0";
    std::string DeviceName = "iPhone";
    void Write(CPacket& packet) const;
    static LoginRequest Read(CPacket& packet);
};

// 50, server to client. The fields after Result are present only when it is 1, and the six
// season ints only when SeasonId is 0 or more.
struct LoginResult {
    static constexpr int32_t Id = CCommon::MT_LOGIN_RESULT;
    int32_t Result = CCommon::RESULT_FAILED;
    std::string UserId;    // [10]
    std::string UserName;  // [20]
    int32_t Unused = 0;
    std::string Country;  // [3]
    int32_t Level = 0;
    int32_t SeasonId = -1;
    // Group id, race score and four further values.
    std::array<int32_t, 6> Season{};
    void Write(CPacket& packet) const;
    static LoginResult Read(CPacket& packet);
};

// 287, client to server.
struct RenameRequest {
    static constexpr int32_t Id = CCommon::MT_RENAME;
    std::string UserName;  // utf8[20]
    void Write(CPacket& packet) const;
    static RenameRequest Read(CPacket& packet);
};

// 287, server to client: the stored name when Result is 1.
struct RenameReply {
    static constexpr int32_t Id = CCommon::MT_RENAME;
    int32_t Result = CCommon::RESULT_FAILED;
    std::string UserName;  // [20]
    void Write(CPacket& packet) const;
    static RenameReply Read(CPacket& packet);
};

// 111, client to server.
struct ReAvatarRequest {
    static constexpr int32_t Id = CCommon::REPLACE_AVATAR;
    int32_t AvatarId = 0;
    void Write(CPacket& packet) const;
    static ReAvatarRequest Read(CPacket& packet);
};

// 111, server to client: the stored avatar when Result is 1.
struct ReAvatarReply {
    static constexpr int32_t Id = CCommon::REPLACE_AVATAR;
    int32_t Result = CCommon::RESULT_FAILED;
    int32_t AvatarId = 0;
    void Write(CPacket& packet) const;
    static ReAvatarReply Read(CPacket& packet);
};

}  // namespace hexolo
