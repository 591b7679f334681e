/*
 * Describes the player avatars as lists of tinted circles and squares instead of picture files.
 * One function per animal fills a Painter, whose shapes are painted in the order they were added,
 * so later ones cover earlier ones. All gathers the results once, on first use, and the public
 * functions read from that list. An avatar's id is its position there, and an id out of range is
 * replaced by DefaultId. Positions are measured from the middle of the picture, with y upwards and
 * the backdrop of size 1 as the scale.
 */
#include "net/account/AvatarCatalogue.h"

#include <algorithm>
#include <string_view>

namespace hexolo::AvatarCatalogue {
namespace {

// The art's own colours, named by what they paint.
constexpr Color kInk = Color::FromHex(0x2E2A33);
constexpr Color kGlint = Color::White();
constexpr Color kCream = Color::FromHex(0xFFF1DC);
constexpr Color kSnow = Color::FromHex(0xF7F5F2);
// Partly transparent, so the colour beneath shows through the cheeks.
constexpr Color kBlush = Color::FromHex(0xF48A9A, 0.75f);
constexpr Color kPink = Color::FromHex(0xF49AAA);
constexpr Color kNosePink = Color::FromHex(0xE8707A);

// Name is only a view, so it has to point at text that lives as long as the program, as the string
// literals below do.
struct Avatar {
    std::string_view Name;
    std::vector<AvatarShape> Shapes;
};

// A picture under construction: shapes in painting order, pairs mirrored about the middle.
class Painter {
  public:
    // The backdrop is added first, so everything else is painted over it.
    explicit Painter(Color backdrop) { Add(Circle({0, 0}, 1.f, backdrop)); }

    static AvatarShape Circle(Vec2 at, float size, Color tint) {
        return AvatarShape{"circle", at, {size, size}, 0, tint};
    }
    // A circle stretched to two different sizes and then turned by degrees.
    static AvatarShape Ellipse(Vec2 at, Vec2 size, Color tint, float turn = 0) {
        return AvatarShape{"circle", at, size, turn, tint};
    }
    // A square on its corner: ear tips, beaks.
    static AvatarShape Diamond(Vec2 at, float size, Color tint, float turn = 45) {
        // The size is the side of the square. Standing on its corner it is about 1.41 times as
        // wide, so 0.12 spans about 0.17.
        return AvatarShape{"white", at, {size, size}, turn, tint};
    }
    static AvatarShape Smile(Vec2 at, float width, Color tint) {
        // The position is the centre of the whole circle, so the visible half hangs below that
        // point.
        AvatarShape smile{"circle", at, {width, width}, 0, tint};
        smile.LowerHalf = true;
        return smile;
    }

    Painter& Add(const AvatarShape& shape) {
        shapes_.push_back(shape);
        return *this;
    }
    // The shape on the right (x > 0) and its mirror image on the left.
    Painter& Pair(AvatarShape shape) {
        // The shape is passed by value, so it can be added, flipped and added again without
        // touching the caller's. Position and turn both change sign: an ear leaning 30 degrees on
        // the right leans -30 on the left. A shape in the middle belongs in Add, since Pair would
        // paint it twice.
        Add(shape);
        shape.At.x = -shape.At.x;
        shape.Turn = -shape.Turn;
        return Add(shape);
    }
    // Round eyes with a glint, `apart` from the middle, at height y.
    Painter& Eyes(float apart, float y, float size = 0.085f) {
        Pair(Circle({apart, y}, size, kInk));
        // The glint is about a third of the eye's size and moved up and outwards by 0.22 of it.
        // Being mirrored with the eye, the two glints point away from each other. It is added
        // after the dark circles so that it stays visible.
        return Pair(Circle({apart + size * 0.22f, y + size * 0.22f}, size * 0.36f, kGlint));
    }
    Painter& Cheeks(float apart, float y) { return Pair(Circle({apart, y}, 0.1f, kBlush)); }
    // Moves the list out and leaves the painter empty, so it must be the last call on it.
    std::vector<AvatarShape> Done() { return std::move(shapes_); }

  private:
    std::vector<AvatarShape> shapes_;
};

using P = Painter;

Avatar Cat() {
    const Color fur = Color::FromHex(0xF2A541);
    const Color stripe = Color::FromHex(0xD9822B);
    Painter p(Color::FromHex(0x7FB8E6));
    // The ears come before the head, which hides their lower parts. The pink inner ears share the
    // centre and turn of the outer ones, so an even border remains.
    p.Pair(P::Diamond({0.2f, 0.18f}, 0.25f, fur, 30))
        .Pair(P::Diamond({0.2f, 0.18f}, 0.13f, kPink, 30));
    p.Add(P::Circle({0, -0.05f}, 0.66f, fur));
    // One stripe stands in the middle and is added once; the two beside it are a pair.
    p.Add(P::Ellipse({0, 0.2f}, {0.06f, 0.12f}, stripe))
        .Pair(P::Ellipse({0.09f, 0.19f}, {0.045f, 0.09f}, stripe, 10));
    p.Pair(P::Circle({0.06f, -0.17f}, 0.15f, kCream));
    p.Add(P::Ellipse({0, -0.11f}, {0.08f, 0.055f}, kNosePink));
    return {"cat", p.Eyes(0.13f, 0.02f).Cheeks(0.22f, -0.12f).Done()};
}

Avatar Dog() {
    const Color fur = Color::FromHex(0xE3B47F);
    const Color ears = Color::FromHex(0x8A5A3B);
    Painter p(Color::FromHex(0xF6C560));
    p.Add(P::Circle({0, -0.04f}, 0.64f, fur));
    // A patch on one side only, hence Add and not Pair. Its centre is that of the left eye, which
    // is painted over it at the end.
    p.Add(P::Circle({-0.12f, 0.04f}, 0.17f, ears));
    // Unlike the cat's ears these come after the head, so they hang over its sides.
    p.Pair(P::Ellipse({0.3f, 0.0f}, {0.19f, 0.38f}, ears, 18));
    p.Add(P::Ellipse({0, -0.17f}, {0.34f, 0.24f}, kCream));
    p.Add(P::Ellipse({0, -0.1f}, {0.12f, 0.085f}, kInk));
    p.Add(P::Smile({0, -0.2f}, 0.1f, kInk));
    return {"dog", p.Eyes(0.12f, 0.04f).Done()};
}

Avatar Bear() {
    const Color fur = Color::FromHex(0x9C6B45);
    const Color light = Color::FromHex(0xD9A877);
    Painter p(Color::FromHex(0x8FD19E));
    // Both ear circles share a centre, and the head painted next covers their lower parts.
    p.Pair(P::Circle({0.24f, 0.22f}, 0.23f, fur)).Pair(P::Circle({0.24f, 0.22f}, 0.12f, light));
    p.Add(P::Circle({0, -0.05f}, 0.64f, fur));
    p.Add(P::Ellipse({0, -0.16f}, {0.3f, 0.22f}, light));
    p.Add(P::Ellipse({0, -0.11f}, {0.11f, 0.08f}, kInk));
    p.Add(P::Smile({0, -0.19f}, 0.09f, kInk));
    return {"bear", p.Eyes(0.12f, 0.03f).Done()};
}

Avatar Panda() {
    Painter p(Color::FromHex(0xB5A6E8));
    p.Pair(P::Circle({0.24f, 0.22f}, 0.23f, kInk));
    p.Add(P::Circle({0, -0.05f}, 0.64f, kSnow));
    p.Pair(P::Ellipse({0.12f, 0.0f}, {0.16f, 0.21f}, kInk, -28));
    // The eyes are made by hand, because the dark ones from Eyes would vanish against the dark
    // patches. A light circle goes on the patch and a small pupil on top, slightly outwards.
    p.Pair(P::Circle({0.12f, 0.01f}, 0.07f, kSnow)).Pair(P::Circle({0.125f, 0.01f}, 0.04f, kInk));
    p.Add(P::Ellipse({0, -0.12f}, {0.1f, 0.07f}, kInk));
    p.Add(P::Smile({0, -0.19f}, 0.08f, kInk));
    return {"panda", p.Cheeks(0.22f, -0.15f).Done()};
}

Avatar Rabbit() {
    Painter p(Color::FromHex(0xF4A3B5));
    // Outer and inner ear share centre and turn, and the head painted afterwards covers their
    // lower ends.
    p.Pair(P::Ellipse({0.12f, 0.3f}, {0.15f, 0.42f}, kSnow, -10));
    p.Pair(P::Ellipse({0.12f, 0.3f}, {0.07f, 0.3f}, kPink, -10));
    p.Add(P::Circle({0, -0.07f}, 0.62f, kSnow));
    p.Add(P::Ellipse({0, -0.14f}, {0.08f, 0.06f}, kNosePink));
    // Two teeth, each 0.04 wide with its middle at 0.022, which leaves a gap of 0.004 between
    // them.
    p.Pair(P::Ellipse({0.022f, -0.21f}, {0.04f, 0.06f}, Color::White()));
    return {"rabbit", p.Eyes(0.12f, -0.02f).Cheeks(0.2f, -0.15f).Done()};
}

Avatar Fox() {
    const Color fur = Color::FromHex(0xE8742E);
    Painter p(Color::FromHex(0x6FC3C7));
    p.Pair(P::Diamond({0.21f, 0.19f}, 0.26f, fur, 30))
        .Pair(P::Diamond({0.21f, 0.19f}, 0.12f, kInk, 30));
    p.Add(P::Circle({0, -0.05f}, 0.64f, fur));
    // Two tilted ellipses just meet in the middle and form the light muzzle; the nose is painted
    // over the place where they join.
    p.Pair(P::Ellipse({0.11f, -0.16f}, {0.24f, 0.2f}, kSnow, 20));
    p.Add(P::Ellipse({0, -0.12f}, {0.09f, 0.065f}, kInk));
    return {"fox", p.Eyes(0.12f, 0.03f).Done()};
}

Avatar Frog() {
    const Color skin = Color::FromHex(0x6BBF59);
    Painter p(Color::FromHex(0xF2D06B));
    // These bumps come before the head, so they rise from behind it. The whites and pupils come
    // after it and stay whole.
    p.Pair(P::Circle({0.17f, 0.18f}, 0.25f, skin));
    p.Add(P::Ellipse({0, -0.08f}, {0.74f, 0.58f}, skin));
    p.Pair(P::Circle({0.17f, 0.19f}, 0.17f, Color::White()));
    p.Pair(P::Circle({0.17f, 0.18f}, 0.08f, kInk)).Pair(P::Circle({0.19f, 0.2f}, 0.03f, kGlint));
    p.Add(P::Smile({0, -0.1f}, 0.3f, Color::FromHex(0x2E5A2A)));
    // The tongue has to follow the mouth, or the dark half circle would cover it.
    p.Add(P::Ellipse({0, -0.2f}, {0.12f, 0.06f}, kPink));
    return {"frog", p.Cheeks(0.25f, -0.12f).Done()};
}

Avatar Mouse() {
    const Color fur = Color::FromHex(0xA7A9B4);
    Painter p(Color::FromHex(0xA9D7F5));
    // Set wide and larger than the bear's ears, these stay mostly visible beside the smaller head.
    p.Pair(P::Circle({0.25f, 0.2f}, 0.32f, fur)).Pair(P::Circle({0.25f, 0.2f}, 0.19f, kPink));
    p.Add(P::Circle({0, -0.07f}, 0.58f, fur));
    p.Add(P::Circle({0, -0.14f}, 0.07f, kNosePink));
    return {"mouse", p.Eyes(0.11f, -0.02f).Cheeks(0.19f, -0.16f).Done()};
}

Avatar Lion() {
    const Color mane = Color::FromHex(0xC9782E);
    const Color fur = Color::FromHex(0xF2C14E);
    Painter p(Color::FromHex(0xE86F6F));
    for (int i = 0; i < 8; ++i) {
        const float turn = 22.5f + 45.f * static_cast<float>(i);
        // The corners reach 0.62 x 1.41 / 2, about 0.44, from the centre. The disc painted next
        // reaches 0.4, so just the tips stick out and give the mane its jagged edge.
        p.Add(P::Diamond({0, -0.03f}, 0.62f, mane, turn));
    }
    p.Add(P::Circle({0, -0.03f}, 0.8f, mane));
    // Placed between mane and face, the ears show against the mane while the face covers their
    // lower parts.
    p.Pair(P::Circle({0.2f, 0.2f}, 0.16f, fur));
    p.Add(P::Circle({0, -0.05f}, 0.58f, fur));
    p.Pair(P::Circle({0.055f, -0.16f}, 0.14f, kCream));
    p.Add(P::Ellipse({0, -0.11f}, {0.1f, 0.07f}, Color::FromHex(0x6B3E1F)));
    return {"lion", p.Eyes(0.11f, 0.02f).Done()};
}

Avatar Pig() {
    const Color skin = Color::FromHex(0xF7B5C4);
    const Color snout = Color::FromHex(0xEE8FA6);
    Painter p(Color::FromHex(0x9FD8C3));
    p.Pair(P::Diamond({0.21f, 0.2f}, 0.2f, snout, 25));
    p.Add(P::Circle({0, -0.05f}, 0.64f, skin));
    p.Add(P::Ellipse({0, -0.13f}, {0.24f, 0.17f}, snout));
    // The nostrils lie on the snout, so they must be added after it.
    p.Pair(P::Ellipse({0.045f, -0.13f}, {0.04f, 0.07f}, Color::FromHex(0xB85A72)));
    return {"pig", p.Eyes(0.13f, 0.05f).Cheeks(0.23f, -0.12f).Done()};
}

Avatar Chick() {
    const Color feathers = Color::FromHex(0xFFD84D);
    Painter p(Color::FromHex(0x8EC5F0));
    // The tuft goes in before the head, which hides its roots. The second feather is not mirrored,
    // so the tuft leans to one side.
    p.Add(P::Ellipse({0, 0.3f}, {0.08f, 0.18f}, feathers))
        .Add(P::Ellipse({0.07f, 0.28f}, {0.07f, 0.14f}, feathers, -30));
    p.Add(P::Circle({0, -0.05f}, 0.66f, feathers));
    p.Add(P::Diamond({0, -0.12f}, 0.12f, Color::FromHex(0xF58A2E)));
    return {"chick", p.Eyes(0.13f, 0.03f).Cheeks(0.22f, -0.14f).Done()};
}

Avatar Penguin() {
    const Color coat = Color::FromHex(0x2F3B59);
    Painter p(Color::FromHex(0xF7B267));
    p.Add(P::Circle({0, -0.04f}, 0.68f, coat));
    // Two overlapping circles and a wide ellipse below them merge into one light face, leaving a
    // dark notch between the eyes.
    p.Pair(P::Circle({0.1f, -0.05f}, 0.3f, kSnow));
    p.Add(P::Ellipse({0, -0.15f}, {0.42f, 0.3f}, kSnow));
    p.Add(P::Diamond({0, -0.12f}, 0.11f, Color::FromHex(0xF58A2E)));
    // The eyes are smaller than the default 0.085 to suit the two light circles they lie on.
    return {"penguin", p.Eyes(0.1f, -0.02f, 0.075f).Cheeks(0.2f, -0.15f).Done()};
}

const std::vector<Avatar>& All() {
    // A local static is built on the first call and kept until the program ends. The order fixes
    // the ids: a new avatar belongs at the end, since one put in the middle would change the
    // picture behind each later id.
    static const std::vector<Avatar> avatars{Cat(),  Dog(),   Bear(), Panda(), Rabbit(), Fox(),
                                             Frog(), Mouse(), Lion(), Pig(),   Chick(),  Penguin()};
    return avatars;
}

}  // namespace

int32_t Count() {
    return static_cast<int32_t>(All().size());
}

int32_t Shown(int32_t id) {
    // The result is used as an index without another check, so DefaultId must itself lie within
    // the list.
    return id >= 0 && id < Count() ? id : DefaultId;
}

// The reference points into the static list, so it stays valid and costs no copy.
const std::vector<AvatarShape>& Shapes(int32_t id) {
    return All()[static_cast<size_t>(Shown(id))].Shapes;
}

std::string_view Name(int32_t id) {
    return All()[static_cast<size_t>(Shown(id))].Name;
}

size_t MaxShapes() {
    size_t most = 0;
    // Counts the backdrop and both halves of each pair. The lion has the most with 20: backdrop 1,
    // mane 9, ears 2, face 1, muzzle 2, nose 1 and eyes with glints 4.
    for (const Avatar& avatar : All()) most = std::max(most, avatar.Shapes.size());
    return most;
}

}  // namespace hexolo::AvatarCatalogue
