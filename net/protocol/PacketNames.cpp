/*
 * Gives message ids a readable form for log lines: a name from a fixed table, or the number itself
 * when the id is not listed, so that 5007 comes out as "5007".
 */
#include "net/protocol/PacketNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace hexolo {
namespace {

// The size must match the rows: a spare element would be id 0 with an empty name.
constexpr std::array<std::pair<int32_t, std::string_view>, 16> kNames{{
    {10, "MT_LOBBY_INFO"},
    {50, "MT_LOGIN_RESULT"},
    {56, "MT_JOIN_GAME_RESULT"},
    {57, "MT_GAME_CLIENT_JOIN"},
    {62, "MT_SUB_CHANNEL_INFO"},
    {65, "MT_SET_GAME_STAGE"},
    {290, "MT_NOTIFY_MESSAGE"},
    {350, "MT_CARO_SET_TURN"},
    {351, "MT_CARO_GAME_RESULT"},
    {352, "MT_CARO_REQUEST_PUT_CELL"},
    {353, "MT_CARO_PUT_CELL"},
    {354, "MT_CARO_REQUEST_ASK_LOSE"},
    {356, "MT_CARO_REQUEST_ASK_EQUAL"},
    {357, "MT_CARO_ASK_EQUAL"},
    {358, "MT_CARO_REQUEST_ACCEPT_ASK_EQUAL"},
    {359, "MT_CARO_ACCEPT_ASK_EQUAL"},
}};

}  // namespace

std::string GetPacketName(int32_t id) {
    for (const auto& [known, name] : kNames) {
        if (known == id) return std::string(name);
    }
    return std::to_string(id);
}

}  // namespace hexolo
