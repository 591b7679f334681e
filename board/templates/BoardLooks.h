#pragma once

#include "engine/render/Material.h"

namespace hexolo {

// The materials the board's templates share (one set for the whole board).
struct BoardLooks {
    // The plate a cell starts with (the level's plain plate look matches it), the slab the
    // plates stand on and the shadow a stack casts (layers that add up).
    MaterialRef Plate = MakeMaterial("Plate", Color::FromHex(0x3b4a6b));
    MaterialRef Base = MakeMaterial("BoardBase", Color::FromHex(0x26314d));
    MaterialRef Shadow = MakeMaterial("StackShadow", Color::FromHex(0x0b1022, 0.11f), 1.f);
    // The padlock: its body, shackle and the score on it.
    MaterialRef LockBody = MakeMaterial("LockIcon", Color::FromHex(0xf2b63c));
    MaterialRef LockSteel = MakeMaterial("LockSteel", Color::FromHex(0xc9d1dc));
    MaterialRef LockHole = MakeMaterial("LockHole", Color::FromHex(0x7a5312), 1.f);
    // The watch cell's play button.
    MaterialRef WatchRim = MakeMaterial("WatchRim", Color::FromHex(0x22693f));
    MaterialRef Watch = MakeMaterial("WatchIcon", Color::FromHex(0x3db46d));
    MaterialRef WatchMark = MakeMaterial("WatchMark", Color::White(), 1.f);
    MaterialRef Tile = MakeMaterial("Tile", Color::White());
    MaterialRef PencilWood = MakeMaterial("PencilWood", Color::FromHex(0xe8c99b));
    // Frosted ice for counts 1, 2, 3 (thicker as the count grows), its gloss, cracks and bits.
    MaterialRef Ice[3] = {MakeMaterial("Ice1", Color::FromHex(0xd9f2ff, 0.42f), 0.35f),
                          MakeMaterial("Ice2", Color::FromHex(0xcdeefd, 0.55f), 0.35f),
                          MakeMaterial("Ice3", Color::FromHex(0xbfe8fc, 0.68f), 0.35f)};
    MaterialRef IceGloss = MakeMaterial("IceGloss", Color::FromHex(0xffffff, 0.45f), 1.f);
    MaterialRef IceCrack = MakeMaterial("IceCrack", Color::FromHex(0x2d6fa8, 0.85f), 1.f);
    MaterialRef IceCrackLight = MakeMaterial("IceCrackLight", Color::FromHex(0xffffff, 0.9f), 1.f);
    MaterialRef IceBit = MakeMaterial("IceBit", Color::FromHex(0xdff6ff, 0.8f), 0.3f);
    // Wood: the body of a layer (which shows in the seams), three plank tones, cracks, nails.
    MaterialRef Wood = MakeMaterial("Wood", Color::FromHex(0x5e3b1c));
    MaterialRef Plank[3] = {MakeMaterial("Plank1", Color::FromHex(0xb9834a)),
                            MakeMaterial("Plank2", Color::FromHex(0xa87440)),
                            MakeMaterial("Plank3", Color::FromHex(0xc48f56))};
    MaterialRef WoodCrack = MakeMaterial("WoodCrack", Color::FromHex(0x3d2410), 1.f);
    MaterialRef Nail = MakeMaterial("Nail", Color::FromHex(0x8d949e));
    MaterialRef WoodBit = MakeMaterial("WoodBit", Color::FromHex(0x6b4423));

    static const BoardLooks& Get();
};

}  // namespace hexolo
