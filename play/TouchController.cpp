/*
 * Registers as a pointer handler for as long as the component is enabled and hands each event
 * straight on to the current level controller. The handlers store nothing, so an event that
 * arrives while no controller exists is dropped.
 */
#include "play/TouchController.h"

#include "engine/core/World.h"
#include "play/GameController.h"

namespace hexolo {

TouchController* TouchController::Instance = nullptr;

TouchController::TouchController() {
    if (Instance == nullptr) Instance = this;
}

TouchController::~TouchController() {
    // The first instance keeps the slot, so the destruction of a later one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void TouchController::OnEnable() {
    GetWorld().GetInput().AddHandler(this);
}

void TouchController::OnDisable() {
    GetWorld().GetInput().RemoveHandler(this);
}

void TouchController::OnPointerDown(const PointerEvent& e) {
    if (GameController* game = GameController::Instance)
        game->PointerDown({e.Position.x, e.Position.y, 0});
}

void TouchController::OnPointerDrag(const PointerEvent& e) {
    if (GameController* game = GameController::Instance)
        game->PointerDrag({e.Position.x, e.Position.y, 0});
}

void TouchController::OnPointerUp(const PointerEvent& e) {
    if (GameController* game = GameController::Instance)
        game->PointerUp({e.Position.x, e.Position.y, 0});
}

}  // namespace hexolo
