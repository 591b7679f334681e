#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace hexolo {

// Opens an address in the device's browser (the windowed front end's is SDL's URL opener).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed to a browser.
    virtual bool Open(std::string_view url) = 0;
};

// Without a browser (tests, the headless driver) the address is written to the log.
class LogUrlOpener : public UrlOpener {
  public:
    bool Open(std::string_view url) override {
        Log::Info("open url " + std::string(url));
        return true;
    }
};

}  // namespace hexolo
