#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hexolo {

// The app's own pages (shipped in the pages folder) and their copies in the cache folder, from
// which the page view loads them. A page comes with its picture and script of the same name
// (".jpg", ".js"), copied first when they exist. A page path that leaves the pages folder, or a
// copy that would leave the cache folder, is refused.
class LocalPages {
  public:
    static constexpr std::array<const char*, 3> Extensions{".jpg", ".js", ".html"};

    struct Copy {
        std::optional<std::filesystem::path> Page;  // the copied page; nothing on failure
        std::string Error;
    };

    LocalPages() = default;
    LocalPages(std::filesystem::path pagesDir, std::filesystem::path cacheDir);

    // Copies the page `url` names (relative to the pages folder) and its companions.
    Copy CopyToCache(std::string_view url) const;

    const std::filesystem::path& PagesDir() const { return pagesDir_; }
    const std::filesystem::path& CacheDir() const { return cacheDir_; }

    // The pages shipped with the build: $HEXOLO_PAGES_DIR, else the build's copy, else "pages"
    // beside the program's folder.
    static std::filesystem::path DefaultPagesDir();
    // Whether `path` lies inside `folder` once both are resolved (links followed).
    static bool Inside(const std::filesystem::path& folder, const std::filesystem::path& path);

  private:
    std::filesystem::path pagesDir_;
    std::filesystem::path cacheDir_;
};

}  // namespace hexolo
