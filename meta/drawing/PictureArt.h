#pragma once

#include <cstddef>
#include <string_view>

namespace hexolo {

// One file of data/pictures, embedded by the build (generated source).
struct PictureArtFile {
    const char* Name;  // the file name, "00-sleepy-fox.svg"
    const char* Text;
};
extern const PictureArtFile kPictureArt[];
extern const size_t kPictureArtCount;

// The text of a picture file by its name; empty when there is none.
std::string_view PictureArt(std::string_view file);
// The stylesheet that gives a picture its uncoloured look: white fills, dark outlines.
std::string_view PictureOutlineStyle();

}  // namespace hexolo
