// Fills a running hexolo-server with demo players over the game's own protocol, so that the
// rank screen of a local server shows a lived-in group (for screenshots and trying the screens
// out). The players' passwords are never kept or printed.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/hexolo-demo-players/DemoCommandLine.h"
#include "app/hexolo-demo-players/DemoConnection.h"
#include "app/hexolo-demo-players/DemoPlan.h"
#include "app/hexolo-demo-players/DemoSeeder.h"
#include "net/protocol/Utf8.h"

namespace {

using namespace hexolo::demo;

// The name and spaces up to ten characters (a name's bytes may be more).
std::string Padded(const std::string& name) {
    const size_t characters = hexolo::CountUtf8Characters(name);
    return name + std::string(characters < 10 ? 10 - characters : 0, ' ');
}

void Print(const DemoPlayer& player, int number, int count, const std::string& account) {
    std::printf("%3d/%d %s avatar %2d, score %5d in %zu report%s%s%s\n", number, count,
                Padded(player.Name).c_str(), player.AvatarId, player.Score(), player.Reports.size(),
                player.Reports.size() == 1 ? "" : "s", account.empty() ? "" : ", account ",
                account.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<DemoCommandLine> line =
        ParseDemoCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!line) {
        std::fprintf(stderr, "hexolo-demo-players: %s\n%s", error.c_str(), DemoCommandLine::Usage);
        return 2;
    }
    if (line->Help) {
        std::fputs(DemoCommandLine::Usage, stdout);
        return 0;
    }
    std::vector<DemoPlayer> plan;
    try {
        plan = MakeDemoPlan(line->Plan);
    } catch (const std::invalid_argument& bad) {
        std::fprintf(stderr, "hexolo-demo-players: %s\n", bad.what());
        return 2;
    }
    const int count = static_cast<int>(plan.size());
    const std::string where = line->Server.Host + ":" + std::to_string(line->Server.Port);
    for (int i = 0; i < count; ++i) {
        const DemoPlayer& player = plan[static_cast<size_t>(i)];
        if (line->PlanOnly) {
            Print(player, i + 1, count, "");
            continue;
        }
        try {
            Print(player, i + 1, count, SeedPlayer(line->Server, player, line->Timeout));
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "hexolo-demo-players: player %d of %d (%s): %s\n", i + 1, count,
                         player.Name.c_str(), failure.what());
            return 1;
        }
        std::fflush(stdout);
    }
    if (!line->PlanOnly) std::printf("%d demo players on %s\n", count, where.c_str());
    return 0;
}
