#pragma once

#include <string>

#include "services/ServicesHost.h"

namespace hexolo {

// What the ranking client needs from the game above it: what the services need, and the player
// name field of the settings panel. The scene implements it and sets Instance.
class NetHost : public ServicesHost {
  public:
    static NetHost* Instance;

    // The name the settings panel's field shows, and its update after the server renamed.
    virtual std::string NameField() const = 0;
    virtual void SetNameField(const std::string& name) = 0;
};

}  // namespace hexolo
