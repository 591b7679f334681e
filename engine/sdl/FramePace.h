#pragma once

namespace hexolo {

// How fast the window's frames run. While nobody has touched the game for a while and a frame
// changes only a small part of the screen (a glint, a pulsing badge, the tutorial's hand), the
// next frame comes at half the rate: such slow ambient motion looks the same and costs half.
struct FramePace {
    static constexpr double kQuietSeconds = 2.0;  // since the last input
    static constexpr double kSmallShare = 0.05;   // of the screen's pixels

    // `changedShare` is the part of the screen the last frame drew again (0 to 1).
    static int Rate(int target, double sinceInput, double changedShare) {
        const bool ambient =
            sinceInput >= kQuietSeconds && changedShare > 0 && changedShare <= kSmallShare;
        return ambient && target > 1 ? target / 2 : target;
    }
};

}  // namespace hexolo
