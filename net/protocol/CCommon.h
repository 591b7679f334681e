#pragma once

#include <cstdint>
#include <string_view>

namespace hexolo {

// Constants of the ranking protocol, shared by the game's client and hexolo-server.
struct CCommon {
    static constexpr uint16_t SERVER_PORT = 4446;
    // Size of the receive buffer and of every packet's payload; also the largest frame.
    static constexpr int32_t MAX_BUFFER_LENGTH = 8192;
    static constexpr int32_t HEADER_LENGTH = 8;

    // Connect purposes.
    static constexpr int32_t CT_NONE = 0;
    static constexpr int32_t CT_LOGIN = 1;
    static constexpr int32_t CT_AUTO_REGISTER = 4;

    // Login request fields.
    static constexpr std::string_view VERSION = "4.9.0";
    static constexpr std::string_view PLATFORM = "Android";
    static constexpr int32_t CPID = 1;
    static constexpr int32_t MAX_USERNAME_LENGTH = 10;
    static constexpr int32_t MAX_PASSWORD_LENGTH = 50;
    static constexpr int32_t MAX_VERSION_LENGTH = 10;
    // Widths of the other fixed-width text fields.
    static constexpr int32_t MAX_REALNAME_LENGTH = 20;
    static constexpr int32_t ISSUED_PASSWORD_LENGTH = 10;
    static constexpr int32_t COUNTRY_LENGTH = 3;
    static constexpr int32_t DEVICE_FIELD_LENGTH = 50;

    // Message types.
    static constexpr int32_t MT_AUTO_REGISTER = 38;
    static constexpr int32_t MT_LOGIN_RESULT = 50;
    static constexpr int32_t MT_LOGIN = 100;
    static constexpr int32_t REPLACE_AVATAR = 111;
    static constexpr int32_t MT_HEART_BEAT = 231;
    static constexpr int32_t MT_RENAME = 287;
    static constexpr int32_t MT_REQUEST_DELETE_ACCOUNT = 4000;
    static constexpr int32_t MT_RECOUNTRY = 5000;
    static constexpr int32_t MT_GET_RANK_SCORE = 5001;
    static constexpr int32_t MT_RANK_USER = 5002;
    static constexpr int32_t MT_UPDATE_SCORE = 5003;
    static constexpr int32_t MT_GET_TOURNAMENT_INFO = 5004;
    static constexpr int32_t MT_UPDATE_SCORE_TOURNAMENT = 5005;
    static constexpr int32_t MT_GET_REWARD_IN_TOURNAMENT = 5006;
    static constexpr int32_t MT_GET_RANK_TOURNAMENT = 5007;
    static constexpr int32_t MT_REWARD_TOURNAMENT_INFO = 5008;
    static constexpr int32_t MT_REWARD_TOP_IN_TOURNAMENT = 5009;
    static constexpr int32_t MT_GET_TOP_3_TOURNAMENT_TOTAL = 5010;
    static constexpr int32_t MT_HISTORY_TOURNAMENT = 5012;
    static constexpr int32_t MT_SET_USER_DATA = 6000;

    // Result codes of replies. The client treats 1 as success, 2 on a login as "no such
    // account" (it registers anew) and anything else as failure.
    static constexpr int32_t RESULT_FAILED = 0;
    static constexpr int32_t RESULT_OK = 1;
    static constexpr int32_t RESULT_UNKNOWN_ACCOUNT = 2;
    static constexpr int32_t RESULT_THROTTLED = 3;

    // The reward id of a finished season's top-rank reward.
    static constexpr int32_t REWARD_ID_TOP_SEASON = 4;
};

}  // namespace hexolo
