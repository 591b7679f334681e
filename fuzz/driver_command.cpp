// Driver lines from any bytes: the command parser splits them or refuses them, and the integer
// parser reads only whole decimal numbers.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "sim/SimCommand.h"

using namespace hexolo;
using hexolo::fuzz::Require;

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
    return 0;
}
