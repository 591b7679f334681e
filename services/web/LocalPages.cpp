/*
 * Copies a page of the app, with its picture and script, from the pages folder to the cache
 * folder. The address is first reduced to a relative path by its text alone; then the source and
 * target of each copy are checked against the real folders, with links resolved. Failed checks and
 * copies come back as text in Copy::Error.
 */
#include "services/web/LocalPages.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "services/web/PageAddress.h"

namespace hexolo {

namespace fs = std::filesystem;

LocalPages::LocalPages(fs::path pagesDir, fs::path cacheDir)
    : pagesDir_(std::move(pagesDir)), cacheDir_(std::move(cacheDir)) {}

fs::path LocalPages::DefaultPagesDir() {
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("HEXOLO_PAGES_DIR"); env != nullptr && *env != '\0')
        return env;
    std::error_code ec;
    const fs::path built = HEXOLO_PAGES_DIR;
    if (fs::is_directory(built, ec)) return built;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // Two levels up: a program at /opt/game/bin/app looks in /opt/game/pages.
    if (!ec) return program.parent_path().parent_path() / "pages";
    return built;
}

bool LocalPages::Inside(const fs::path& folder, const fs::path& path) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    // weakly_canonical also accepts a path whose last parts do not exist yet, as a copy's target
    // may not.
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compare whole components ("pages2" is not inside "pages"); a trailing separator of the
    // root is an empty last component and ignored.
    auto rootEnd = root.end();
    if (rootEnd != root.begin() && std::prev(rootEnd)->empty()) --rootEnd;
    const auto [r, t] = std::mismatch(root.begin(), rootEnd, target.begin(), target.end());
    // All of the root must match and something must follow it, so a folder is not inside itself.
    return r == rootEnd && t != target.end();
}

LocalPages::Copy LocalPages::CopyToCache(std::string_view url) const {
    const std::optional<fs::path> page = PageAddress::PagePath(url);
    if (!page) return {std::nullopt, "refused: " + std::string(url) + " is no page of the game"};
    if (pagesDir_.empty() || cacheDir_.empty())
        return {std::nullopt, "no pages or cache folder is set"};

    // The page's companions are named as the page, with their own extension.
    const std::string name = page->string();
    constexpr std::string_view kPage = ".html";
    const bool html = name.size() > kPage.size() && name.ends_with(kPage);
    const std::string stem = html ? name.substr(0, name.size() - kPage.size()) : name;

    // The page comes last in Extensions, so its companions are already in the cache when its path
    // is returned.
    for (const char* extension : Extensions) {
        const bool isPage = std::string_view(extension) == kPage;
        // A name without ".html" has no companions: only the file itself is copied, in the last
        // round.
        if (!html && !isPage) continue;
        const fs::path relative = html ? fs::path(stem + extension) : *page;
        const fs::path from = pagesDir_ / relative;
        const fs::path to = cacheDir_ / relative;
        if (!Inside(pagesDir_, from) || !Inside(cacheDir_, to))
            return {std::nullopt, "refused: " + relative.string() + " leaves its folder"};
        std::error_code ec;
        if (!fs::is_regular_file(from, ec)) {
            if (isPage) return {std::nullopt, "no page " + relative.string()};
            continue;  // a page without a picture or a script
        }
        fs::create_directories(to.parent_path(), ec);
        // This call overwrites `ec`, so a folder that could not be made shows up as a failed copy.
        // A companion that fails to copy fails the whole page.
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) return {std::nullopt, "cannot copy " + relative.string() + ": " + ec.message()};
        if (isPage) return {to, {}};
    }
    return {std::nullopt, "no page " + name};
}

}  // namespace hexolo
