#pragma once

#include <vector>

#include "engine/render/Color.h"

namespace hexolo {

class World;
class Object;
class AudioPlayer;

// A stand-in scene for the window until the game's own scene is built: tile stacks on hex
// plates, one tile turning over between two stacks, and a UI panel with text, a button that
// plays a sound and a half-filled bar. The golden-image test draws the same scene.
struct SampleScene {
    static constexpr Color kBackground = Color::FromHex(0xbfe3f0);
    static constexpr Color kPlate = Color::FromHex(0x51607e);
    static constexpr Color kPanel = Color::FromHex(0x2f3b63);
    static constexpr Color kBarFilled = Color::FromHex(0xffb52e);
    static constexpr Color kBarEmpty = Color::FromHex(0x1b2340);
    static const std::vector<Color>& TileColors();

    Object* Camera = nullptr;
    std::vector<Object*> Plates;
    // The top tile of each stack, and its colour id.
    std::vector<Object*> TopTiles;
    std::vector<int> TopColors;
    Object* FlippingTile = nullptr;
    Object* Panel = nullptr;
    Object* Button = nullptr;
    Object* Bar = nullptr;  // the half-filled image
};

// Builds the sample scene into an empty world. `audio` (may be null) plays the button's click.
SampleScene BuildSampleScene(World& world, AudioPlayer* audio);

}  // namespace hexolo
