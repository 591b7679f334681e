// Stored date-times from any bytes: a text that parses is a valid date that writes back to text the
// parser reads as the same time, and survives the seconds conversion.
#include <cstdint>

#include "engine/platform/WallClock.h"
#include "fuzz/FuzzCheck.h"

using namespace hexolo;
using hexolo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto time = ParseDateTime(fuzz::AsText(data, size));
    if (!time) return 0;
    Require(IsValidDateTime(*time), "valid date");
    Require(ParseDateTime(FormatDateTime(*time)) == time, "the stored form reads back");
    Require(FromSeconds(ToSeconds(*time)) == *time, "seconds round trip");
    return 0;
}
