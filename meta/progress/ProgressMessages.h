#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

class MessageBanner;

// Tells the player what became of their progress where the game could not keep it quietly: the
// store's troubles as the store reports them (a damaged file set aside, a damaged log, a disk that
// refuses writes), and a level whose save could not be read or that could not be loaded at all.
// Each is told once, on the message banner, and written to the log.
class ProgressMessages : public Component {
  public:
    static ProgressMessages* Instance;

    static constexpr const char* LevelRestarted =
        "Your saved level could not be read, so it starts again.";
    static constexpr const char* LevelNotLoaded = "This level could not be loaded.";

    MessageBanner* Banner = nullptr;  // scene value; without one the messages are only logged

    ProgressMessages();
    ~ProgressMessages() override;

    // The store's notices, as soon as there are any.
    void Update(float dt) override;
    void Tell(const std::string& message);

    static const char* TextOf(StoreNotice notice);
};

}  // namespace hexolo
