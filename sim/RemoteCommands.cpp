// Driver commands for the remote settings.
#include <climits>
#include <string>

#include "services/ads/PluginController.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

void Remote(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 2) throw SimError{"usage: remote KEY VALUE"};
    PluginController* plugin = PluginController::Instance;
    if (plugin == nullptr) throw SimError{"no ad and configuration controller"};
    const std::string& key = command.Args[0];
    const auto value = ParseSimInteger(command.Args[1]);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        throw SimError{"bad value: " + command.Args[1]};
    const auto v = static_cast<int32_t>(*value);
    if (key == "algorithm_type")
        plugin->algorithm_type = v;
    else if (key == "next_game")
        plugin->next_game = v;
    else if (key == "time_watchads")
        plugin->time_watchads = v;
    else if (key == "ads_break")
        plugin->ads_break = v;
    else if (key == "ads_resume")
        plugin->ads_resume = v;
    else
        throw SimError{"unknown remote setting: " + key};
    out.Key("key").String(key).Key("value").Int(v);
}

}  // namespace

void RegisterRemoteCommands(SimDriver& driver) {
    driver.Register("remote", [](const SimCommand& c, JsonWriter& o) { Remote(c, o); });
}

}  // namespace hexolo
