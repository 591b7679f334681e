// Driver lines from any bytes: the command parser splits them or refuses them, the integer parser
// reads only whole decimal numbers, and whatever the line holds comes back in an answer as valid
// UTF-8 inside a JSON string.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "sim/JsonWriter.h"
#include "sim/SimCommand.h"

using namespace hexolo;
using hexolo::fuzz::Require;

namespace {

// Decodes every code point; false on anything RFC 3629 forbids.
bool ValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80       ? 0
                          : lead >> 5 == 6  ? 1
                          : lead >> 4 == 14 ? 2
                          : lead >> 3 == 30 ? 3
                                            : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return false;
        uint32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if (next >> 6 != 2) return false;
            point = point << 6 | (next & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line = fuzz::AsText(data, size);
    std::string error;
    const auto command = ParseSimCommand(line, &error);
    if (command) {
        Require(error.empty(), "no error with a command");
        for (const std::string& arg : command->Args)
            if (const auto value = ParseSimInteger(arg))
                Require(
                    std::to_string(*value) == arg || arg.front() == '0' || arg.rfind("-0", 0) == 0,
                    "integers are whole decimal numbers");
    }
    const std::string quoted = JsonWriter::Escape(line);
    Require(ValidUtf8(quoted), "answers are valid UTF-8");
    Require(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"', "a JSON string");
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        const auto c = static_cast<unsigned char>(quoted[i]);
        Require(c >= 0x20, "no raw control characters");
        if (c == '\\') {
            ++i;  // an escape and what it escapes
        } else {
            Require(c != '"', "quotes are escaped");
        }
    }
    return 0;
}
