/*
 * Finds embedded picture files by exact name with a linear scan; an unknown name gives an empty
 * view.
 */
#include "meta/drawing/PictureArt.h"

namespace hexolo {

std::string_view PictureArt(std::string_view file) {
    for (size_t i = 0; i < kPictureArtCount; ++i)
        if (file == kPictureArt[i].Name) return kPictureArt[i].Text;
    return {};
}

std::string_view PictureOutlineStyle() {
    return PictureArt("outline.css");
}

}  // namespace hexolo
