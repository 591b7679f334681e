/*
 * Answers the board's requests from the controller's pools, materials, colours and score bar, and
 * hands sounds and rewarded ads to their global controllers. A tile request first finds the
 * material for its colour and then goes to the pool, while the other pieces need only a parent.
 * When a global controller is absent the call does nothing, so the board need not test for it.
 */
#include "play/GameControllerHost.h"

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/settings/SoundController.h"
#include "services/ads/PluginController.h"

namespace hexolo {

namespace {

SoundController* Sound() {
    return SoundController::Instance;
}

}  // namespace

CellHexa* GameController::Host::GetACellHexa(int32_t ColorId, Object* parent) {
    return game_.Pools.GetACellHexa(game_.GetMaterialFromColor(ColorId), parent);
}

Pencil* GameController::Host::GetAPencil(int32_t /*ColorId*/, Object* parent) {
    return game_.Pools.GetAPencil(parent);
}

CellIce* GameController::Host::GetACellIce(Object* parent) {
    return game_.Pools.GetACellIce(parent);
}

CellWood* GameController::Host::GetACellWood(Object* parent) {
    return game_.Pools.GetACellWood(parent);
}

const Materials& GameController::Host::GetMaterialFromColor(int32_t ColorId) {
    return game_.GetMaterialFromColor(ColorId);
}

Color GameController::Host::GetListColor(int32_t ColorId) {
    // With five colours, ids 0 to 4 are looked up; -1 and 5 give white.
    if (ColorId < 0 || static_cast<size_t>(ColorId) >= game_.ListColor.size())
        return Color::White();
    return game_.ListColor[static_cast<size_t>(ColorId)];
}

Vec3 GameController::Host::FillScorePosition() {
    // The score bar is a screen widget: its pivot, brought into the world at the board's depth.
    Camera* camera = game_.world_.MainCamera();
    if (game_.FillScore == nullptr || camera == nullptr) return {};
    const Vec2 screen = game_.FillScore->Rect()->ScreenPivot();
    // The distance in front of the camera at which the point is placed: a board at z 0 with the
    // camera at -10 gives 10, the same as the fallback.
    const float depth = game_.ParentCell != nullptr
                            ? game_.ParentCell->Position().z - camera->Owner().Position().z
                            : 10.f;
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void GameController::Host::PlaySoundKetHop() {
    if (Sound() != nullptr) Sound()->PlaySoundKetHop();
}

void GameController::Host::PlaySoundFinish() {
    if (Sound() != nullptr) Sound()->PlaySoundFinish();
}

void GameController::Host::PlaySoundIceBreak() {
    if (Sound() != nullptr) Sound()->PlaySoundIceBreak();
}

void GameController::Host::PlaySoundWoodBreak() {
    if (Sound() != nullptr) Sound()->PlaySoundWoodBreak();
}

// Without the controller the callback is not run, so no reward is given.
void GameController::Host::ShowRewarded(std::function<void()> onReward) {
    if (PluginController::Instance != nullptr)
        PluginController::Instance->ShowRewarded(std::move(onReward));
}

}  // namespace hexolo
