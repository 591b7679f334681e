#pragma once

#include <string>

#include "services/ServicesHost.h"

namespace hexolo {

// What the ranking client needs from the game above it: what the services need, the player
// name field of the settings panel, and the wallet for season rewards. The scene implements it and
// sets Instance.
class NetHost : public ServicesHost {
  public:
    static NetHost* Instance;

    // The name the settings panel's field shows, and its update after the server renamed.
    virtual std::string NameField() const = 0;
    virtual void SetNameField(const std::string& name) = 0;
    // Minutes of unlimited lives added (a season reward).
    virtual void GrantInfiniteLives(int32_t minutes) = 0;
    // The coin balance as the counters show it (coins still flying in not yet counted).
    virtual int32_t ShownCoins() const = 0;
};

}  // namespace hexolo
