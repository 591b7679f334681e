/*
 * Plays one planned player through the server's account and tournament messages, over a connection
 * of its own that closes when the function ends. The steps run strictly in turn, each waiting for
 * its reply, and the first refusal throws. Nothing is undone then: an account already registered
 * keeps whatever steps succeeded before.
 */
#include "app/hexolo-demo-players/DemoSeeder.h"

#include "app/hexolo-demo-players/DemoConnection.h"
#include "net/protocol/messages/AccountMessages.h"
#include "net/protocol/messages/TournamentMessages.h"

namespace hexolo::demo {

std::string SeedPlayer(const ServerAddress& server, const DemoPlayer& player,
                       std::chrono::milliseconds timeout) {
    DemoConnection connection(server.Host, server.Port, timeout);
    // Must come first: the later requests carry no account id, so they depend on this connection
    // being logged in by the registration.
    const auto registered = connection.Ask<AutoRegisterReply>(AutoRegisterRequest{});
    if (registered.Result != CCommon::RESULT_OK)
        throw DemoError("the server refused to register a new account");
    // Refers into registered, which lives to the end of the function.
    const std::string& id = registered.UserId;

    const auto renamed = connection.Ask<RenameReply>(RenameRequest{player.Name});
    if (renamed.Result != CCommon::RESULT_OK)
        throw DemoError("the server refused the name '" + player.Name + "' for account " + id);

    const auto avatar = connection.Ask<ReAvatarReply>(ReAvatarRequest{player.AvatarId});
    if (avatar.Result != CCommon::RESULT_OK)
        throw DemoError("the server refused avatar " + std::to_string(player.AvatarId) +
                        " (is its --avatars smaller?)");

    // The reports go out singly, and their sum is the player's planned score; a refusal partway
    // leaves the account with the part reported so far.
    for (const int32_t score : player.Reports) {
        const auto reported =
            connection.Ask<UpdateScoreTournamentReply>(UpdateScoreTournamentRequest{score});
        if (reported.Result != CCommon::RESULT_OK)
            throw DemoError("the server refused a score report of " + std::to_string(score) +
                            " for " + player.Name +
                            " (above its --max-score-per-report, past its --max-score-reports, "
                            "or outside a season)");
    }
    return id;
}

}  // namespace hexolo::demo
