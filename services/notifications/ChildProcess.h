#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo::ChildProcess {

// The program's full path from the folders of PATH; nothing when none holds it.
std::optional<std::filesystem::path> Find(std::string_view name);

// Runs argv[0] (a full path) with these arguments, exactly as given: no shell sees them. Its
// input and output are /dev/null. Waits at most `limit`, then kills it. The exit status, or
// nothing when it could not start, was killed or ended by a signal.
std::optional<int> Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace hexolo::ChildProcess
