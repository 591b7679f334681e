/*
 * Sorts addresses into web and local ones and puts each in the form its loader needs. EncodeUrl
 * works on a whole address and keeps its structure, while FileUrl works on a plain file name,
 * where only '/' has a meaning. PagePath checks the text alone and never looks at the disk.
 */
#include "services/web/PageAddress.h"

namespace hexolo::PageAddress {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool Reserved(unsigned char c) {
    return std::string_view(":/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

bool Hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void Escape(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    return url.substr(0, 4) == "http";
}

std::string EncodeUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A '%' without two hex digits after it is a plain character: "50%" becomes "50%25", while
        // "%20" stays.
        const bool escapeMade =
            c == '%' && i + 2 < url.size() && Hex(url[i + 1]) && Hex(url[i + 2]);
        if (Unreserved(c) || Reserved(c) || escapeMade)
            out += static_cast<char>(c);
        else
            Escape(out, c);
    }
    return out;
}

std::string FileUrl(const std::filesystem::path& file) {
    std::string out = "file://";
    for (const char ch : file.string()) {
        const auto c = static_cast<unsigned char>(ch);
        // '?', '#' and '%' in a file name are escaped too; left bare, they would start a query, a
        // fragment or an escape.
        if (Unreserved(c) || c == '/')
            out += ch;
        else
            Escape(out, c);
    }
    return out;
}

std::optional<std::filesystem::path> PagePath(std::string_view url) {
    // File system calls end a name at NUL and would open a shorter path than the one checked.
    if (url.find('\0') != std::string_view::npos) return std::nullopt;
    while (!url.empty() && url.front() == '/') url.remove_prefix(1);
    if (url.empty()) return std::nullopt;
    const std::filesystem::path path = std::filesystem::path(url).lexically_normal();
    if (path.empty() || path.has_root_path() || !path.has_filename() || path == ".")
        return std::nullopt;
    // Folding leaves ".." only where it climbs out: "a/../b.html" is now "b.html", but
    // "a/../../b.html" is "../b.html".
    for (const std::filesystem::path& part : path)
        if (part == "..") return std::nullopt;
    return path;
}

}  // namespace hexolo::PageAddress
