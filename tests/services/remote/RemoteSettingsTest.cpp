/*
 * Pins down how a raw config text becomes the integer a setting applies, without a controller or a
 * source. A parameterised test looks up the setting by key and compares the result of Sanitize
 * with the table's last column, where an empty optional stands for a rejected value. A second test
 * fixes the order and defaults of the settings table, on which code that indexes it by position
 * depends.
 */
#include "services/remote/RemoteSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hexolo::testing {
namespace {

struct SanitizeCase {
    const char* key;
    ValueSource source;
    const char* text;
    std::optional<int32_t> applied;  // nothing: rejected
};

class SanitizeTest : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeTest, NumbersAreCheckedBroughtIntoRangeAndCutTowardZero) {
    const SanitizeCase& c = GetParam();
    // Found by name and checked before use, because an unknown key gives a null pointer.
    const RemoteSetting* setting = FindRemoteSetting(c.key);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->Sanitize(ConfigValue{c.source, c.text}), c.applied)
        << c.key << " = '" << c.text << "'";
}

// Short name that keeps the table rows readable.
constexpr ValueSource R = ValueSource::Remote;

// Three rules meet in these rows. Text that is no finite number is rejected. Numbers are brought
// into range before they become integers, as 1e12 would not fit in 32 bits. Fractions are then cut
// toward zero, so 30.9 gives 30. For ads_break anything below zero means -1: -0.5 gives -1
// although cutting alone would give 0. Empty text is rejected from the remote source but reads as
// 0 from the static one.
INSTANTIATE_TEST_SUITE_P(
    Values, SanitizeTest,
    ::testing::Values(
        SanitizeCase{"time_watchads", R, "30.9", 30}, SanitizeCase{"time_watchads", R, "45", 45},
        SanitizeCase{"time_watchads", R, "1e12", 3600}, SanitizeCase{"time_watchads", R, "-3", 0},
        SanitizeCase{"time_watchads", R, "nan", std::nullopt},
        SanitizeCase{"time_watchads", R, "inf", std::nullopt},
        SanitizeCase{"time_watchads", R, "thirty", std::nullopt},
        SanitizeCase{"time_watchads", R, "", std::nullopt},
        // Defined nowhere: reads as 0.
        SanitizeCase{"time_watchads", ValueSource::Static, "", 0},
        SanitizeCase{"ads_break", R, "120.7", 120}, SanitizeCase{"ads_break", R, "-1", -1},
        SanitizeCase{"ads_break", R, "-0.5", -1}, SanitizeCase{"ads_break", R, "-1e12", -1},
        SanitizeCase{"ads_break", R, "1e12", 3600}, SanitizeCase{"ads_resume", R, "false", 0},
        SanitizeCase{"ads_resume", R, "true", 1}, SanitizeCase{"ads_resume", R, "0", 0},
        SanitizeCase{"ads_resume", R, "maybe", std::nullopt},
        SanitizeCase{"algorithm_type", R, "1", 1}, SanitizeCase{"algorithm_type", R, "1e12", 1},
        SanitizeCase{"next_game", R, "0.99", 0}));

TEST(RemoteSettingsTest, TheFiveKeysInTheirLoggedOrderWithTheirDefaults) {
    const char* keys[] = {"time_watchads", "algorithm_type", "ads_break", "ads_resume",
                          "next_game"};
    const int32_t defaults[] = {45, 0, -1, 1, 0};
    // Fatal on purpose: with a shorter table the loop would read past its end.
    ASSERT_EQ(std::size(RemoteSettings), std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_STREQ(RemoteSettings[i].Key, keys[i]);
        EXPECT_EQ(RemoteSettings[i].Default, defaults[i]) << keys[i];
    }
    // A key used elsewhere in the store must not be found, so a remote value cannot overwrite it.
    EXPECT_EQ(FindRemoteSetting("CurrentLevel"), nullptr);
}

}  // namespace
}  // namespace hexolo::testing
