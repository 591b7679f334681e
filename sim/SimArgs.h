#pragma once

#include <cstddef>
#include <string>

#include "sim/SimCommand.h"

namespace hexolo {

// A command's arguments are wrong: answered as {"ok":false,"error":message}.
struct SimError {
    std::string Message;
};

// Argument checks shared by the command files; each throws SimError with a usage or a reason.
namespace SimArgs {

void Expect(const SimCommand& command, size_t min, size_t max, const char* usage);
long long Int(const std::string& text, long long min, long long max, const char* what);

}  // namespace SimArgs
}  // namespace hexolo
