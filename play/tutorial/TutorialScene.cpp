/*
 * Creates the tutorial's objects under the world canvas and hands them to the controller, which
 * makes its dots later through the stored function.
 */
#include "play/tutorial/TutorialScene.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "look/Effects.h"
#include "look/MeshAlpha.h"
#include "look/Palette.h"
#include "play/GameController.h"
#include "play/tutorial/TutorialController.h"

namespace hexolo::TutorialScene {

void Build(World& world, GameController& game, TutorialController& tutorial) {
    tutorial.ParentPoint = world.CreateObject("ParentPoint", game.CanvasWorld);
    tutorial.ImagePoint = [](World& w, Object* parent) {
        return Effects::Marker(w, "Point", parent, 0.06f, Color::White());
    };
    // The hand is a sibling of the dots' holder, so hiding the holder leaves it showing. It stays
    // inactive until CreatePoint starts a path.
    Object* hand = Effects::Marker(world, "HandTut", game.CanvasWorld, 0.2f, Look::kGold);
    tutorial.ImageHand = hand->AddComponent<MeshAlpha>();
    hand->SetActive(false);
    tutorial.HandTut = hand;
}

}  // namespace hexolo::TutorialScene
