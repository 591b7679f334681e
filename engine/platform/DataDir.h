#pragma once

#include <filesystem>

namespace hexolo {

// The per-user data folder: $XDG_DATA_HOME/hexolo, else ~/.local/share/hexolo. Created when
// missing; a failure to create it is logged and the path is still returned.
std::filesystem::path DefaultDataDir();

}  // namespace hexolo
