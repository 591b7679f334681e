/*
 * Turns store notices into sentences for the player. Update asks the store on each call and passes
 * every notice through TextOf to Tell, which is public so that other messages, such as the two
 * level texts in the class, can take the same route.
 */
#include "meta/progress/ProgressMessages.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "look/MessageBanner.h"

namespace hexolo {

ProgressMessages* ProgressMessages::Instance = nullptr;

ProgressMessages::ProgressMessages() {
    if (Instance == nullptr) Instance = this;
}

ProgressMessages::~ProgressMessages() {
    if (Instance == this) Instance = nullptr;
}

const char* ProgressMessages::TextOf(StoreNotice notice) {
    switch (notice) {
        case StoreNotice::Repaired:
            return "Part of your saved progress was damaged and could not be read. The rest is "
                   "kept.";
        case StoreNotice::Reset:
            return "Your saved progress was damaged and could not be read. The game starts "
                   "afresh.";
        case StoreNotice::RecentChangesLost:
            return "Your latest progress could not be read back. The game goes on from an "
                   "earlier point.";
        case StoreNotice::CannotSave:
            return "Progress cannot be saved right now. The game keeps it and tries again.";
    }
    // Reached only by a value outside the cases above; with no default, compilers can warn when a
    // new notice lacks its text.
    return "";
}

void ProgressMessages::Update(float /*dt*/) {
    for (const StoreNotice notice : GetWorld().Store().TakeNotices()) Tell(TextOf(notice));
}

void ProgressMessages::Tell(const std::string& message) {
    // Logged first, so the message is recorded even with no Banner.
    Log::Info("told the player: " + message);
    if (Banner != nullptr) Banner->Show(message);
}

}  // namespace hexolo
