/*
 * Turns the catalogue text into pictures with their parts, one record per line. The line loop
 * splits each line at semicolons and hands the fields to ReadPicture or ReadItem, which check
 * every value as they read it. A helper that meets bad input throws LineError; the loop catches it
 * and returns nullopt, so a single bad line rejects the whole catalogue and no exception of that
 * type leaves the parser. The count of parts still owed by the open picture ties the two record
 * kinds together: a picture line sets it and each part line lowers it.
 */
#include "meta/drawing/PictureCatalogue.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace hexolo {

namespace {

// A line that does not read; carries the reason up to the line loop.
struct LineError {
    std::string Reason;
};

// The result always holds at least one field, and empty fields are kept: "a;;b" gives three and an
// empty text gives one empty view. The views point into the text passed in, so they are valid only
// as long as it is.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t end = text.find(separator);
        fields.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return fields;
        text.remove_prefix(end + 1);
    }
}

int32_t ReadInt(std::string_view field, const char* what) {
    int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // The whole field must be used up, so "12x" is refused although from_chars reads 12 from it; a
    // leading space or plus sign is refused as well.
    if (field.empty() || ec != std::errc() || ptr != end) {
        throw LineError{std::string("bad ") + what + " \"" + std::string(field) + "\""};
    }
    return value;
}

float ReadFloat(std::string_view field, const char* what) {
    float value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // from_chars accepts "inf" and "nan", which would slip through later range checks such as
    // TimeFinish <= 0, hence the finite test.
    if (field.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        throw LineError{std::string("bad ") + what + " \"" + std::string(field) + "\""};
    }
    return value;
}

std::vector<float> ReadFloats(std::string_view field, size_t count, const char* what) {
    const auto parts = Split(field, ',');
    // Checking the count here lets callers index the result up to count - 1 without a test of
    // their own.
    if (parts.size() != count) throw LineError{std::string("bad ") + what};
    std::vector<float> values;
    for (auto part : parts) values.push_back(ReadFloat(part, what));
    return values;
}

PicturePoint ReadPoint(std::string_view field, const char* what) {
    const auto v = ReadFloats(field, 2, what);
    return {v[0], v[1]};
}

ScanDirection ReadScan(std::string_view field) {
    if (field == "top") return ScanDirection::TOP;
    if (field == "bottom") return ScanDirection::BOTTOM;
    if (field == "right") return ScanDirection::RIGHT;
    if (field == "left") return ScanDirection::LEFT;
    throw LineError{"bad scan direction \"" + std::string(field) + "\""};
}

std::string ReadName(std::string_view field, const char* what) {
    if (field.empty()) throw LineError{std::string("empty ") + what};
    return std::string(field);
}

// "P;index;title;file;MaxPoint;part count"
PictureData ReadPicture(const std::vector<std::string_view>& f, int32_t expected, size_t& parts) {
    if (f.size() != 6) throw LineError{"a picture line has 6 fields"};
    PictureData picture;
    picture.IdPicture = ReadInt(f[1], "picture index");
    // The expected number is the count of pictures read so far, so IdPicture always equals the
    // picture's position in the result.
    if (picture.IdPicture != expected) {
        throw LineError{"picture " + std::to_string(expected) + " expected"};
    }
    picture.NamePicture = ReadName(f[2], "title");
    picture.File = ReadName(f[3], "file name");
    picture.MaxPoint = ReadInt(f[4], "MaxPoint");
    if (picture.MaxPoint <= 0) throw LineError{"MaxPoint must be positive"};
    const int32_t count = ReadInt(f[5], "part count");
    if (count <= 0) throw LineError{"a picture needs at least one part"};
    parts = static_cast<size_t>(count);
    return picture;
}

// "I;index;name;TotalPoint;CheckPoint;scan;TimeFinish;tag;rect;path", checked against the
// parts before it.
ItemData ReadItem(const std::vector<std::string_view>& f, const PictureData& picture) {
    if (f.size() != 10) throw LineError{"a part line has 10 fields"};
    if (ReadInt(f[1], "part index") != static_cast<int32_t>(picture.items.size())) {
        throw LineError{"part " + std::to_string(picture.items.size()) + " expected"};
    }
    ItemData item;
    item.Name = ReadName(f[2], "part name");
    item.TotalPoint = ReadInt(f[3], "TotalPoint");
    item.CheckPoint = ReadInt(f[4], "CheckPoint");
    // CheckPoint is a running sum: parts of 30 and 20 points must carry 30 and 50. Since
    // TotalPoint is positive, the values rise strictly from part to part, which the search for the
    // current part relies on.
    const int32_t before = picture.items.empty() ? 0 : picture.items.back().CheckPoint;
    if (item.TotalPoint <= 0) throw LineError{"TotalPoint must be positive"};
    if (item.CheckPoint != before + item.TotalPoint) {
        throw LineError{"CheckPoint is not the running sum of TotalPoint"};
    }
    if (item.CheckPoint > picture.MaxPoint) throw LineError{"CheckPoint passes MaxPoint"};
    item.Scan = ReadScan(f[5]);
    item.TimeFinish = ReadFloat(f[6], "TimeFinish");
    if (item.TimeFinish <= 0) throw LineError{"TimeFinish must be positive"};
    item.PointShowDrawPercent = ReadPoint(f[7], "percent tag position");
    const auto rect = ReadFloats(f[8], 4, "rectangle");
    item.RectMin = {rect[0], rect[1]};
    item.RectMax = {rect[2], rect[3]};
    if (item.RectMax.x < item.RectMin.x || item.RectMax.y < item.RectMin.y) {
        throw LineError{"rectangle corners out of order"};
    }
    // An empty path or a doubled space yields an empty point, which ReadPoint rejects. At least
    // one point is therefore read, and the even count below raises that to two, so the division in
    // TimePerFloor never meets zero.
    for (auto point : Split(f[9], ' ')) item.ListPoint.push_back(ReadPoint(point, "pen point"));
    if (item.ListPoint.size() % 2 != 0) throw LineError{"pen path has an odd number of points"};
    return item;
}

}  // namespace

std::optional<std::vector<PictureData>> ParsePictureCatalogue(std::string_view text,
                                                              std::string* error) {
    std::vector<PictureData> pictures;
    size_t partsLeft = 0;
    int lineNumber = 0;
    // Captures the line number by reference, so the message names the line being read when the
    // failure occurs.
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<PictureData>> {
        if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    for (std::string_view line : Split(text, '\n')) {
        ++lineNumber;
        // Drops the carriage return of a CRLF line ending, which would otherwise stick to the last
        // field and make its number unreadable.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = Split(line, ';');
        try {
            if (fields[0] == "P") {
                if (partsLeft != 0) throw LineError{"picture line before its parts ended"};
                // The picture count is passed before the new entry is added, and ReadPicture sets
                // partsLeft through its reference for the part lines that follow.
                pictures.push_back(
                    ReadPicture(fields, static_cast<int32_t>(pictures.size()), partsLeft));
            } else if (fields[0] == "I") {
                if (partsLeft == 0) throw LineError{"part line outside a picture"};
                // A nonzero partsLeft means a picture has been added, so back() is valid here.
                // ReadItem runs before the push and thus still sees the previous part as the last
                // one.
                PictureData& picture = pictures.back();
                picture.items.push_back(ReadItem(fields, picture));
                // The last part's CheckPoint is the sum of all parts, so comparing it with
                // MaxPoint checks the total.
                if (--partsLeft == 0 && picture.items.back().CheckPoint != picture.MaxPoint) {
                    throw LineError{"parts do not add up to MaxPoint"};
                }
            } else {
                throw LineError{"unknown record \"" + std::string(fields[0]) + "\""};
            }
        } catch (const LineError& bad) {
            return fail(bad.Reason);
        }
    }
    // Catches text that ends too early; the error then carries the number of the last line. Text
    // without any records passes and gives an empty vector.
    if (partsLeft != 0) return fail("the last picture misses parts");
    return pictures;
}

}  // namespace hexolo
