/*
 * Picks the per-user data folder, from XDG_DATA_HOME or else the home directory, and creates it
 * before returning its path.
 */
#include "engine/platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"

namespace hexolo {
namespace {

std::filesystem::path HomeDir() {
    // An empty HOME counts as unset; next comes the password database, and the working directory
    // is the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        base = HomeDir() / ".local" / "share";
    }
    std::filesystem::path dir = base / "hexolo";
    std::error_code error;
    // The error_code form reports failure without throwing, and an existing folder is no error.
    // The path is returned even when creation fails.
    std::filesystem::create_directories(dir, error);
    if (error) Log::Error("cannot create data folder " + dir.string() + ": " + error.message());
    return dir;
}

}  // namespace hexolo
