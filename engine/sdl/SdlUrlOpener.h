#pragma once

#include "engine/platform/UrlOpener.h"

namespace hexolo {

// The system browser, through SDL's URL opener.
class SdlUrlOpener : public UrlOpener {
  public:
    bool Open(std::string_view url) override;
};

}  // namespace hexolo
